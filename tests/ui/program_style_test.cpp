#include "ui/services/program_style.h"

#include "tests/support/legibility.h"
#include "tests/support/qt_helpers.h"
#include "tests/support/window_system_input.h"
#include "ui/basics/colours.h"
#include "ui/services/program_setup.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace vantrel {
namespace {

// The icons of a new child window's system menu.
QList<qint64> SystemMenuIcons(QMdiArea& area)
{
    QMdiSubWindow* frame = area.addSubWindow(new QWidget);
    frame->show();
    QList<qint64> keys;
    for (QAction* action : frame->systemMenu()->actions())
        if (!action->icon().isNull())
            keys << action->icon().cacheKey();
    frame->close();
    delete frame;
    return keys;
}

// Every child window's system menu shows the same icons, so Qt's pixmap
// cache finds the pictures it drew for the one before; under the plain
// Fusion style each child window brings new ones.
TEST(ProgramStyle, ChildWindowsShareTheirSystemMenuIcons)
{
    struct Case {
        const char* style;
        bool kept;
    };
    const QString before = QApplication::style()->name();
    for (const Case& c : {Case{"program", true}, Case{"plain", false}}) {
        QApplication::setStyle(c.kept ? new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")))
                                      : QStyleFactory::create(QStringLiteral("Fusion")));
        QMdiArea area;
        area.show();
        const QList<qint64> first = SystemMenuIcons(area);
        const QList<qint64> second = SystemMenuIcons(area);
        EXPECT_GE(first.size(), 4) << c.style;
        EXPECT_EQ(first == second, c.kept) << c.style;
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

TEST(ProgramStyle, OtherIconsAndIconsForAnOptionComeFromTheBaseStyleEachTime)
{
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, nullptr).cacheKey(),
              style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, nullptr).cacheKey());
    EXPECT_NE(style.standardIcon(QStyle::SP_MessageBoxWarning, nullptr, nullptr).cacheKey(),
              style.standardIcon(QStyle::SP_MessageBoxWarning, nullptr, nullptr).cacheKey());
    const QStyleOption option;
    EXPECT_NE(style.standardIcon(QStyle::SP_TitleBarCloseButton, &option, nullptr).cacheKey(),
              style.standardIcon(QStyle::SP_TitleBarCloseButton, &option, nullptr).cacheKey());
}

// A style that counts the icons it is asked for without a style option,
// by icon.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (!option)
            ++made[icon];
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    mutable std::map<StandardPixmap, int> made;
};

// What an icon shows, and says of itself, at a size, ratio, mode and state.
struct IconFace {
    QImage pixels;
    qreal ratio;
    QSize actual;
    QList<QSize> available;
    bool null;

    bool operator==(const IconFace&) const = default;
};

IconFace FaceOf(const QIcon& icon, int size, qreal ratio, QIcon::Mode mode, QIcon::State state)
{
    // Its size first: an icon of Qt's answers that from what it knows before
    // it has read its picture.
    const QSize actual = icon.actualSize(QSize(size, size), mode, state);
    const QPixmap pixmap = icon.pixmap(QSize(size, size), ratio, mode, state);
    return {pixmap.toImage(), pixmap.devicePixelRatio(), actual, icon.availableSizes(mode, state), icon.isNull()};
}

void PrintTo(const IconFace& face, std::ostream* out)
{
    *out << face.pixels.width() << "x" << face.pixels.height() << " at " << face.ratio << ", actual "
         << face.actual.width() << "x" << face.actual.height() << ", " << face.available.size() << " sizes"
         << (face.null ? ", null" : "");
}

