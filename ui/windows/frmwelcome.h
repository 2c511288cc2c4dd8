#pragma once

#include "ui/services/child_window.h"

namespace vantrel {

// The welcome screen the program opens with: title, version, copyright and
// publisher on light cyan. It has no close or minimize box.
class frmWelcome : public ChildWindow {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmWelcome";

    explicit frmWelcome(QWidget* parent = nullptr);

    Qt::WindowFlags FrameFlags() const override;

private:
    void CreateLabels();
};

} // namespace vantrel
