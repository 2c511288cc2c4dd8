/*
 * Builds the plain pieces of a window: a groove drawn by hand, and labels and paragraphs that
 * share one template for their set-up. A paragraph's text reaches a screen reader in two ways: as
 * the name its own accessible interface gives, and through ParagraphTexts, which joins the texts
 * on view. The MakeAccessible functions cast unchecked, so the caller must pass the kind of object
 * each expects.
 */
#include "ui/controls/labels.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace vantrel {

EtchedLine::EtchedLine(QWidget* parent, int whiteLeft, int greyLeft, int top, int right) : QWidget(parent)
{
    // The widget spans both lines, and the offsets count from its own left edge: with whiteLeft
    // 10, greyLeft 8 and right 100 it lies at 8, 92 wide, with white from 2 and grey from 0.
    const int left = std::min(whiteLeft, greyLeft);
    setGeometry(left, top, right - left, 2);
    whiteFrom_ = whiteLeft - left;
    greyFrom_ = greyLeft - left;
}

void EtchedLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(whiteFrom_, 0, width() - whiteFrom_, 2), Qt::white);
    // Drawn second, as it has to cover the upper of the two white rows.
    painter.fillRect(QRect(greyFrom_, 0, width() - greyFrom_, 1), QColor(0x80, 0x80, 0x80));
}

QAccessibleInterface* EtchedLine::MakeAccessible(QObject* object)
{
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
}

namespace {

template <class Label> Label* Place(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    auto* label = new Label(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

class AccessibleParagraph : public QAccessibleWidget {
public:
    explicit AccessibleParagraph(Paragraph* paragraph) : QAccessibleWidget(paragraph, QAccessible::Paragraph) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    return Place<QLabel>(parent, name, caption, geometry);
}

Paragraph* PlaceParagraph(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    return Place<Paragraph>(parent, name, caption, geometry);
}

QAccessibleInterface* Paragraph::MakeAccessible(QObject* object)
{
    return new AccessibleParagraph(static_cast<Paragraph*>(object));
}

QString ParagraphTexts(const QWidget* widget)
{
    // A paragraph is visible only once its window is shown, so a call before that gives an empty
    // string.
    QStringList texts;
    for (const Paragraph* paragraph : widget->findChildren<Paragraph*>())
        if (paragraph->isVisible() && !paragraph->text().trimmed().isEmpty())
            texts << paragraph->text();
    return texts.join(QLatin1Char('\n'));
}

} // namespace vantrel
