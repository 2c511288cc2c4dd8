#include "app/start_step.h"

#include "files/utf8.h"

#include "app/standard_streams.h"

#include <unistd.h>

#include <QtGlobal>

#include <signal.h>
#include <string>

namespace vantrel {
namespace {

// What the step says, made before it begins: the signal handler only writes
// it.
std::string failedWords;
std::string silentWords;
QtMessageHandler handlerBefore = nullptr;
struct sigaction alarmBefore = {};

std::string Words(const QString& text)
{
    return text.isEmpty() ? std::string() : ShownText(text.toStdString(), LineBreaks::Kept) + '\n';
}

[[noreturn]] void EndWith(const std::string& words)
{
    WriteToErrorStream(words.data(), words.size());
    // Inside Qt's constructor nothing can be unwound or torn down safely:
    // the process ends here, as it would have at Qt's abort.
    _exit(1);
}

void HandleWithinStep(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && !failedWords.empty())
        EndWith(failedWords);
    handlerBefore(type, context, message);
}

void OnAlarm(int) { EndWith(silentWords); }

} // namespace

StartStep::StartStep(const QString& failed, const QString& silent, unsigned seconds)
{
    failedWords = Words(failed);
    silentWords = Words(silent);
    handlerBefore = qInstallMessageHandler(HandleWithinStep);
    struct sigaction onAlarm = {};
    onAlarm.sa_handler = OnAlarm;
    ::sigaction(SIGALRM, &onAlarm, &alarmBefore);
    ::alarm(seconds);
}

StartStep::~StartStep()
{
    ::alarm(0);
    ::sigaction(SIGALRM, &alarmBefore, nullptr);
    qInstallMessageHandler(handlerBefore);
}

} // namespace vantrel
