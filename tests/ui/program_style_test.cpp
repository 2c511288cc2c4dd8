#include "ui/program_style.h"

#include "tests/support/qt_helpers.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>

#include <memory>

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

TEST(ProgramStyle, UseProgramStyleWrapsTheStyleInUse)
{
    const QString before = QApplication::style()->name();
    UseProgramStyle();
    auto* style = qobject_cast<ProgramStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), before);
    QApplication::setStyle(QStyleFactory::create(before));
}

} // namespace
} // namespace vantrel
