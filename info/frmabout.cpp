#include "info/frmabout.h"

#include "info/open_link.h"
#include "info/publisher_address.h"
#include "ui/basics/app_info.h"
#include "ui/basics/colours.h"
#include "ui/basics/fonts.h"
#include "ui/basics/twips.h"
#include "ui/basics/version.h"
#include "ui/controls/labels.h"
#include "ui/controls/link.h"
#include "ui/controls/push_button.h"
#include "ui/services/input_handlers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vantrel {
namespace {

// The About box is drawn with the publisher's logo built into the program.
constexpr const char* Logo = ":/designed/logo.bmp";

} // namespace

frmAbout::frmAbout(InputHandlers& input, Actions actions, QWidget* parent)
    : ChildWindow(parent), input_(input), actions_(std::move(actions))
{
    setFont(SansSerifFont(8));
    // Made in the order they stand on the screen, top to bottom and left to
    // right, which is the order a screen reader reads them in and Tab takes
    // them in: the link, then OK, then System Info.
    CreatePicture();
    CreateLabels();
    CreateSeparator();
    CreateDisclaimer();
    CreateButtons();
}

Qt::WindowFlags frmAbout::FrameFlags() const { return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint; }

// The box was drawn 5865 by 4125 twips in a fixed dialog frame of 3-pixel
// borders and a 19-pixel caption; its inside is what that frame left, and
// the frame around it here is the style's own, however wide.
QSize frmAbout::FixedInsideSize() const { return QSize(Pixels(5865) - 6, Pixels(4125) - 25); }

void frmAbout::CreatePicture()
{
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->move(TwipsRect(120, 240, 1305, 1125).topLeft());
    icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon->setLineWidth(2);
    FillBackground(icon, QColor(0xC0, 0xC0, 0xC0));
    icon->setPixmap(QPixmap(QString::fromLatin1(Logo)));
    icon->adjustSize();
    icon->setAccessibleName(AppInfo::Publisher() + QStringLiteral(" logo"));
}

void frmAbout::CreateLabels()
{
    title_ = PlaceParagraph(this, "lblTitle", QString(), TwipsRect(1650, 240, 3135, 480));
    title_->setFont(SansSerifFont(13.5, true));
    version_ = PlaceParagraph(this, "lblVersion", QString(), TwipsRect(1650, 780, 4095, 225));
    description_ = PlaceParagraph(this, "lblDescription", QString(), TwipsRect(1650, 1125, 2895, 1050));
    for (QLabel* label : {title_, description_})
        SetTextColour(label, Qt::black);
    link_ = PlaceLink(this, TwipsRect(1560, 2400, 3135, 255), input_);
}

void frmAbout::CreateDisclaimer()
{
    disclaimer_ = PlaceParagraph(this, "lblDisclaimer", QString(), TwipsRect(255, 2880, 3870, 825));
    SetTextColour(disclaimer_, Qt::black);
}

// Two lines laid one over the other make an etched groove: white below,
// grey on top.
void frmAbout::CreateSeparator()
{
    auto* line = new EtchedLine(this, Pixels(240), Pixels(225), Pixels(2760), Pixels(5657));
    line->setObjectName(QStringLiteral("Line1"));
}

void frmAbout::CreateButtons()
{
    ok_ = new PushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setGeometry(TwipsRect(4245, 2880, 1467, 345));
    connect(ok_, &QPushButton::clicked, this, input_.Guard([this] { cmdOK_Click(); }));

    sysInfo_ = new PushButton(QStringLiteral("&System Info..."), this);
    sysInfo_->setObjectName(QStringLiteral("cmdSysInfo"));
    sysInfo_->setGeometry(TwipsRect(4260, 3315, 1452, 345));
    connect(sysInfo_, &QPushButton::clicked, this, input_.Guard([this] { actions_.startSysInfo(); }));

    ok_->setFocus();
}

void frmAbout::Form_Load()
{
    actions_.closeWelcome();
    version_->setText(QStringLiteral("Version ") + AppInfo::Version());
    title_->setText(AppInfo::Title());
    setWindowTitle(QStringLiteral("About ") + AppInfo::Title());
    description_->setText(QStringList{AppInfo::CopyrightLine(), QString(), AppInfo::Publisher().toUpper(),
                                      QString::fromLatin1(PublisherAddress::Street),
                                      QString::fromLatin1(PublisherAddress::City)}
                              .join(QLatin1Char('\n')));
    disclaimer_->setText(QString::fromLatin1(Disclaimer));
    ShowAsLink(link_, QString::fromLatin1(Project::HomePage), LinkGround::Window);
}

// The welcome screen comes first and the box goes after it: the other way
// round, the window behind the box would come forward for a moment, and a
// screen reader would say its focus.
void frmAbout::cmdOK_Click()
{
    actions_.openWelcome();
    CloseWindow();
}

// OK is the cancel button: Esc presses it, wherever the focus is. Return and
// Enter press the focused control, OK when it opens.
void frmAbout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        ok_->click();
    else
        ChildWindow::keyPressEvent(event);
}

} // namespace vantrel
