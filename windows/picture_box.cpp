#include "picture_box.h"

namespace vantrel {

PictureBox::PictureBox(QWidget* parent) : ClickableLabel(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
}

} // namespace vantrel
