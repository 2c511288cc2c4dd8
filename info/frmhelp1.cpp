#include "info/frmhelp1.h"

#include "info/open_link.h"
#include "info/publisher_address.h"
#include "ui/basics/app_info.h"
#include "ui/basics/colours.h"
#include "ui/basics/fonts.h"
#include "ui/basics/twips.h"
#include "ui/controls/labels.h"
#include "ui/controls/link.h"
#include "ui/services/input_handlers.h"

#include <QAction>
#include <QLabel>

namespace vantrel {

frmHelp1::frmHelp1(InputHandlers& input, QWidget* parent) : ChildWindow(parent), input_(input)
{
    setWindowTitle(QStringLiteral("Help 1 -- General Information"));
    setFont(SansSerifFont(12, true));
    FillBackground(this, Qt::white);
    CreateLabels();
    CreateMenu();
}

void frmHelp1::CreateLabels()
{
    goal_ = PlaceParagraph(this, "Label2", "2. Try your skill at this game.", TwipsRect(720, 1080, 6855, 1215));
    PlaceParagraph(this, "Label3", "3. Other software is available at:  ", TwipsRect(720, 2520, 4215, 375));
    link_ = PlaceLink(this, TwipsRect(5040, 2520, 4575, 375), input_);
    // The page's one control has the focus as it opens, so that Enter opens
    // the link at once.
    link_->setFocus();
    PlaceParagraph(this, "Label4", QStringLiteral("4. This program was designed by ") + AppInfo::Publisher(),
                   TwipsRect(720, 3000, 8055, 375));
    PlaceParagraph(this, "Label5", "5. Direct all questions to:", TwipsRect(720, 3600, 5415, 255));

    const QFont contact = SansSerifFont(12, true, true);
    PlaceParagraph(this, "Label6", AppInfo::Publisher(), TwipsRect(2040, 4200, 4215, 255))->setFont(contact);
    PlaceParagraph(this, "Label7", PublisherAddress::Street, TwipsRect(2040, 4560, 3015, 495))->setFont(contact);
    PlaceParagraph(this, "Label8", PublisherAddress::City, TwipsRect(2040, 4920, 1575, 375))->setFont(contact);
    PlaceParagraph(this, "Label9", PublisherAddress::Telephone, TwipsRect(2040, 5280, 1935, 375))->setFont(contact);
}

void frmHelp1::CreateMenu()
{
    exit_ = new QAction(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("mnuExit"));
    connect(exit_, &QAction::triggered, this, input_.Guard([this] { CloseWindow(); }));
}

void frmHelp1::Form_Load()
{
    ShowAsLink(link_, QString::fromLatin1(OtherSoftware), LinkGround::TitleText);
    goal_->setText(QString::fromLatin1(Goal));
}

QList<QAction*> frmHelp1::MenuBarActions() const { return {exit_}; }

} // namespace vantrel
