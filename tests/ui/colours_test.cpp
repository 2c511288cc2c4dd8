#include "ui/basics/colours.h"

#include "tests/support/info_fixture.h"
#include "tests/support/legibility.h"
#include "tests/support/qt_helpers.h"
#include "ui/controls/hole.h"
#include "ui/controls/link.h"
#include "ui/services/program_style.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vantrel {
namespace {

// The schemes a player may have: the one the design was drawn under, a
// dark one (Breeze Dark's colours) and black-and-white high-contrast ones.
struct Scheme {
    const char* name;
    QPalette (*palette)();
};

QPalette DefaultScheme()
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    return plain->standardPalette();
}

QPalette Filled(const QColor& window, const QColor& text, const QColor& base, const QColor& button,
                const QColor& highlight, const QColor& highlighted)
{
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlighted);
        palette.setColor(group, QPalette::Dark, window.darker(150));
    }
    return palette;
}

QPalette DarkScheme()
{
    return Filled(QColor(42, 46, 50), QColor(252, 252, 252), QColor(27, 30, 32), QColor(49, 54, 59),
                  QColor(61, 174, 233), QColor(252, 252, 252));
}

QPalette HighContrastScheme() { return Filled(Qt::black, Qt::white, Qt::black, Qt::black, Qt::yellow, Qt::black); }

// The same with a cyan selection, as KDE's and Windows' black high-contrast
// schemes have it.
QPalette HighContrastCyanScheme() { return Filled(Qt::black, Qt::white, Qt::black, Qt::black, Qt::cyan, Qt::black); }

const Scheme Schemes[] = {{"Default", DefaultScheme},
                          {"Dark", DarkScheme},
                          {"HighContrast", HighContrastScheme},
                          {"HighContrastCyan", HighContrastCyanScheme}};

// What the real platform does under a dark or high-contrast desktop: some
// styles (Qt 6.8's Fusion) follow it with a standard palette of the same
// scheme, so the style's palette is no stand-in for the design's colours.
class SchemeStyle : public QProxyStyle {
public:
    explicit SchemeStyle(QPalette scheme)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), scheme_(std::move(scheme))
    {
    }
    QPalette standardPalette() const override { return scheme_; }

private:
    QPalette scheme_;
};

// What a label shows, read off its pixels as drawn in its window: the colour
// most of it has (its ground), and of the rest the one that stands out from
// it most (its text).
struct Shown {
    QColor ground;
    QColor text;
};

Shown ShownIn(QWidget* window, QWidget* label)
{
    const QImage image = window->grab(QRect(label->mapTo(window, QPoint()), label->size())).toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (const auto& [rgb, count] : counts)
        if (count > most)
            ground = rgb, most = count;
    QColor text = QColor(ground);
    for (const auto& [rgb, count] : counts)
        if (ContrastRatio(QColor(rgb), QColor(ground)) > ContrastRatio(text, QColor(ground)))
            text = QColor(rgb);
    return {QColor(ground), text};
}

class Colours : public testing::TestWithParam<Scheme>, protected test::MainWindowFixture {
protected:
    Colours()
    {
        // The program's style, over one that follows the scheme.
        QApplication::setStyle(new ProgramStyle(new SchemeStyle(GetParam().palette())));
        QApplication::setPalette(GetParam().palette());
    }
    ~Colours() override { QApplication::setPalette(DefaultScheme()); }

    // Every window the program has, one after the other.
    void ForEachWindow(const std::function<void(const char* name, ChildWindow* window)>& check)
    {
        check("frmWelcome", Find(frmWelcome::Name));
        Choose("mnuHelp");
        test::Settle();
        check("frmHelp1", Find(frmHelp1::Name));
        Find(frmHelp1::Name)->CloseWindow();
        Choose("mnuAbout");
        test::Settle();
        check("frmAbout", Find(frmAbout::Name));
        Choose("mnuStart");
        test::Settle();
        check("frmGameBoard", Find(frmGameBoard::Name));
    }
};

// Every text of every window stands out from the ground it is drawn on.
TEST_P(Colours, EveryTextCanBeReadOnItsGround)
{
    ForEachWindow([&](const char* name, ChildWindow* window) {
        ASSERT_NE(window, nullptr) << name;
        int texts = 0;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            ++texts;
            const Shown shown = ShownIn(window, label);
            EXPECT_GE(ContrastRatio(shown.text, shown.ground), TextContrast)
                << name << ": " << label->objectName().toStdString() << " is " << shown.text.name().toStdString()
                << " on " << shown.ground.name().toStdString();
        }
        EXPECT_GT(texts, 0) << name << " shows no text";
    });
}

