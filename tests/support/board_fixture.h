#pragma once

#include "files/program_folder.h"

#include "game/module1.h"
#include "tests/support/recorders.h"
#include "tests/support/temp_folder.h"
#include "ui/services/fatal_errors.h"
#include "ui/services/input_handlers.h"
#include "ui/services/program_setup.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace vantrel::test {

// Where each hole's box stands on the board, in logical pixels: the twips of
// the drawing divided by 15, the boxes 655 twips (44 pixels) square.
inline constexpr QPoint HolePlaces[16] = {{},         {288, 8},   {200, 72},  {360, 72},  {136, 144}, {288, 144},
                                          {432, 144}, {64, 216},  {200, 216}, {360, 224}, {488, 224}, {8, 288},
                                          {136, 288}, {288, 288}, {432, 296}, {552, 296}};
inline constexpr QSize HoleBoxSize{44, 44};

// A program folder holding copies of the shipped data files, with the game
// and its services as main() sets them up, the process-wide set-up
// included, but messages recorded.
struct ProgramFixture {
    ProgramFixture()
    {
        for (const char* name : {"mpeg.dat", "red.bmp", "black.bmp"})
            folder.CopyIn(ShippedData(name), name);
    }

    void Remove(const char* name) const { std::filesystem::remove(folder.Path() / name); }

    // Built first and gone last, as in main().
    ProgramSetup setup;
    TempFolder folder;
    ProgramFolder programFolder{folder.Path()};
    InputGate gate;
    RecordingMessages messages{gate};
    FatalErrors fatal{messages};
    InputHandlers input{gate, fatal};
    Module1 game{messages, programFolder};
};

} // namespace vantrel::test
