// Reads one data file with the program's reader, for the Wine tests:
//   data_file_probe FOLDER NAME LIMIT   prints "read|N" or "refused|message"
// FOLDER is taken from the wide command line, so it may hold any character.

#include "files/data_file.h"
#include "files/data_file_error.h"
#include "files/program_folder.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 4) {
        std::fprintf(stderr, "usage: data_file_probe FOLDER NAME LIMIT\n");
        return 2;
    }
    const std::filesystem::path name(argv[2]);
    const std::size_t limit = std::wcstoul(argv[3], nullptr, 10);
    try {
        const vantrel::ProgramFolder folder{std::filesystem::path(argv[1])};
        std::string appended = "/";
        appended += name.string();
        const std::string bytes = vantrel::ReadDataFile(folder, appended, limit);
        std::printf("read|%zu\n", bytes.size());
    } catch (const vantrel::DataFileError& error) {
        std::printf("refused|%s\n", error.what());
    }
    return 0;
}