// The About box reads as one surface under every scheme: where its black
// texts cannot be read on the scheme's ground, the whole box takes the
// design's, and its other texts and its link lie on that same ground.
TEST_P(Colours, TheAboutBoxIsOneSurface)
{
    Choose("mnuAbout");
    test::Settle();
    ChildWindow* about = Find(frmAbout::Name);
    ASSERT_NE(about, nullptr);
    const QColor ground = about->grab().toImage().pixelColor(about->width() - 3, 3);
    for (const char* name : {"lblTitle", "lblVersion", "lblDescription", "lblDisclaimer", "lblLink"}) {
        QWidget* text = about->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(text, nullptr) << name;
        const Shown shown = ShownIn(about, text);
        EXPECT_EQ(shown.ground, ground) << GetParam().name << ": " << name << " lies on a patch of "
                                        << shown.ground.name().toStdString() << " in a box of "
                                        << ground.name().toStdString();
        EXPECT_GE(ContrastRatio(shown.text, shown.ground), TextContrast) << GetParam().name << ": " << name;
    }
}

// Every button has a shape under every scheme: its edge stands out from the
// ground around it.
TEST_P(Colours, EveryButtonHasAShape)
{
    ForEachWindow([&](const char* name, ChildWindow* window) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            const QRect place(button->mapTo(window, QPoint()), button->size());
            const QImage drawn = window->grab(place.adjusted(-3, -3, 3, 3)).toImage();
            const QColor ground = drawn.pixelColor(0, 0);
            double edge = 1.0;
            for (int x = 3; x < drawn.width() - 3; ++x)
                for (int y : {3, 4, drawn.height() - 5, drawn.height() - 4})
                    edge = std::max(edge, ContrastRatio(drawn.pixelColor(x, y), ground));
            EXPECT_GE(edge, MarkContrast)
                << GetParam().name << ": " << name << " " << button->objectName().toStdString() << " on "
                << ground.name().toStdString();
        }
    });
}

// The marks the keyboard and the player's choice leave stand out too.
TEST_P(Colours, FocusFramesAndTheChosenPegCanBeSeen)
{
    Choose("mnuHelp");
    test::Settle();
    auto* link = Find(frmHelp1::Name)->findChild<Link*>("lblLink");
    ASSERT_NE(link, nullptr);
    EXPECT_GE(ContrastRatio(link->FrameColour(), link->palette().color(QPalette::Window)), MarkContrast);
    Choose("mnuStart");
    test::Settle();
    auto* board = qobject_cast<frmGameBoard*>(Find(frmGameBoard::Name));
    ASSERT_NE(board, nullptr);
    const QColor ground = board->Hole(1)->Picture().toImage().pixelColor(0, 0);
    EXPECT_GE(ContrastRatio(board->Hole(1)->FrameColour(), ground), MarkContrast);
}

// A child window's title bar as the style draws it, where the frame shows
// it: along the frame's top, inside its border.
QStyleOptionTitleBar TitleBarOf(QMdiSubWindow* frame)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(frame);
    const QMargins border = frame->contentsMargins();
    bar.rect = QRect(border.left(), border.left(), frame->width() - 2 * border.left(), border.top() - border.left());
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = frame->windowFlags();
    bar.titleBarState = int(frame->windowState());
    return bar;
}

// Every child window's title bar reads, active and inactive: its caption
// stands out from the bar by 4.5:1, the glyphs of its buttons from the
// buttons by 3:1.
TEST_P(Colours, TitleBarsRead)
{
    Choose("mnuStart");
    test::Settle();
    qobject_cast<QMdiSubWindow*>(Find(frmGameBoard::Name)->parentWidget())->showNormal();
    test::Settle();
    const auto expectReads = [&](const char* name, bool active) {
        auto* frame = qobject_cast<QMdiSubWindow*>(Find(name)->parentWidget());
        ASSERT_NE(frame, nullptr) << name;
        ASSERT_FALSE(frame->isMaximized()) << name;
        ASSERT_EQ(frame == frame->mdiArea()->activeSubWindow(), active) << name;
        const QImage drawn = frame->grab().toImage();
        const QStyleOptionTitleBar bar = TitleBarOf(frame);
        const QRect label = frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, frame);
        const QRect caption(label.center().x() - 30, bar.rect.top() + 4, 60, bar.rect.height() - 8);
        EXPECT_GE(test::TextContrastIn(drawn, caption, label.left(), label.right()), TextContrast)
            << GetParam().name << ": the caption of " << name << (active ? ", active" : ", inactive");
        for (const QStyle::SubControl button :
             {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton}) {
            const QRect place = frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, button, frame);
            if (place.isValid()) {
                EXPECT_GE(test::GlyphContrast(drawn, place), MarkContrast)
                    << GetParam().name << ": " << name << (active ? ", active" : ", inactive") << ", button "
                    << int(button);
            }
        }
    };
    expectReads(frmGameBoard::Name, true);
    expectReads(frmWelcome::Name, false);
    Choose("mnuAbout");
    test::Settle();
    expectReads(frmAbout::Name, true);
    expectReads(frmGameBoard::Name, false);
}

// The buttons of the maximized board, in the menu bar's corner, read: each
// glyph stands out from its button by 3:1.
TEST_P(Colours, TheMaximizedBoardsButtonsRead)
{
    Choose("mnuStart");
    test::Settle();
    QWidget* corner = form.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(corner->isVisible());
    const QImage drawn = corner->grab().toImage();
    QStyleOptionComplex buttons;
    buttons.initFrom(corner);
    buttons.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    for (const QStyle::SubControl button :
         {QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton, QStyle::SC_MdiCloseButton}) {
        const QRect place = corner->style()->subControlRect(QStyle::CC_MdiControls, &buttons, button, corner);
        ASSERT_TRUE(place.isValid());
        EXPECT_GE(test::GlyphContrast(drawn, place), MarkContrast) << GetParam().name << ": button " << int(button);
    }
}