// The icons Qt's widgets ask for as they are made are made the first time
// one is drawn, once: the menu bar's extension button's, the system menu's.
TEST(ProgramStyle, IconsAskedForWithoutAnOptionAreMadeWhenFirstDrawn)
{
    auto* counting = new CountingStyle;
    ProgramStyle style(counting);
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarCloseButton, QStyle::SP_MessageBoxWarning}) {
        const QIcon first = style.standardIcon(which, nullptr, nullptr);
        const QIcon second = style.standardIcon(which, nullptr, nullptr);
        EXPECT_EQ(counting->made[which], 0) << int(which);
        EXPECT_FALSE(first.pixmap(16).isNull()) << int(which);
        first.pixmap(32);
        EXPECT_EQ(counting->made[which], 1) << int(which);
        second.pixmap(16);
        // The title bar's icons are one icon, handed out each time.
        EXPECT_EQ(counting->made[which], which == QStyle::SP_TitleBarCloseButton ? 1 : 2) << int(which);
    }
    const QStyleOption option;
    style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option, nullptr);
    EXPECT_EQ(counting->made[QStyle::SP_ToolBarHorizontalExtensionButton], 2) << "one with an option is counted";
}

// Made when drawn, an icon is the base style's to the pixel, at every
// size, ratio, mode and state, and says the same of its sizes. Each is set
// against an icon of the base style that has been asked the same questions
// before: an icon of Qt's reads a picture the first time it is asked for it
// and knows the picture's own size after, and Qt 6.8's gives a pixmap it has
// kept a little otherwise than the one it made. The title bar's are the one
// icon each time; the others are new ones each time, of both styles.
TEST(ProgramStyle, AnIconMadeWhenDrawnIsTheBaseStylesIcon)
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton,
          QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton,
          QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton, QStyle::SP_ArrowRight}) {
        const bool kept = style.standardIcon(which, nullptr, nullptr).cacheKey() ==
                          style.standardIcon(which, nullptr, nullptr).cacheKey();
        const QIcon keptBase = plain->standardIcon(which, nullptr, nullptr);
        const auto base = [&] { return kept ? keptBase : plain->standardIcon(which, nullptr, nullptr); };
        for (const int size : {8, 13, 16, 24, 32, 48})
            for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                        const QIcon later = style.standardIcon(which, nullptr, nullptr);
                        EXPECT_EQ(FaceOf(later, size, ratio, mode, state), FaceOf(base(), size, ratio, mode, state))
                            << "icon " << int(which) << " at " << size << ", ratio " << ratio << ", mode " << int(mode)
                            << ", state " << int(state);
                    }
        // Drawn by a painter, into a box larger than the icon.
        const auto painted = [](const QIcon& icon, qreal ratio) {
            QImage image(QSize(40, 30) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            icon.paint(&painter, QRect(3, 2, 34, 26), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
            painter.end();
            return image;
        };
        for (const qreal ratio : {1.0, 2.0})
            EXPECT_EQ(painted(style.standardIcon(which, nullptr, nullptr), ratio), painted(base(), ratio))
                << "icon " << int(which) << " painted at ratio " << ratio;
        EXPECT_EQ(style.standardIcon(which, nullptr, nullptr).name(), base().name()) << int(which);
    }
}

// An icon kept by a widget outlives the style that handed it out, and the
// widget it was asked for: drawn after both are gone, it is the icon of the
// style in use.
TEST(ProgramStyle, AnIconOutlivesItsStyleAndItsWidget)
{
    const QString before = QApplication::style()->name();
    QIcon kept;
    {
        auto widget = std::make_unique<QWidget>();
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        kept = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, widget.get());
        widget.reset();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }
    const QIcon now = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // Each asked once, as the other test explains.
    const QImage drawn = kept.pixmap(16).toImage();
    EXPECT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn, now.pixmap(16).toImage());
    QApplication::setStyle(QStyleFactory::create(before));
}

