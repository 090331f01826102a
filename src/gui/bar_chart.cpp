#include "bar_chart.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int Gap = 6;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TBarChart::TBarChart(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    Describe();
}

void TBarChart::SetCounts(const std::vector<quil::TCount>& counts) {
    counts_ = counts;
    if (counts_.size() > MaxBars) {
        counts_.resize(MaxBars);
    }
    Describe();
    update();
}

void TBarChart::SetEmptyText(const QString& text) {
    empty_ = text;
    Describe();
    update();
}

// A screen reader gets the numbers that the bars draw.
void TBarChart::Describe() {
    QStringList parts;
    for (const quil::TCount& c : counts_) {
        parts << QString("%1: %2").arg(Q(c.Label)).arg(c.Count);
    }
    setAccessibleDescription(parts.isEmpty() ? empty_ : parts.join(", "));
}

int TBarChart::BarHeight() const {
    return fontMetrics().height() + 4;
}

int TBarChart::LabelWidth() const {
    int widest = 0;
    for (const quil::TCount& c : counts_) {
        widest = std::max(widest, fontMetrics().horizontalAdvance(Q(c.Label)));
    }
    // The bars keep at least half the width.
    return std::min(widest + Gap, width() / 2);
}

QRect TBarChart::LabelRect(int i) const {
    return QRect(0, i * BarHeight(), LabelWidth() - Gap, BarHeight());
}

QRect TBarChart::BarRect(int i) const {
    int most = 1;
    for (const quil::TCount& c : counts_) {
        most = std::max(most, c.Count);
    }
    const int room = width() - LabelWidth();
    const int length = std::max(1, room * counts_[static_cast<std::size_t>(i)].Count / most);
    const int h = BarHeight();
    return QRect(LabelWidth(), i * h + 1, length, h - 2);
}

void TBarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    if (counts_.empty()) {
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, empty_);
        return;
    }
    for (int i = 0; i < static_cast<int>(counts_.size()); ++i) {
        const quil::TCount& c = counts_[static_cast<std::size_t>(i)];
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(LabelRect(i), Qt::AlignRight | Qt::AlignVCenter, Q(c.Label));
        const QRect bar = BarRect(i);
        p.fillRect(bar, pal.color(QPalette::Highlight));
        // The number inside the bar when it fits there, else just behind it.
        const QString number = QString::number(c.Count);
        const int w = fontMetrics().horizontalAdvance(number) + 2 * Gap;
        if (w <= bar.width()) {
            p.setPen(pal.color(QPalette::HighlightedText));
            p.drawText(bar.adjusted(0, 0, -Gap, 0), Qt::AlignRight | Qt::AlignVCenter, number);
        } else {
            p.setPen(pal.color(QPalette::WindowText));
            p.drawText(QRect(bar.right() + Gap, bar.top(), w, bar.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, number);
        }
    }
}
