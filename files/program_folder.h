#pragma once

#include <filesystem>
#include <string_view>

namespace vantrel {

// The folder that holds the program and its data files, found once, when the
// program starts. Where the system allows it (POSIX), the folder is held open
// for the whole run and every data file is opened in it, so that the program
// goes on finding its files whatever becomes of the folder's name: moved or
// renamed meanwhile, or so long that a full file name in it would be too long
// to open. On Windows a running program's folder cannot move, and its name
// serves.
class ProgramFolder {
public:
    // The folder of this program's executable. Throws DataFileError naming
    // the problem when the system cannot say which it is or it cannot be
    // opened.
    static ProgramFolder OfThisProgram();

    // The folder at path. Throws DataFileError naming it when it cannot be
    // opened.
    explicit ProgramFolder(const std::filesystem::path& path);
    ~ProgramFolder();
    ProgramFolder(ProgramFolder&& other) noexcept;
    ProgramFolder& operator=(ProgramFolder&& other) noexcept;
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // Where the folder is now, as the system names it; where it was, once it
    // has been deleted.
    std::filesystem::path Path() const;
    // Whether the folder has been deleted since it was found (the program
    // goes on running; its files are gone with it).
    bool Deleted() const;
    // Where one of its files is now, for a message: the folder followed by
    // appended, the file's name with the "/" that joins it on ("/red.bmp").
    std::filesystem::path PathOf(std::string_view appended) const;

    // The open folder (POSIX), or -1 where the name serves.
    int Descriptor() const { return descriptor_; }

private:
    std::filesystem::path path_;
    int descriptor_ = -1;
};

} // namespace vantrel
