#include "ui/program_style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace vantrel {

namespace {

bool IsTitleBarIcon(QStyle::StandardPixmap icon)
{
    switch (icon) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_TitleBarShadeButton:
    case QStyle::SP_TitleBarUnshadeButton:
    case QStyle::SP_TitleBarContextHelpButton:
        return true;
    default:
        return false;
    }
}

// Qt draws a focus frame only in a window where the focus has moved by Tab
// or a shortcut, so a board opened from the menu bar by the keyboard showed
// no sign of its focused Start button, and a button outside a dialog took
// Space alone.
class KeyboardCues : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            keyboard_ = true;
            if (widget)
                ShowFocus(widget->window());
            if (event->type() == QEvent::KeyPress && PressButton(widget, static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::MouseButtonPress:
            keyboard_ = false;
            break;
        case QEvent::Show:
            if (keyboard_ && widget && widget->isWindow())
                ShowFocus(widget);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void ShowFocus(QWidget* window)
    {
        if (window->testAttribute(Qt::WA_KeyboardFocusChange))
            return;
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget* focus = window->focusWidget())
            focus->update();
    }

    // A dialog's buttons take Return and Enter themselves, for the focused
    // or the default one.
    static bool PressButton(QWidget* widget, const QKeyEvent* key)
    {
        auto* button = qobject_cast<QPushButton*>(widget);
        if (!button || button->autoDefault() || button->isDefault() || !button->isEnabled())
            return false;
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        button->click();
        return true;
    }

    bool keyboard_ = false;
};

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // Only icons asked for without a style option: one with an option may
    // depend on its palette or state.
    if (option || !IsTitleBarIcon(icon))
        return QProxyStyle::standardIcon(icon, option, widget);
    auto kept = titleBarIcons_.constFind(int(icon));
    if (kept == titleBarIcons_.constEnd())
        kept = titleBarIcons_.insert(int(icon), QProxyStyle::standardIcon(icon, nullptr, widget));
    return *kept;
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && item && widget && widget->hasFocus() && (item->state & State_Selected)) {
        QStyleOptionMenuItem shown(*item);
        shown.state |= State_Sunken;
        QProxyStyle::drawControl(element, &shown, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UseProgramStyle()
{
    // A base of its own, made like the style in use (the platform's, or the
    // one the player asked for): the proxy owns its base, and the
    // application deletes the style it replaces.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QApplication::style()->name())));
    static const bool watching = [] {
        QCoreApplication* application = QCoreApplication::instance();
        application->installEventFilter(new KeyboardCues(application));
        return true;
    }();
    (void)watching;
}

} // namespace vantrel
