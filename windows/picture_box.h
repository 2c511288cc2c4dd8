#pragma once

#include "clickable_label.h"

namespace vantrel {

// A framed box that shows a picture and reports clicks.
class PictureBox : public ClickableLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
};

} // namespace vantrel
