// Run once as it is and once with QT_SCALE_FACTOR=2: the board keeps its
// layout in logical pixels and every hole shows its whole picture, scaled.

#include "tests/support/board_fixture.h"
#include "tests/support/qt_helpers.h"
#include "ui/controls/hole.h"
#include "ui/services/program_style.h"
#include "ui/windows/frmgameboard.h"

#include <QIcon>
#include <QScreen>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace vantrel {
namespace {

TEST(HighDpi, HolesKeepTheirPlacesAndWholePictures)
{
    test::ProgramFixture program;
    frmGameBoard board(program.game, program.input, program.programFolder, [] {});
    board.Form_Load();
    board.resize(800, 500);
    board.show();
    const QPixmap shot = board.grab();
    const qreal scale = shot.devicePixelRatio();
    const qreal wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1.0;
    ASSERT_DOUBLE_EQ(scale, wanted) << "the test did not run at the scale it was given";
    const QImage image = shot.toImage();

    for (int n = 1; n <= 15; ++n) {
        EXPECT_EQ(board.Hole(n)->geometry(), QRect(test::HolePlaces[n], test::HoleBoxSize)) << "hole " << n;
        // The red disc inside the hole's box, in the device pixels of the shot.
        QRect disc;
        const QRect box(test::HolePlaces[n] * scale, test::HoleBoxSize * scale);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (test::IsPegRed(image.pixelColor(x, y)))
                    disc |= QRect(x, y, 1, 1);
        ASSERT_FALSE(disc.isEmpty()) << "hole " << n << " shows no peg";
        EXPECT_NEAR(disc.center().x(), box.center().x(), 2 * scale) << "hole " << n;
        EXPECT_NEAR(disc.center().y(), box.center().y(), 2 * scale) << "hole " << n;
        // The disc is 33 pixels across in the 40 by 43 picture: all of it.
        EXPECT_NEAR(disc.width(), 33 * scale, 2 * scale) << "hole " << n;
        EXPECT_NEAR(disc.height(), 33 * scale, 2 * scale) << "hole " << n;
    }
}

// The icons the program's style makes when they are first drawn are the
// base style's at this scale too: the pixmap a widget asks for, and the size
// the icon gives for a size, each set against an icon of the base style
// asked the same before it (program_style_test.cpp says why). Above a ratio
// of 1 the program's icon answers its size from its pixmap: it is asked
// last.
TEST(HighDpi, IconsMadeWhenDrawnAreTheBaseStyles)
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarMenuButton, QStyle::SP_TitleBarMinButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_MessageBoxWarning, QStyle::SP_ArrowRight}) {
        const bool kept = style.standardIcon(which, nullptr, nullptr).cacheKey() ==
                          style.standardIcon(which, nullptr, nullptr).cacheKey();
        const QIcon keptBase = plain->standardIcon(which, nullptr, nullptr);
        for (const int size : {8, 13, 16, 24, 32}) {
            const QIcon later = style.standardIcon(which, nullptr, nullptr);
            const QIcon base = kept ? keptBase : plain->standardIcon(which, nullptr, nullptr);
            const QPixmap shown = later.pixmap(QSize(size, size));
            const QPixmap own = base.pixmap(QSize(size, size));
            EXPECT_EQ(shown.toImage(), own.toImage()) << "icon " << int(which) << " at " << size;
            EXPECT_EQ(shown.devicePixelRatio(), own.devicePixelRatio()) << "icon " << int(which) << " at " << size;
        }
        for (const int size : {8, 13, 16, 24, 32}) {
            const QIcon later = style.standardIcon(which, nullptr, nullptr);
            const QIcon base = kept ? keptBase : plain->standardIcon(which, nullptr, nullptr);
            EXPECT_EQ(later.actualSize(QSize(size, size)), base.actualSize(QSize(size, size)))
                << "icon " << int(which) << " at " << size;
        }
    }
}

} // namespace
} // namespace vantrel
