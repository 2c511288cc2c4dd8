#pragma once

#include "ui/services/child_window.h"

#include <functional>

class QLabel;
class QPushButton;

namespace vantrel {

class Link;
class InputHandlers;

// The About box: title, version, the publisher, a notice, the home page and
// the way to the system information tool. While it is open the welcome
// screen is not.
class frmAbout : public ChildWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmAbout";
    static constexpr const char* Disclaimer =
        "This game may be copied and given away freely, as long as it is not sold. "
        "It comes as it is, with no warranty of any kind.";

    struct Actions {
        std::function<void()> closeWelcome;
        std::function<void()> openWelcome;
        std::function<void()> startSysInfo;
    };

    frmAbout(InputHandlers& input, Actions actions, QWidget* parent = nullptr);

    void Form_Load() override;
    QAccessible::Role FrameRole() const override { return QAccessible::Dialog; }
    bool OpensMaximized() const override { return false; }
    Qt::WindowFlags FrameFlags() const override;
    QSize FixedInsideSize() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreatePicture();
    void CreateLabels();
    void CreateSeparator();
    void CreateDisclaimer();
    void CreateButtons();
    void cmdOK_Click();

    InputHandlers& input_;
    Actions actions_;
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* disclaimer_ = nullptr;
    Link* link_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* sysInfo_ = nullptr;
};

} // namespace vantrel
