// A one-line label for a text that may run longer than the label: the finding under the
// verdict. A text too wide for the label's font is drawn in a smaller one, down to
// LeastScale of it; a text wider still is cut with "…" and shown whole as the tooltip.
#pragma once

#include <QFont>
#include <QLabel>

class TFitLabel : public QLabel {
    Q_OBJECT
public:
    explicit TFitLabel(QWidget* parent = nullptr);

    static constexpr double LeastScale = 0.75;

    // The font the current text is drawn in, and whether even that cuts it.
    QFont FittedFont() const;
    bool Cut() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;
};
