#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

class QAccessibleInterface;
class QLabel;

namespace vantrel {

// The etched groove drawn across a window to part it (the About box's): a
// white line two pixels high with a grey one over its top, the grey one
// reaching a little further left. One separator to a screen reader.
class EtchedLine : public QWidget {
    Q_OBJECT
public:
    // The lines' left ends, their common top and their right end.
    EtchedLine(QWidget* parent, int whiteLeft, int greyLeft, int top, int right);

    static QAccessibleInterface* MakeAccessible(QObject* object);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int whiteFrom_ = 0;
    int greyFrom_ = 0;
};

// A label placed at its designed spot; captions wrap inside the box.
QLabel* PlaceLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

// A text of a dialog (the About box's, the help page's, a message's), which
// a screen reader reads with the dialog as it opens: a paragraph to it, not
// a label of its own, so that it is not read out a second time beside the
// dialog's description, which these texts make.
class Paragraph : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    static QAccessibleInterface* MakeAccessible(QObject* object);
};

// A paragraph placed at its designed spot, as PlaceLabel places a label.
Paragraph* PlaceParagraph(QWidget* parent, const QString& name, const QString& caption, QRect geometry);

// The texts of the paragraphs under widget that can be seen, in the order
// they were made, which is the order they are read in.
QString ParagraphTexts(const QWidget* widget);

} // namespace vantrel