// The main window's first screen, a menu bar over a workspace with one child
// maximized, is drawn without an icon that it does not show; the menu bar's
// extension button's is made once the window is too narrow for its items,
// and the button shows.
TEST(ProgramStyle, AFirstScreenMakesNoIconItDoesNotShow)
{
    const QString before = QApplication::style()->name();
    auto* counting = new CountingStyle;
    QApplication::setStyle(new ProgramStyle(counting));
    // The program's own icon, which a child window's frame shows in place of
    // the style's.
    QPixmap picture(16, 16);
    picture.fill(Qt::darkRed);
    QGuiApplication::setWindowIcon(QIcon(picture));
    {
        QMainWindow window;
        auto* area = new QMdiArea;
        window.setCentralWidget(area);
        for (const char* item : {"Help", "Start", "About", "Exit", "Help", "Start", "About", "Exit"})
            window.menuBar()->addAction(QString::fromLatin1(item));
        QMdiSubWindow* child =
            area->addSubWindow(new QWidget, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        child->showMaximized();
        window.resize(700, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.grab();
        int made = 0;
        for (const auto& [which, times] : counting->made)
            made += times;
        EXPECT_EQ(made, 0);

        window.resize(window.minimumSizeHint().width(), 400);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            window.grab();
            return counting->made[QStyle::SP_ToolBarHorizontalExtensionButton] == 1;
        })) << "the extension button's icon was not made as it showed";
    }
    QGuiApplication::setWindowIcon(QIcon());
    QApplication::setStyle(QStyleFactory::create(before));
}

// The schemes a title bar and a maximized child's buttons meet: the default,
// two high-contrast ones (black, with a cyan or a yellow selection and black
// text on it) and a dark one.
struct BarScheme {
    const char* name;
    QColor window, text, highlight, highlighted;
};
const BarScheme BarSchemes[] = {
    {"default", QColor(0xEF, 0xEF, 0xEF), Qt::black, QColor(0x30, 0x8C, 0xC6), Qt::white},
    {"black high contrast, cyan", Qt::black, Qt::white, Qt::cyan, Qt::black},
    {"black high contrast, yellow", Qt::black, Qt::white, Qt::yellow, Qt::black},
    {"dark", QColor(0x2A, 0x2E, 0x32), QColor(0xFC, 0xFC, 0xFC), QColor(0x3D, 0xAE, 0xE9), QColor(0xFC, 0xFC, 0xFC)},
};

QPalette PaletteOf(const BarScheme& scheme)
{
    QPalette palette;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, scheme.window},
                                       {QPalette::Button, scheme.window},
                                       {QPalette::Base, scheme.window},
                                       {QPalette::Text, scheme.text},
                                       {QPalette::WindowText, scheme.text},
                                       {QPalette::ButtonText, scheme.text},
                                       {QPalette::Highlight, scheme.highlight},
                                       {QPalette::HighlightedText, scheme.highlighted}})
        palette.setColor(role, colour);
    return palette;
}

// A child window's title bar, active and inactive, reads under every scheme:
// its caption stands out from the bar by 4.5:1, and the glyph of each of its
// buttons from the button by 3:1.
TEST(ProgramStyle, TitleBarsReadUnderEveryScheme)
{
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const BarScheme& scheme : BarSchemes) {
        for (const bool active : {true, false}) {
            const std::string name = std::string(scheme.name) + (active ? ", active" : ", inactive");
            QStyleOptionTitleBar bar;
            bar.rect = QRect(0, 0, 300, 22);
            bar.state = QStyle::State_Enabled | (active ? QStyle::State_Active : QStyle::State_None);
            bar.titleBarState = active ? int(QStyle::State_Active) : int(Qt::WindowNoState);
            bar.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
            bar.subControls = QStyle::SC_All;
            bar.text = QStringLiteral("Game Board");
            bar.palette = PaletteOf(scheme);
            bar.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
            QImage drawn(bar.rect.size(), QImage::Format_ARGB32);
            drawn.fill(scheme.window);
            {
                QPainter painter(&drawn);
                style.drawComplexControl(QStyle::CC_TitleBar, &bar, &painter);
            }
            // The caption, in the middle of the bar, clear of its outline.
            const QRect label =
                static_cast<QStyle&>(style).subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel);
            const QRect caption(label.center().x() - 30, 4, 60, bar.rect.height() - 8);
            EXPECT_GE(test::TextContrastIn(drawn, caption, label.left(), label.right()), TextContrast)
                << name << ": the caption";
            for (const QStyle::SubControl button :
                 {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton}) {
                const QRect place = static_cast<QStyle&>(style).subControlRect(QStyle::CC_TitleBar, &bar, button);
                ASSERT_TRUE(place.isValid()) << name;
                EXPECT_GE(test::GlyphContrast(drawn, place), MarkContrast) << name << ": button " << int(button);
            }
        }
    }
}

