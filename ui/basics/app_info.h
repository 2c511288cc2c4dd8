#pragma once

#include <QIcon>
#include <QString>

// What the program says of itself, from the project's own version and names
// (ui/basics/version.h, made by the build).
namespace vantrel::AppInfo {

// "Vantrel": the title of the application and of every message box.
QString Title();
// "1.0.0": major, minor and revision.
QString Version();
// "1.0": major and minor.
QString ShortVersion();
// "Orlwick Associates"
QString Publisher();
// "© 2026 Orlwick Associates"
QString CopyrightLine();
// The id of the desktop entry, the AppStream file and the icon.
QString DesktopId();

// The program's own icon, from its resources.
QIcon Icon();

// Gives the application its title and version; before the application
// itself is made, too.
void RegisterName();

// Gives the application its title, version, desktop entry id and icon, which
// every window and message box then carries.
void Register();

} // namespace vantrel::AppInfo
