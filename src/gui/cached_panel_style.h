// The application's style, but the panel of a line edit drawn once per look and then copied:
// the table's 50 cells all have the same panel, and drawing its rounded, antialiased frame
// anew for each cell took most of a refill. Copied only where the copy is the very pixels
// drawing would give (Fusion, a whole scale, a parent of one plain colour); drawn elsewhere.
#pragma once

#include <QProxyStyle>

namespace quil::ui {

class TCachedPanelStyle : public QProxyStyle {
public:
    TCachedPanelStyle() = default; // the application's style, whichever it is at the time

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace quil::ui