// The option a scroll bar draws itself with.
QStyleOptionSlider SliderOf(const QScrollBar* bar)
{
    QStyleOptionSlider slider;
    slider.initFrom(bar);
    slider.subControls = QStyle::SC_All;
    slider.orientation = bar->orientation();
    slider.minimum = bar->minimum();
    slider.maximum = bar->maximum();
    slider.sliderPosition = bar->sliderPosition();
    slider.sliderValue = bar->value();
    slider.singleStep = bar->singleStep();
    slider.pageStep = bar->pageStep();
    slider.upsideDown = bar->orientation() == Qt::Horizontal
                            ? bar->invertedAppearance() != (bar->layoutDirection() == Qt::RightToLeft)
                            : bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        slider.state |= QStyle::State_Horizontal;
    return slider;
}

// In a main window smaller than the welcome screen, the workspace's scroll
// bars show where the view stands: each thumb stands out from the groove it
// lies on by 3:1, long or short.
TEST_P(Colours, TheScrollBarsThumbsStandOut)
{
    auto* area = form.findChild<QMdiArea*>();
    for (const QSize size : {QSize(520, 360), QSize(820, 600)}) {
        form.showNormal();
        form.resize(size);
        test::Settle();
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
            const bool across = bar->orientation() == Qt::Horizontal;
            const std::string name = std::string(GetParam().name) + " at " + std::to_string(size.width()) + "x" +
                                     std::to_string(size.height()) + (across ? ", across" : ", down");
            ASSERT_TRUE(bar->isVisible()) << name;
            const QImage drawn = bar->grab().toImage();
            const QStyleOptionSlider slider = SliderOf(bar);
            const QRect thumb =
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarSlider, bar);
            const QRect groove =
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &slider, QStyle::SC_ScrollBarGroove, bar);
            // The groove past the thumb's end, on its middle line.
            ASSERT_GT(across ? groove.right() - thumb.right() : groove.bottom() - thumb.bottom(), 4) << name;
            const QPoint free = across ? QPoint((thumb.right() + groove.right()) / 2, groove.center().y())
                                       : QPoint(groove.center().x(), (thumb.bottom() + groove.bottom()) / 2);
            double best = 1.0;
            for (int y = thumb.top(); y <= thumb.bottom(); ++y)
                for (int x = thumb.left(); x <= thumb.right(); ++x)
                    best = std::max(best, ContrastRatio(drawn.pixelColor(x, y), drawn.pixelColor(free)));
            EXPECT_GE(best, MarkContrast) << name << ": a thumb of " << thumb.width() << "x" << thumb.height()
                                          << " in a groove of " << groove.width() << "x" << groove.height();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, Colours, testing::ValuesIn(Schemes),
                         [](const testing::TestParamInfo<Scheme>& info) { return info.param.name; });

// Under the scheme the design was drawn for nothing gives way: the designed
// grounds and texts, exactly.
TEST(DesignedColours, UnderTheDefaultSchemeTheWindowsShowTheDesignsColours)
{
    QApplication::setPalette(DefaultScheme());
    test::MainWindowFixture program;
    const QColor systemText = DefaultScheme().color(QPalette::WindowText);
    program.Choose("mnuHelp");
    test::Settle();
    QWidget* help = program.Find(frmHelp1::Name);
    const Shown helpText = ShownIn(help, help->findChild<QLabel*>("Label4"));
    const Shown helpLink = ShownIn(help, help->findChild<QWidget*>("lblLink"));
    EXPECT_EQ(helpText.ground, QColor(Qt::white));
    EXPECT_EQ(helpText.text, systemText);
    EXPECT_EQ(helpLink.ground, DefaultScheme().color(QPalette::HighlightedText));
    EXPECT_EQ(helpLink.text, QColor(0, 0, 255));
    qobject_cast<ChildWindow*>(help)->CloseWindow();
    test::Settle();
    QWidget* welcome = program.Find(frmWelcome::Name);
    const Shown title = ShownIn(welcome, welcome->findChild<QLabel*>("Label3"));
    EXPECT_EQ(title.ground, QColor(0xC0, 0xFF, 0xFF));
    EXPECT_EQ(title.text, systemText);
    program.Choose("mnuAbout");
    test::Settle();
    QWidget* about = program.Find(frmAbout::Name);
    for (const char* name : {"lblTitle", "lblDescription", "lblDisclaimer"}) {
        QLabel* label = about->findChild<QLabel*>(name);
        EXPECT_FALSE(label->autoFillBackground()) << name << " paints a ground of its own";
        EXPECT_EQ(ShownIn(about, label).text, QColor(Qt::black)) << name;
    }
    EXPECT_EQ(ShownIn(about, about->findChild<QWidget*>("lblLink")).text, QColor(0, 0, 255));
}

} // namespace
} // namespace vantrel
