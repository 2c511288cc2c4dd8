// The system information launcher's pieces where there is no registry: the
// path of the tool comes from the first desktop system information program
// found on PATH, and there is no folder to look in.

#include "sysinfo.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vantrel {
namespace {

class PosixSystemInfo : public SystemInfoPlatform {
public:
    bool GetKeyValue(std::uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                     std::string& KeyVal) override
    {
        KeyVal.clear();
        if (KeyRoot != HKEY_LOCAL_MACHINE_ROOT || KeyName != MsInfoKey || SubKeyRef != MsInfoValue)
            return false;
        for (const char* tool : {"kinfocenter", "hardinfo2", "hardinfo"}) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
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
        return QProcess::startDetached(QString::fromStdString(path), {});
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> MakeSystemInfoPlatform() { return std::make_unique<PosixSystemInfo>(); }

} // namespace vantrel
