// Reads one data file with the program's reader, for the Wine tests:
//   data_file_probe FILE LIMIT   prints "read|N" or "refused|message"
// FILE is taken from the wide command line, so it may hold any character.

#include "game/data_file.h"
#include "game/data_file_error.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 3) {
        std::fprintf(stderr, "usage: data_file_probe FILE LIMIT\n");
        return 2;
    }
    const std::filesystem::path file(argv[1]);
    const std::size_t limit = std::wcstoul(argv[2], nullptr, 10);
    try {
        const std::string bytes = vantrel::ReadDataFile(file, "mpeg.dat", limit);
        std::printf("read|%zu\n", bytes.size());
    } catch (const vantrel::DataFileError& error) {
        std::printf("refused|%s\n", error.what());
    }
    return 0;
}
