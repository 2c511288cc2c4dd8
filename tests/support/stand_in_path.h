#pragma once

// Programs of the test's own in place of the system's, where programs are
// found on PATH.

#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vantrel::test {

// PATH is one folder of the test's own, and neither BROWSER nor a desktop
// is named, until the object goes; then all three are put back.
class StandInPath {
public:
    StandInPath()
    {
        for (const char* name : {"PATH", "BROWSER", "XDG_CURRENT_DESKTOP"}) {
            saved_.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        qputenv("PATH", QByteArray::fromStdString(bin.String()));
    }
    ~StandInPath()
    {
        for (const auto& [name, value] : saved_)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    StandInPath(const StandInPath&) = delete;
    StandInPath& operator=(const StandInPath&) = delete;

    // A shell script of that name in folder (the PATH folder unless told).
    static std::filesystem::path Script(const std::filesystem::path& folder, const std::string& name,
                                        const std::string& body)
    {
        std::filesystem::create_directories(folder);
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }
    std::filesystem::path Script(const std::string& name, const std::string& body)
    {
        return Script(bin.Path(), name, body);
    }
    // A program that is there but cannot start: its interpreter is missing.
    void Broken(const std::string& name)
    {
        bin.Write(name, "#!/nonexistent/interpreter\n");
        std::filesystem::permissions(bin.Path() / name, std::filesystem::perms::owner_all);
    }
    void Clear()
    {
        for (const auto& entry : std::filesystem::directory_iterator(bin.Path()))
            std::filesystem::remove_all(entry.path());
    }

    TempFolder bin;

private:
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

// The lines a program writes to record, once there are count of them, or
// what there is after five seconds.
inline QStringList RecordedLines(const std::filesystem::path& record, int count)
{
    QStringList lines;
    // Short of count, the lines there are are the answer, for the test to judge.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            QFile file(QString::fromStdString(record.string()));
            lines.clear();
            if (file.open(QIODevice::ReadOnly))
                lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            return lines.size() >= count;
        },
        5000));
    return lines;
}

} // namespace vantrel::test
