// The system information launcher's pieces where there is no registry: the
// path of the tool comes from the desktop system information programs found
// on PATH, the current desktop's own first, and there is no folder to look
// in.

#include "info/sysinfo.h"

#include "info/start_program.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace vantrel {
namespace {

struct StandIn {
    const char* program;
    QStringList arguments;
    // The desktop whose own tool it is, as XDG_CURRENT_DESKTOP names it.
    const char* desktop;
};

// The desktops' own tools, in the order KDE, GNOME (its settings program,
// opened on its About page), Xfce; then hardinfo, which any desktop may have.
const StandIn StandIns[] = {
    {"kinfocenter", {}, "KDE"},  {"gnome-control-center", {QStringLiteral("info-overview")}, "GNOME"},
    {"xfce4-about", {}, "XFCE"}, {"hardinfo2", {}, nullptr},
    {"hardinfo", {}, nullptr},
};

// The order they are tried in: the tools of the desktops the player is on
// first, in the order XDG_CURRENT_DESKTOP names them, then the rest in the
// table's order.
std::vector<const StandIn*> StandInOrder()
{
    std::vector<const StandIn*> order;
    const auto add = [&order](const StandIn& tool) {
        if (std::find(order.begin(), order.end(), &tool) == order.end())
            order.push_back(&tool);
    };
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        for (const StandIn& tool : StandIns)
            if (tool.desktop && desktop.compare(QLatin1String(tool.desktop), Qt::CaseInsensitive) == 0)
                add(tool);
    for (const StandIn& tool : StandIns)
        add(tool);
    return order;
}

QString Found(const StandIn& tool) { return FindProgram(QString::fromLatin1(tool.program)); }

class PosixSystemInfo : public SystemInfoPlatform {
public:
    bool GetKeyValue(std::uint32_t KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                     std::string& KeyVal) override
    {
        KeyVal.clear();
        if (KeyRoot != LocalMachineRoot || KeyName != MsInfoKey || SubKeyRef != MsInfoValue)
            return false;
        for (const StandIn* tool : StandInOrder()) {
            const QString path = Found(*tool);
            if (!path.isEmpty()) {
                KeyVal = path.toStdString();
                return true;
            }
        }
        return false;
    }

    bool FileExists(const std::string& path) override { return QFileInfo(QString::fromStdString(path)).isFile(); }

    // A stand-in that fails to start (its interpreter missing, say) gives
    // way to the ones after it, in the same order.
    bool StartProgram(const std::string& path) override
    {
        const QString program = QString::fromStdString(path);
        const std::vector<const StandIn*> order = StandInOrder();
        auto tool = std::find_if(order.begin(), order.end(), [&](const StandIn* standIn) {
            return QFileInfo(program).fileName() == QLatin1String(standIn->program);
        });
        if (tool == order.end())
            return vantrel::StartProgram(program, {});
        if (vantrel::StartProgram(program, (*tool)->arguments))
            return true;
        for (++tool; tool != order.end(); ++tool) {
            const QString next = Found(**tool);
            if (!next.isEmpty() && vantrel::StartProgram(next, (*tool)->arguments))
                return true;
        }
        return false;
    }
};

} // namespace

std::unique_ptr<SystemInfoPlatform> MakeSystemInfoPlatform() { return std::make_unique<PosixSystemInfo>(); }

} // namespace vantrel
