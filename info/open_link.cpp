#include "info/open_link.h"

#include "ui/clickable_label.h"
#include "ui/fatal_errors.h"

#include <QLabel>
#include <QUrl>

namespace vantrel {

bool IsWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void ShowAsLink(QLabel* label, const QString& address, LinkGround ground)
{
    label->setWordWrap(false);
    label->setText(address);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    if (ground == LinkGround::TitleText) {
        // The background of a window title's text; Qt calls that colour
        // HighlightedText, white in the usual schemes.
        palette.setColor(QPalette::Window, palette.color(QPalette::HighlightedText));
    }
    label->setPalette(palette);
    label->setAutoFillBackground(ground == LinkGround::TitleText);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->adjustSize();
}

ClickableLabel* PlaceLink(QWidget* parent, const QRect& geometry, FatalErrors& fatal)
{
    auto* link = new ClickableLabel(parent);
    link->setObjectName(QStringLiteral("lblLink"));
    link->setGeometry(geometry);
    QObject::connect(link, &ClickableLabel::Clicked, link, fatal.Guard([link] { OpenLink(link->text()); }));
    return link;
}

} // namespace vantrel
