#include "cached_panel_style.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>
#include <QWidget>

#include <cmath>

namespace quil::ui {

namespace {

// A copy is pixel for pixel what drawing would give only on whole device pixels: at a
// whole scale, moved by whole pixels. Elsewhere (a scale of 1.5) the panel is drawn.
bool CopiesExactly(const QPainter* painter) {
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QTransform& t = painter->deviceTransform();
    return ratio == std::floor(ratio) && t.type() <= QTransform::TxTranslate &&
           t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

// The plain colour the widget stands on: its parent's background, when the parent fills
// it with one colour; an invalid colour otherwise.
QColor Ground(const QWidget* widget) {
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent || !parent->autoFillBackground()) {
        return {};
    }
    const QBrush& brush = parent->palette().brush(parent->backgroundRole());
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 255 ? brush.color()
                                                                             : QColor();
}

// What the Fusion panel of a line edit depends on: its size, state and colours, and the
// ground its rounded corners are blended with.
QString PanelKey(const QStyleOption* option, qreal ratio, const QString& styleName,
                 const QColor& ground) {
    const QPalette& p = option->palette;
    return QStringLiteral("quil-panel-%1-%2x%3-%4-%5-%6-%7-%8-%9-%10")
        .arg(styleName)
        .arg(option->rect.width())
        .arg(option->rect.height())
        .arg(ratio)
        .arg(static_cast<uint>(option->state))
        .arg(p.color(QPalette::Base).rgba())
        .arg(p.color(QPalette::Window).rgba())
        .arg(p.color(QPalette::Highlight).rgba())
        .arg(static_cast<int>(option->direction))
        .arg(ground.rgba());
}

} // namespace

void TCachedPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const QString styleName = baseStyle()->name();
    const QColor ground = Ground(widget);
    if (element != PE_PanelLineEdit || !frame || styleName != QLatin1String("fusion") ||
        option->rect.isEmpty() || !ground.isValid() || !CopiesExactly(painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString key =
        PanelKey(option, ratio, styleName, ground) + QString::number(frame->lineWidth);
    QPixmap panel;
    if (!QPixmapCache::find(key, &panel)) {
        panel = QPixmap(option->rect.size() * ratio);
        panel.setDevicePixelRatio(ratio);
        // Drawn on the same ground, the copy has the very pixels that drawing would give.
        panel.fill(ground);
        QPainter p(&panel);
        QStyleOptionFrame at(*frame);
        at.rect.moveTo(0, 0);
        QProxyStyle::drawPrimitive(element, &at, &p, widget);
        p.end();
        QPixmapCache::insert(key, panel);
    }
    painter->drawPixmap(option->rect.topLeft(), panel);
}

} // namespace quil::ui
