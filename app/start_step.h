#pragma once

#include <QString>

namespace vantrel {

// A step of the start that waits on another program: the window system, as
// the application object is made, and the session bus, as the
// accessibility bridge connects. Qt waits for the first answer of each
// without a limit, and where the window system cannot be started it ends
// the process (a fatal message: an abort and a core) with the advice to
// reinstall. While a step lives:
// - a fatal message from Qt ends the program with status 1, saying failed
//   instead of Qt's words (where failed is empty, Qt's handling stays);
// - where the step has not ended within seconds, the program says silent
//   and ends with status 1.
// Both are said on the error stream, which is never waited for. Steps come
// one after another, never one inside another. On Windows,
// where the window system is the system's own, a step changes nothing.
class StartStep {
public:
    StartStep(const QString& failed, const QString& silent, unsigned seconds);
    ~StartStep();
    StartStep(const StartStep&) = delete;
    StartStep& operator=(const StartStep&) = delete;
};

} // namespace vantrel
