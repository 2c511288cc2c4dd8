#pragma once

#include <QIcon>
#include <QString>

#include <filesystem>

namespace vantrel::AppInfo {

inline constexpr const char* Title = "Vantrel";
inline constexpr int Major = 1;
inline constexpr int Minor = 0;
inline constexpr int Revision = 0;
// The id of the desktop entry, the AppStream file and the icon.
inline constexpr const char* DesktopId = "example.orlwick.Vantrel";
inline constexpr const char* CopyrightLine = "\u00A9 2026 Orlwick Associates";

// The folder that holds the executable, as the file system names it: every
// data file is looked up there. When the system cannot say, throws
// DataFileError naming the problem.
std::filesystem::path ProgramDirectory();

// "1.0.0": major, minor and revision.
QString Version();

// The program's own icon, from its resources.
QIcon Icon();

// Gives the application its title, version, desktop entry id and icon, which
// every window and message box then carries.
void Register();

} // namespace vantrel::AppInfo
