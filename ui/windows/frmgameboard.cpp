#include "ui/windows/frmgameboard.h"

#include "game/module1.h"
#include "game/triangle.h"
#include "ui/basics/colours.h"
#include "ui/basics/fonts.h"
#include "ui/basics/picture.h"
#include "ui/basics/twips.h"
#include "ui/controls/announcer.h"
#include "ui/controls/hole.h"
#include "ui/controls/labels.h"
#include "ui/controls/push_button.h"
#include "ui/services/input_handlers.h"

#include <QAction>
#include <QLabel>

#include <cassert>

namespace vantrel {
namespace {

struct HolePlace {
    int left, top;
};

// Holes 9, 10, 14 and 15 sit 120 twips below their row neighbours: the
// board was drawn that way.
constexpr std::array<HolePlace, HoleCount + 1> HolePlaces{{{0, 0},
                                                           {4320, 120},
                                                           {3000, 1080},
                                                           {5400, 1080},
                                                           {2040, 2160},
                                                           {4320, 2160},
                                                           {6480, 2160},
                                                           {960, 3240},
                                                           {3000, 3240},
                                                           {5400, 3360},
                                                           {7320, 3360},
                                                           {120, 4320},
                                                           {2040, 4320},
                                                           {4320, 4320},
                                                           {6480, 4440},
                                                           {8280, 4440}}};
constexpr int HoleSize = 655;

// The board opens with the peg picture it was drawn with, built into the
// program; later pictures come from the files beside it.
constexpr const char* DesignedPeg = ":/designed/red.bmp";

} // namespace

frmGameBoard::frmGameBoard(Module1& game, InputHandlers& input, const ProgramFolder& folder,
                           std::function<void()> endProgram, QWidget* parent)
    : ChildWindow(parent), game_(game), input_(input), folder_(folder), endProgram_(std::move(endProgram))
{
    setWindowTitle(QStringLiteral("Game Board"));
    setFont(SansSerifFont(8));
    FillSystemBackground(this, QPalette::Button);
    CreateHoles();
    CreateButtons();
    CreateLabels();
    CreateMenu();
    announcer_ = new Announcer(this);
    game_.AttachBoard(this);
}

frmGameBoard::~frmGameBoard() { game_.DetachBoard(this); }

template <class Handler> auto frmGameBoard::Play(Handler handler)
{
    return input_.Guard([this, handler] {
        handler();
        ShowGame();
        TellWhatChanged();
    });
}

void frmGameBoard::CreateHoles()
{
    const QPixmap peg(QString::fromLatin1(DesignedPeg));
    assert(!peg.isNull());
    for (int n = FirstHole; n <= LastHole; ++n) {
        auto* hole = new vantrel::Hole(this);
        hole->setObjectName(QStringLiteral("Picture%1").arg(n));
        hole->setGeometry(TwipsRect(HolePlaces[n].left, HolePlaces[n].top, HoleSize, HoleSize));
        hole->SetPicture(peg);
        hole->setAccessibleName(QStringLiteral("Hole %1").arg(n));
        connect(hole, &QAbstractButton::clicked, this, Play([this, n] { game_.HoleClicked(n); }));
        connect(hole, &vantrel::Hole::StepRequested, this, [this, n](Step step) {
            input_.Run([this, n, step] { holes_[NeighbourHole(n, step)]->setFocus(Qt::TabFocusReason); });
        });
        holes_[n] = hole;
    }
}

void frmGameBoard::CreateButtons()
{
    auto* start = new PushButton(QStringLiteral("Start"), this);
    start->setObjectName(QStringLiteral("Begin1"));
    start->setGeometry(TwipsRect(2880, 5520, 1095, 495));
    connect(start, &QPushButton::clicked, this, Play([this] { game_.StartClicked(); }));
    // Start takes the focus when the board opens, so that the first key
    // starts a game; only the Tab key hands a hole the focus, with its frame.
    start->setFocus();

    auto* cancel = new PushButton(QStringLiteral("Cancel Move"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(TwipsRect(5520, 5520, 1215, 495));
    connect(cancel, &QPushButton::clicked, this, Play([this] { game_.CancelMoveClicked(); }));
}

void frmGameBoard::CreateLabels()
{
    PlaceLabel(this, "Label1", "Score", TwipsRect(9000, 240, 1335, 375))->setFont(SansSerifFont(13.5));
    score_ = PlaceLabel(this, "Label2", "15", TwipsRect(9120, 720, 495, 375));
    score_->setFont(SansSerifFont(13.5));
    PlaceLabel(this, "Label3", "1 = Superior", TwipsRect(9000, 1320, 1695, 375));
    PlaceLabel(this, "Label4", "2 = Excellent", TwipsRect(9000, 1800, 1695, 375));
    PlaceLabel(this, "Label5", "3 = Good", TwipsRect(9000, 2280, 1935, 375));
    PlaceLabel(this, "Label6", "4 = Fair", TwipsRect(9000, 2760, 1935, 375));
}

void frmGameBoard::CreateMenu()
{
    exit_ = new QAction(QStringLiteral("Exit"), this);
    exit_->setObjectName(QStringLiteral("mnu"));
    connect(exit_, &QAction::triggered, this, input_.Guard([this] { endProgram_(); }));
}

void frmGameBoard::Form_Load()
{
    game_.BoardLoad();
    ShowGame();
    // A board that opens tells nothing: its holes say what they hold.
    told_ = AsTheRulesHaveIt();
}

frmGameBoard::Shown frmGameBoard::AsTheRulesHaveIt() const
{
    Shown now;
    for (int n = FirstHole; n <= LastHole; ++n)
        now.pegs[n] = game_.HoldsPeg(n);
    now.chosen = game_.ChosenHole();
    now.newGame = game_.AwaitsFirstRemoval();
    now.score = score_->text().trimmed();
    return now;
}

// What the player did, in the words a player would use, from the game as
// the board showed it before and as it is now: the holes a move emptied and
// filled, the hole chosen or dropped, a game begun, and the score.
QString frmGameBoard::WhatChanged(const Shown& before, const Shown& now)
{
    QList<int> emptied;
    QList<int> filled;
    for (int n = FirstHole; n <= LastHole; ++n) {
        if (before.pegs[n] && !now.pegs[n])
            emptied << n;
        if (!before.pegs[n] && now.pegs[n])
            filled << n;
    }
    const QString score = QStringLiteral(" Score %1.").arg(now.score);
    if (now.newGame && (!before.newGame || !filled.isEmpty() || now.score != before.score))
        return QStringLiteral("New game: remove any peg to begin.") + score;
    if (emptied.size() == 1 && filled.isEmpty())
        return QStringLiteral("Removed the peg in hole %1.").arg(emptied[0]) + score;
    if (emptied.size() == 2 && filled.size() == 1) {
        // The peg that jumped left the hole chosen first.
        const int from = emptied.contains(before.chosen) ? before.chosen : emptied[0];
        const int over = emptied[0] == from ? emptied[1] : emptied[0];
        return QStringLiteral("Jumped %1 over %2 into %3.").arg(from).arg(over).arg(filled[0]) + score;
    }
    if (now.chosen != 0 && now.chosen != before.chosen)
        return QStringLiteral("Hole %1 chosen.").arg(now.chosen);
    if (before.chosen != 0 && now.chosen == 0 && emptied.isEmpty() && filled.isEmpty())
        return QStringLiteral("Hole %1 no longer chosen.").arg(before.chosen);
    return {};
}

void frmGameBoard::ShowGame()
{
    const Shown now = AsTheRulesHaveIt();
    for (int n = FirstHole; n <= LastHole; ++n) {
        holes_[n]->SetChosen(n == now.chosen);
        holes_[n]->SetHoldsPeg(now.pegs[n]);
    }
}

// Told once the player's input is done with, after any box it brought: a
// screen reader presents a window that opens before what it was told just
// before it (Orca 48), or cuts that short (Orca 43, on a busy machine).
void frmGameBoard::TellWhatChanged()
{
    const Shown now = AsTheRulesHaveIt();
    const QString said = WhatChanged(told_, now);
    told_ = now;
    if (!said.isEmpty())
        announcer_->Announce(said);
}

QString frmGameBoard::LastAnnounced() const { return announcer_->Text(); }

QList<QAction*> frmGameBoard::MenuBarActions() const { return {exit_}; }

void frmGameBoard::SetHolePicture(int n, const std::string& image)
{
    assert(n >= FirstHole && n <= LastHole);
    holes_[n]->SetPicture(LoadPicture(folder_, image));
}

void frmGameBoard::SetScoreCaption(const std::string& text) { score_->setText(QString::fromStdString(text)); }

vantrel::Hole* frmGameBoard::Hole(int n) const
{
    assert(n >= FirstHole && n <= LastHole);
    return holes_[n];
}

} // namespace vantrel
