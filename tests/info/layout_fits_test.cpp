/*
 * Opens four windows one after another in the same main window and measures whether their text and
 * controls fit. One helper compares text with the label or button that holds it, the other
 * compares each visible control with the window's frame. A failure names the window through the
 * trace and the control through its object name.
 */
#include "tests/support/info_fixture.h"
#include "tests/support/qt_helpers.h"

#include <QLabel>
#include <QPushButton>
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
        // A height of 10000 leaves the text room to grow downwards, so the result tells how tall
        // it becomes at the label's width. Without word wrap a long line stays whole and shows up
        // as too wide.
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, label->width(), 10000),
                                 int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
        EXPECT_LE(needed.width(), label->contentsRect().width()) << label->objectName().toStdString();
        EXPECT_LE(needed.height(), label->contentsRect().height() + metrics.descent())
            << label->objectName().toStdString() << ": " << label->text().toStdString();
    }
    // The ampersand marks a shortcut key and is not drawn, so it is not measured. It is removed
    // from a copy of the text. A button 80 wide may hold text up to 72 wide.
    for (QPushButton* button : form->findChildren<QPushButton*>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove('&')), button->width() - 8)
            << button->objectName().toStdString();
}

// Every control lies whole inside its window's frame, where the player sees
// it, whatever room the style's frame takes.
void ExpectControlsWhole(QWidget* form)
{
    QWidget* frame = form->parentWidget();
    ASSERT_NE(frame, nullptr);
    for (QWidget* control : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Asks whether the control would show if the form did, so only controls hidden within the
        // form are skipped.
        if (!control->isVisibleTo(form))
            continue;
        // Moves the control's corner into the frame's coordinates, the ones contentsRect uses.
        const QRect shown(control->mapTo(frame, QPoint()), control->size());
        EXPECT_TRUE(frame->contentsRect().contains(shown))
            << control->objectName().toStdString() << " is cut off by its window's frame";
    }
}

class CaptionsFit : public testing::Test, protected test::MainWindowFixture {};

TEST_F(CaptionsFit, InEveryWindow)
{
    // A null item means that no menu choice is needed: the welcome window is already there.
    const std::pair<const char*, const char*> windows[] = {{nullptr, frmWelcome::Name},
                                                           {"mnuStart", frmGameBoard::Name},
                                                           {"mnuHelp", frmHelp1::Name},
                                                           {"mnuAbout", frmAbout::Name}};
    for (const auto& [item, name] : windows) {
        if (item)
            Choose(item);
        test::Settle();
        SCOPED_TRACE(name);
        ExpectCaptionsFit(Find(name));
        ExpectControlsWhole(Find(name));
    }
}

} // namespace
} // namespace vantrel
