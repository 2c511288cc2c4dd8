/*
 * Builds the opening screen once, in its constructor, from labels at fixed places; nothing here
 * changes it afterwards.
 */
#include "ui/windows/frmwelcome.h"

#include "ui/basics/app_info.h"
#include "ui/basics/colours.h"
#include "ui/basics/fonts.h"
#include "ui/basics/twips.h"
#include "ui/controls/labels.h"

#include <QLabel>

namespace vantrel {

frmWelcome::frmWelcome(QWidget* parent) : ChildWindow(parent)
{
    setWindowTitle(QStringLiteral("Welcome"));
    // Each label sets a font of its own over this one.
    setFont(TimesFont(20.25, true));
    FillBackground(this, QColor(0xC0, 0xFF, 0xFF));
    CreateLabels();
}

// CustomizeWindowHint turns off the default title bar hints, so a button appears only if its own
// hint is added here.
Qt::WindowFlags frmWelcome::FrameFlags() const { return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint; }

void frmWelcome::CreateLabels()
{
    // Rectangles are left, top, width, height in twips: the title ends at 2040 + 1215 = 3255,
    // above the version's top at 3720.
    PlaceLabel(this, "Label3", "Vantrel Game", TwipsRect(3000, 2040, 6855, 1215))->setFont(TimesFont(48, true, true));
    PlaceLabel(this, "Label5", QStringLiteral("Version ") + AppInfo::ShortVersion(), TwipsRect(4920, 3720, 5535, 495))
        ->setFont(TimesFont(22.5, true, true));
    PlaceLabel(this, "Label4", AppInfo::CopyrightLine(), TwipsRect(4200, 5640, 4695, 495))
        ->setFont(TimesFont(14.25, true, true));
    PlaceLabel(this, "Label1", AppInfo::Publisher() + QStringLiteral(" Software"), TwipsRect(4560, 6960, 4215, 495))
        ->setFont(TimesFont(14.25, true, true));
}

} // namespace vantrel
