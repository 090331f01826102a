#include "design.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <cmath>

namespace quil::ui {

int Dp(int designPixels) {
    return static_cast<int>(std::lround(designPixels * 96.0 / 120.0));
}

void ScaleFromDesign(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QWidget* parent = w->parentWidget();
        if (w->isWindow() || !parent || parent->layout()) {
            continue; // placed by a layout (a main window's central widget, its menu bar)
        }
        const QRect g = w->geometry();
        w->setGeometry(Dp(g.x()), Dp(g.y()), Dp(g.width()), Dp(g.height()));
    }
    window->resize(Dp(window->width()), Dp(window->height()));
}

void SetPixelFont(QWidget* w, int designPixels) {
    QFont f = w->font();
    f.setPixelSize(Dp(designPixels));
    w->setFont(f);
}

void SetPixelFont(QWidget* w, int designPixels, bool bold) {
    QFont f = w->font();
    f.setPixelSize(Dp(designPixels));
    f.setBold(bold);
    w->setFont(f);
}

QFont SystemFont(bool bold) {
    QFont f = QApplication::font();
    if (f.pixelSize() > 0) {
        f.setPixelSize(f.pixelSize());
    } else {
        f.setPointSizeF(f.pointSizeF());
    }
    f.setBold(bold);
    return f;
}

} // namespace quil::ui
