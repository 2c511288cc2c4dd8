#pragma once

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>

#include <optional>

class QWidget;

namespace vantrel {

// An icon of the base style, made the first time it is drawn or looked at.
// Qt's widgets ask for some of theirs as they are made, long before they
// show them if ever (the menu bar its extension button's, a child window
// its system menu's), and Qt's own icons read their pictures through the
// image plugins: made at once, they would load Qt's lists of those plugins
// before the first window is drawn. Asked for later, it is asked for as it
// was: the same icon of the same style, for the widget if it is still there.
class IconWhenDrawn : public QIconEngine {
public:
    IconWhenDrawn(const QStyle* base, QStyle::StandardPixmap which, const QWidget* widget)
        : base_(base), which_(which), widget_(widget)
    {
    }

    QIconEngine* clone() const override { return new IconWhenDrawn(*this); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    // At a device pixel ratio of 1, QIcon::pixmap asks its engine for a
    // pixmap of the size it was asked for.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Made().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Since Qt 6.8 QIcon::pixmap hands its engine the size it was asked
        // for, in device independent pixels, at every ratio.
        return Made().pixmap(size, scale, mode, state);
#else
        // Before, only above a ratio of 1, and the size in device pixels:
        // the size it was asked for times the ratio, which the division
        // gives back exactly.
        if (scale > 1.0)
            return Made().pixmap(size / scale, scale, mode, state);
        return pixmap(size, mode, state);
#endif
    }

    // Above a device pixel ratio of 1 QIcon::actualSize asks its engine in
    // device pixels, and would ask the made icon's so once more: there the
    // answer is the size of the pixmap the made icon gives, which is what
    // its engine says once it has read its picture.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (qGuiApp->devicePixelRatio() > 1.0)
            return pixmap(size, mode, state).size();
        return Made().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Made().availableSizes(mode, state);
    }

    QString iconName() override { return Made().name(); }

    bool isNull() override { return Made().isNull(); }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        Made().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Made().addFile(fileName, size, mode, state);
    }

private:
    QIcon& Made()
    {
        if (!made_) {
            // A style replaced by another is deleted: an icon first drawn
            // after that is the style in use's.
            const QStyle* style = base_ ? base_.data() : QApplication::style();
            made_ = style->standardIcon(which_, nullptr, widget_);
        }
        return *made_;
    }

    QPointer<const QStyle> base_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    std::optional<QIcon> made_;
};

} // namespace vantrel
