#include "fit_label.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <cmath>

namespace {

// Measured as the painting cuts it: elidedText is stricter than horizontalAdvance by a
// pixel or two.
bool Fits(const QFont& f, const QString& text, int room) {
    return QFontMetrics(f).elidedText(text, Qt::ElideRight, room) == text;
}

} // namespace

TFitLabel::TFitLabel(QWidget* parent) : QLabel(parent) {}

QFont TFitLabel::FittedFont() const {
    QFont f = font();
    const int room = contentsRect().width();
    const QString t = text();
    // The windows give their fonts in pixels; step down a pixel at a time.
    const int size = f.pixelSize();
    if (size <= 0) {
        return f;
    }
    const int least = static_cast<int>(std::ceil(size * LeastScale));
    for (int s = size; s >= least; --s) {
        f.setPixelSize(s);
        if (Fits(f, t, room)) {
            return f;
        }
    }
    return f;
}

bool TFitLabel::Cut() const {
    return !Fits(FittedFont(), text(), contentsRect().width());
}

void TFitLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont f = FittedFont();
    p.setFont(f);
    const QRect r = contentsRect();
    const QString shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, static_cast<int>(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shown, foregroundRole());
}

bool TFitLabel::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && Cut()) {
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(e);
}
