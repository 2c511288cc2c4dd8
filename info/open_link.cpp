#include "info/open_link.h"

#include "ui/colours.h"
#include "ui/input_handlers.h"
#include "ui/link_label.h"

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
    SetTextColour(label, QColor(0, 0, 255));
    // The background of a window title's text; Qt calls that colour
    // HighlightedText, white in the usual schemes.
    if (ground == LinkGround::TitleText)
        FillSystemBackground(label, QPalette::HighlightedText);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    label->adjustSize();
}

LinkLabel* PlaceLink(QWidget* parent, const QRect& geometry, InputHandlers& input)
{
    auto* link = new LinkLabel(parent);
    link->setObjectName(QStringLiteral("lblLink"));
    link->setGeometry(geometry);
    QObject::connect(link, &LinkLabel::Clicked, link, input.Guard([link] { OpenLink(link->text()); }));
    return link;
}

} // namespace vantrel
