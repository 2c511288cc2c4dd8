#include "info/open_link.h"

#include "ui/basics/colours.h"
#include "ui/controls/link.h"
#include "ui/services/input_handlers.h"

#include <QUrl>

namespace vantrel {

bool IsWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

void ShowAsLink(Link* link, const QString& address, LinkGround ground)
{
    link->SetAddress(address);
    SetTextColour(link, QColor(0, 0, 255));
    // The background of a window title's text; Qt calls that colour
    // HighlightedText, white in the usual schemes.
    if (ground == LinkGround::TitleText)
        FillSystemBackground(link, QPalette::HighlightedText);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    link->adjustSize();
}

Link* PlaceLink(QWidget* parent, const QRect& geometry, InputHandlers& input)
{
    auto* link = new Link(parent);
    link->setObjectName(QStringLiteral("lblLink"));
    link->setGeometry(geometry);
    QObject::connect(link, &QAbstractButton::clicked, link, input.Guard([link] { OpenLink(link->Address()); }));
    return link;
}

} // namespace vantrel
