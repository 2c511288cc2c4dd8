#include "info_fixture.h"
#include "qt_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// Every caption fits the box it was drawn in, in the font actually found.
void ExpectCaptionsFit(QWidget* form)
{
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                                  int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                                                  label->text());
        EXPECT_LE(needed.width(), label->contentsRect().width()) << label->objectName().toStdString();
        EXPECT_LE(needed.height(), label->contentsRect().height() + metrics.descent())
            << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    for (QPushButton* button : form->findChildren<QPushButton*>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove('&')), button->width() - 8)
            << button->objectName().toStdString();
}

class CaptionsFit : public testing::Test, protected test::MainWindowFixture {};

TEST_F(CaptionsFit, InEveryWindow)
{
    ExpectCaptionsFit(Find(frmWelcome::Name));
    Choose("mnuStart");
    ExpectCaptionsFit(Find(frmGameBoard::Name));
    Choose("mnuHelp");
    ExpectCaptionsFit(Find(frmHelp1::Name));
    Choose("mnuAbout");
    ExpectCaptionsFit(Find(frmAbout::Name));
}

} // namespace
} // namespace vantrel
