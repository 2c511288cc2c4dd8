#include "ui/services/program_setup.h"

#include "ui/basics/fonts.h"
#include "ui/controls/announcer.h"
#include "ui/controls/hole.h"
#include "ui/controls/labels.h"
#include "ui/controls/link.h"
#include "ui/controls/title_bar.h"
#include "ui/services/child_windows.h"
#include "ui/services/keyboard_cues.h"
#include "ui/services/message_box.h"
#include "ui/services/press_rule.h"
#include "ui/services/program_style.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleFactory>

namespace vantrel {

namespace {

// What screen readers see of the program's own controls and windows: the
// accessible interface of each class, made by the class.
struct AccessibleOf {
    const QMetaObject* type;
    QAccessibleInterface* (*make)(QObject* object);
};
const AccessibleOf Accessibles[] = {
    {&Hole::staticMetaObject, Hole::MakeAccessible},
    {&Link::staticMetaObject, Link::MakeAccessible},
    {&Announcer::staticMetaObject, Announcer::MakeAccessible},
    {&Paragraph::staticMetaObject, Paragraph::MakeAccessible},
    {&EtchedLine::staticMetaObject, EtchedLine::MakeAccessible},
    {&MessageBox::staticMetaObject, MessageBox::MakeAccessible},
    {&TitleBar::staticMetaObject, TitleBar::MakeAccessible},
    {&QMdiSubWindow::staticMetaObject, ChildWindows::MakeAccessibleFrame},
    {&QMdiArea::staticMetaObject, ChildWindows::MakeAccessibleWorkspace},
    {&ChildWindow::staticMetaObject, ChildWindows::MakeAccessibleChild},
};

// Qt asks a factory for each class of an object's ancestry, its own class
// first; the answer is given at that first question, by the nearest class
// of the table, so that a window of the program (a subclass of ChildWindow)
// has its interface and Qt's own classes keep theirs.
QAccessibleInterface* MakeAccessible(const QString& className, QObject* object)
{
    if (!object || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    for (const auto& [type, make] : Accessibles)
        if (type->cast(object))
            return make(object);
    return nullptr;
}

// Whether the system has the family in a face it draws at every size.
// QFontDatabase::isScalable looks the name up among the installed families
// alone, and says no for a family the system lacks: asking first whether
// the system has it (QFontDatabase::hasFamily) would run every one of
// fontconfig's substitution rules on the name, at each question, some 1.1 M
// instructions with a few fonts installed and twice that with thousands.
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
        QAccessible::installFactory(MakeAccessible);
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
        QAccessible::removeFactory(MakeAccessible);
    if (presses_)
        QCoreApplication::instance()->removeEventFilter(presses_.get());
    if (cues_)
        QCoreApplication::instance()->removeEventFilter(cues_.get());
    if (parts_.style)
        QApplication::setStyle(QStyleFactory::create(styleBefore_));
}

} // namespace vantrel
