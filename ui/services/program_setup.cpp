#include "ui/services/program_setup.h"

#include "ui/basics/fonts.h"
#include "ui/controls/announcer.h"
#include "ui/controls/hole.h"
#include "ui/controls/labels.h"
#include "ui/controls/link.h"
#include "ui/controls/title_bar.h"
#include "ui/services/children.h"
#include "ui/services/keyboard_cues.h"
#include "ui/services/message_box.h"
#include "ui/services/press_rule.h"
#include "ui/services/program_style.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QStyle>
#include <QStyleFactory>

namespace vantrel {

namespace {

// What screen readers see of the program's own controls and windows.
constexpr QAccessible::InterfaceFactory AccessibleFaces[] = {
    Hole::AccessibleFace,       Link::AccessibleFace,         Announcer::AccessibleFace,  Paragraph::AccessibleFace,
    EtchedLine::AccessibleFace, ChildWindows::AccessibleFace, MessageBox::AccessibleFace, TitleBar::AccessibleFace};

// Whether the system has the family in a face it draws at every size. Found
// by its name among the installed families: asking whether the system has
// it (QFontDatabase::hasFamily) would first run every one of fontconfig's
// substitution rules on the name, at each question, some 1.1 M instructions
// with a few fonts installed and twice that with thousands.
bool DrawnAtEverySize(const QString& family) { return QFontDatabase::isScalable(family); }

} // namespace

ProgramSetup::ProgramSetup(Parts parts) : parts_(parts)
{
    if (parts_.style) {
        // A base of its own, made like the style in use: the proxy owns its
        // base, and the application deletes the style it replaces.
        styleBefore_ = QApplication::style()->name();
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(styleBefore_)));
    }
    if (parts_.keyboardCues) {
        cues_ = std::make_unique<KeyboardCues>();
        QCoreApplication::instance()->installEventFilter(cues_.get());
    }
    if (parts_.pressRule) {
        presses_ = std::make_unique<PressRule>();
        QCoreApplication::instance()->installEventFilter(presses_.get());
    }
    if (parts_.accessibility)
        for (QAccessible::InterfaceFactory face : AccessibleFaces)
            QAccessible::installFactory(face);
    if (parts_.fontStandIns) {
        // Looked up once: the system's fonts do not change under a running
        // program. A design face counts as installed only where it scales:
        // the design draws it at many sizes, and a bitmap face of the same
        // name (Wine's "MS Sans Serif" comes in three) would be drawn at its
        // nearest size, wider and taller than the captions have room for.
        for (const auto& [family, standIn] : DesignFamilyStandIns()) {
            if (DrawnAtEverySize(family) || !DrawnAtEverySize(standIn))
                continue;
            substitutesBefore_.emplace_back(family, QFont::substitutes(family));
            QFont::removeSubstitutions(family);
            QFont::insertSubstitution(family, standIn);
        }
    }
}

ProgramSetup::~ProgramSetup()
{
    for (const auto& [family, before] : substitutesBefore_) {
        QFont::removeSubstitutions(family);
        if (!before.isEmpty())
            QFont::insertSubstitutions(family, before);
    }
    if (parts_.accessibility)
        for (QAccessible::InterfaceFactory face : AccessibleFaces)
            QAccessible::removeFactory(face);
    if (presses_)
        QCoreApplication::instance()->removeEventFilter(presses_.get());
    if (cues_)
        QCoreApplication::instance()->removeEventFilter(cues_.get());
    if (parts_.style)
        QApplication::setStyle(QStyleFactory::create(styleBefore_));
}

} // namespace vantrel
