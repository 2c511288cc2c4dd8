#pragma once

#include <QHash>
#include <QProxyStyle>

namespace vantrel {

// The platform's style, with the title bar icons it hands out kept. Qt's
// Fusion style makes the icons of a child window's system menu anew from
// their pictures for every child window; each new icon has a new cache key,
// so Qt's pixmap cache never finds the ones drawn before and fills up to
// its limit over a long session of opening and closing the board. Handing
// out the same icons each time lets the cache find them.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ProgramStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

private:
    mutable QHash<int, QIcon> titleBarIcons_;
};

// Makes ProgramStyle over the platform's style the application's style.
void UseProgramStyle();

} // namespace vantrel
