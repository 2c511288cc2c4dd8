#pragma once

#include "ui/fatal_errors.h"
#include "game/module1.h"
#include "tests/support/recorders.h"
#include "tests/support/temp_folder.h"

#include <QString>

namespace vantrel::test {

// A program folder holding copies of the shipped data files, with the game
// and its services as main() sets them up, but messages recorded.
struct ProgramFolder {
    ProgramFolder()
    {
        for (const char* name : {"mpeg.dat", "red.bmp", "black.bmp"})
            folder.CopyIn(ShippedData(name), name);
    }

    const std::filesystem::path& Directory() const { return folder.Path(); }
    void Remove(const char* name) const { std::filesystem::remove(folder.Path() / name); }

    TempFolder folder;
    RecordingMessages messages;
    FatalErrors fatal{messages};
    Module1 game{messages, folder.Path()};
};

} // namespace vantrel::test