// The buttons of a maximized child, in the menu bar, read under every
// scheme: each glyph stands out from its button by 3:1.
TEST(ProgramStyle, AMaximizedChildsButtonsReadUnderEveryScheme)
{
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const BarScheme& scheme : BarSchemes) {
        QStyleOptionComplex buttons;
        buttons.rect = QRect(0, 0, 60, 20);
        buttons.state = QStyle::State_Enabled | QStyle::State_Active;
        buttons.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        buttons.palette = PaletteOf(scheme);
        QImage drawn(buttons.rect.size(), QImage::Format_ARGB32);
        drawn.fill(scheme.window);
        {
            QPainter painter(&drawn);
            style.drawComplexControl(QStyle::CC_MdiControls, &buttons, &painter);
        }
        for (const QStyle::SubControl button :
             {QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton, QStyle::SC_MdiCloseButton}) {
            const QRect place = static_cast<QStyle&>(style).subControlRect(QStyle::CC_MdiControls, &buttons, button);
            ASSERT_TRUE(place.isValid()) << scheme.name;
            EXPECT_GE(test::GlyphContrast(drawn, place), MarkContrast) << scheme.name << ": button " << int(button);
        }
    }
}

// A scroll bar's thumb stands out from the groove it lies on by 3:1 under
// every scheme, however much of the groove it fills: a thumb that fills most
// of it, as over a window a little larger than the view, was taken for the
// groove, and the piece of groove beside it for the thumb.
TEST(ProgramStyle, AScrollBarsThumbStandsOutFromItsGroove)
{
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const BarScheme& scheme : BarSchemes)
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            for (const int page : {20, 700}) {
                const std::string name = std::string(scheme.name) +
                                         (orientation == Qt::Horizontal ? ", across" : ", down") +
                                         (page > 100 ? ", a long thumb" : ", a short thumb");
                QStyleOptionSlider bar;
                bar.rect = orientation == Qt::Horizontal ? QRect(0, 0, 300, 14) : QRect(0, 0, 14, 300);
                bar.orientation = orientation;
                bar.state = QStyle::State_Enabled | QStyle::State_Active;
                if (orientation == Qt::Horizontal)
                    bar.state |= QStyle::State_Horizontal;
                bar.subControls = QStyle::SC_All;
                bar.minimum = 0;
                bar.maximum = 100;
                bar.sliderPosition = bar.sliderValue = 0;
                bar.singleStep = 1;
                bar.pageStep = page;
                bar.palette = PaletteOf(scheme);
                QImage drawn(bar.rect.size(), QImage::Format_ARGB32);
                drawn.fill(scheme.window);
                {
                    QPainter painter(&drawn);
                    style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter);
                }
                const auto& asStyle = static_cast<QStyle&>(style);
                const QRect thumb = asStyle.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarSlider);
                const QRect groove = asStyle.subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarGroove);
                // The groove past the thumb's end, on its middle line.
                const QPoint free = orientation == Qt::Horizontal
                                        ? QPoint((thumb.right() + groove.right()) / 2, groove.center().y())
                                        : QPoint(groove.center().x(), (thumb.bottom() + groove.bottom()) / 2);
                ASSERT_GT(orientation == Qt::Horizontal ? groove.right() - thumb.right()
                                                        : groove.bottom() - thumb.bottom(),
                          4)
                    << name;
                double best = 1.0;
                for (int y = thumb.top(); y <= thumb.bottom(); ++y)
                    for (int x = thumb.left(); x <= thumb.right(); ++x)
                        best = std::max(best, ContrastRatio(drawn.pixelColor(x, y), drawn.pixelColor(free)));
                EXPECT_GE(best, MarkContrast) << name;
            }
}

