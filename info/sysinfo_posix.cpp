// The system information launcher's pieces where there is no registry: the
// path of the tool comes from the first desktop system information program
// found on PATH, and there is no folder to look in.

#include "info/sysinfo.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace vantrel {
namespace {

struct StandIn {
    const char* program;
    QStringList arguments;
};

// The desktops' own tools first, in the order KDE, GNOME (its settings
// program, opened on its About page), Xfce; then hardinfo, which any desktop
// may have.
const StandIn StandIns[] = {
    {"kinfocenter", {}}, {"gnome-control-center", {QStringLiteral("info-overview")}},
    {"xfce4-about", {}}, {"hardinfo2", {}},
    {"hardinfo", {}},
};

class PosixSystemInfo : public SystemInfoPlatform {
public:
    bool GetKeyValue(std::uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                     std::string& KeyVal) override
    {
        KeyVal.clear();
        if (KeyRoot != LocalMachineRoot || KeyName != MsInfoKey || SubKeyRef != MsInfoValue)
            return false;
        for (const StandIn& tool : StandIns) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool.program));
            if (!path.isEmpty()) {
                KeyVal = path.toStdString();
                return true;
            }
        }
        return false;
    }

    bool FileExists(const std::string& path) override { return QFileInfo(QString::fromStdString(path)).isFile(); }

    bool StartProgram(const std::string& path) override
    {
        const QString program = QString::fromStdString(path);
        QStringList arguments;
        for (const StandIn& tool : StandIns)
            if (QFileInfo(program).fileName() == QLatin1String(tool.program))
                arguments = tool.arguments;
        return QProcess::startDetached(program, arguments);
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> MakeSystemInfoPlatform() { return std::make_unique<PosixSystemInfo>(); }

} // namespace vantrel
