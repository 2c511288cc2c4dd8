#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace vantrel {

class KeyboardCues;
class PressRule;

// Everything the program installs for the whole process, in one place:
// made by main() once the application exists, and by every widget test, and
// removed again when it goes.
//   - the program's style, ProgramStyle over the platform's (or the one the
//     player asked for);
//   - KeyboardCues, the application's event filter that shows focus frames
//     once a key is pressed;
//   - PressRule, the application's event filter by which one press is one
//     action on every button: a burst of presses, or an access key held
//     down, presses it once;
//   - what screen readers see of the program's own controls and windows
//     (their accessible interfaces, each class's MakeAccessible, made by
//     one factory);
//   - the designed fonts' stand-ins: where a design face is not installed,
//     or only as a bitmap face of a few sizes, the face with its widths
//     (Liberation Sans and Serif) is drawn.
// A test that needs the process without one of them says which, by Parts.
class ProgramSetup {
public:
    struct Parts {
        bool style = true;
        bool keyboardCues = true;
        bool pressRule = true;
        bool accessibility = true;
        bool fontStandIns = true;
    };

    ProgramSetup() : ProgramSetup(Parts{}) {}
    explicit ProgramSetup(Parts parts);
    ~ProgramSetup();
    ProgramSetup(const ProgramSetup&) = delete;
    ProgramSetup& operator=(const ProgramSetup&) = delete;

private:
    Parts parts_;
    QString styleBefore_;
    std::unique_ptr<KeyboardCues> cues_;
    std::unique_ptr<PressRule> presses_;
    // Each designed family with the stand-ins it had before.
    std::vector<std::pair<QString, QStringList>> substitutesBefore_;
};

} // namespace vantrel
