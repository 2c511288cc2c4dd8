#pragma once

#include <QWidget>

class QAccessibleInterface;
class QDialog;
class QStyleOptionTitleBar;

namespace vantrel {

// The title bar a dialog draws itself, as the window system's would offer
// more than a close box (Qt's own decoration under Wayland, and openbox,
// offer minimize and maximize whatever a dialog asks): drawn by the style as
// it draws a child window's, with the dialog's title and its close box
// alone. A click on the close box closes the dialog; a drag on the bar
// moves it, as the window system moves a window by its title bar. A screen
// reader sees a title bar named by the title, whose one action closes the
// dialog.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(QDialog* dialog);

    static constexpr const char* CloseAction = "close";
    static QAccessibleInterface* MakeAccessible(QObject* object);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStyleOptionTitleBar Option() const;
    bool OnCloseBox(const QPoint& at) const;

    QDialog* dialog_;
    bool pressed_ = false;
};

} // namespace vantrel