// What the style measured of a drawing is kept by the colours it was drawn
// in: a button drawn again in another palette of the same colours (each new
// window's buttons have one of their own) is not measured again; and the
// design's palette, in which a maximized child's buttons are drawn where
// the scheme's would not read, is one palette, so that the base style's own
// caches, by a palette's cache key, find what they drew before. Kept by
// cache keys, a long session of opening the board filled both a little more
// each time.
TEST(ProgramStyle, WhatItMeasuredIsKeptByTheColoursDrawnIn)
{
    class PanelCounting : public QProxyStyle {
    public:
        using QProxyStyle::QProxyStyle;
        void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const override
        {
            panels += element == PE_PanelButtonCommand;
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        mutable int panels = 0;
    };
    auto* counting = new PanelCounting(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramStyle style(counting);
    QImage image(80, 30, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const auto drawsIn = [&](const QPalette& palette) {
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 80, 30);
        option.state = QStyle::State_Enabled | QStyle::State_Raised;
        option.palette = palette;
        const int before = counting->panels;
        style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, nullptr);
        return counting->panels - before;
    };
    const auto grey = [] {
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Button, QColor(0x90, 0x90, 0x90));
        return palette;
    };
    const QPalette first = grey();
    const QPalette same = grey();
    ASSERT_NE(first.cacheKey(), same.cacheKey());
    EXPECT_EQ(drawsIn(first), 2) << "measured, then drawn";
    EXPECT_EQ(drawsIn(same), 1) << "the same colours measured again";
    EXPECT_EQ(DesignPalette().cacheKey(), DesignPalette().cacheKey());
}

// Under a layout from right to left (Qt's -reverse), a caption reads as it
// does from left to right: "System Info..." keeps its dots after the words,
// and a caption placed at the left is placed at the right.
TEST(ProgramStyle, CaptionsKeepTheirOwnDirectionUnderAReversedLayout)
{
    const ProgramSetup setup;
    // The application's direction, as -reverse sets it: a painter starts
    // out in it.
    const auto shown = [](Qt::LayoutDirection direction, const QString& caption) {
        QGuiApplication::setLayoutDirection(direction);
        QPushButton button(caption);
        button.resize(120, 24);
        const QImage image = button.grab().toImage();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        return image;
    };
    for (const QString& caption : {QStringLiteral("&System Info..."), QStringLiteral("OK")})
        EXPECT_EQ(shown(Qt::RightToLeft, caption), shown(Qt::LeftToRight, caption)) << caption.toStdString();
    // A caption placed at the left of its box stands at the right, from
    // right to left, as Qt places it.
    const QRect box(0, 0, 200, 24);
    const auto inked = [&](Qt::LayoutDirection direction) {
        QImage image(box.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setLayoutDirection(direction);
        QApplication::style()->drawItemText(&painter, box, Qt::AlignLeft | Qt::AlignVCenter, QApplication::palette(),
                                            true, QStringLiteral("Left..."), QPalette::ButtonText);
        painter.end();
        int first = box.width(), last = -1;
        for (int x = 0; x < box.width(); ++x)
            for (int y = 0; y < box.height(); ++y)
                if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return std::pair{first, last};
    };
    const auto [ltrFirst, ltrLast] = inked(Qt::LeftToRight);
    const auto [rtlFirst, rtlLast] = inked(Qt::RightToLeft);
    EXPECT_LT(ltrLast, box.width() / 2);
    EXPECT_GT(rtlFirst, box.width() / 2);
    EXPECT_EQ(rtlLast - rtlFirst, ltrLast - ltrFirst);
}

} // namespace
} // namespace vantrel
