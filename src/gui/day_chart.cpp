/*
 * Draws one column per day from a list of counts, the oldest on the left, scaled so that the
 * largest count fills the height. SetDays takes a copy of the counts, renews the spoken
 * description and asks for a repaint. The painting gets its geometry from ColumnRect, which splits
 * the width among the days, and from BarRect, which cuts a column down to its day's share.
 */
#include "day_chart.h"

#include "progress.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int Gap = 2;

QString FirstLabel(int days) {
    return QString("%1 days ago").arg(days - 1);
}

} // namespace

TDayChart::TDayChart(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    SetDays({});
}

void TDayChart::SetDays(const std::vector<int>& perDay) {
    days_ = perDay;
    setAccessibleDescription(QString::fromStdString(quil::PerDayText(days_)));
    update();
}

int TDayChart::LabelHeight() const {
    return fontMetrics().height() + Gap;
}

QSize TDayChart::sizeHint() const {
    return {std::max(30 * 9, fontMetrics().horizontalAdvance(FirstLabel(30) + "   today")),
            7 * fontMetrics().height()};
}

QSize TDayChart::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(FirstLabel(30) + "  today"),
            5 * fontMetrics().height()};
}

QRect TDayChart::ColumnRect(int i) const {
    const int n = std::max<int>(1, static_cast<int>(days_.size()));
    // The top keeps a line for the most answers of a day, the bottom for the labels.
    const int top = fontMetrics().height();
    const int height = std::max(1, this->height() - top - LabelHeight());
    // Both edges come from the same division, so neighbours meet and the leftover pixels are
    // spread: 100 pixels for 30 days give edges at 0, 3, 6, 10 and so on.
    const int left = width() * i / n;
    const int right = width() * (i + 1) / n;
    return QRect(left, top, std::max(1, right - left - Gap), height);
}

QRect TDayChart::BarRect(int i) const {
    int most = 1;
    for (int d : days_) {
        most = std::max(most, d);
    }
    const QRect column = ColumnRect(i);
    // i must be a valid day, as days_ is read without a check. In a column 100 high with a most of
    // 80, a count of 40 gives 50 pixels; a count of 1 gives 1, raised to 2.
    const int count = days_[static_cast<std::size_t>(i)];
    // A day with answers always shows, however few.
    const int h = count == 0 ? 0 : std::max(2, column.height() * count / most);
    return QRect(column.left(), column.bottom() - h + 1, column.width(), h);
}

void TDayChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const int n = static_cast<int>(days_.size());
    const QRect labels(0, height() - LabelHeight() + Gap, width(), LabelHeight() - Gap);
    p.setPen(pal.color(QPalette::WindowText));
    // Leaves before max_element, whose result cannot be dereferenced for an empty list.
    if (n == 0) {
        return;
    }
    // The base line, so that days without answers still read as days.
    const QRect first = ColumnRect(0);
    p.drawLine(0, first.bottom() + 1, width() - 1, first.bottom() + 1);
    for (int i = 0; i < n; ++i) {
        const QRect bar = BarRect(i);
        if (bar.height() > 0) {
            p.fillRect(bar, pal.color(QPalette::Highlight));
        }
    }
    const int most = *std::max_element(days_.begin(), days_.end());
    if (most > 0) {
        p.drawText(QRect(0, 0, width(), fontMetrics().height()), Qt::AlignLeft | Qt::AlignTop,
                   QString("most in a day: %1").arg(most));
    }
    p.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, FirstLabel(n));
    p.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, "today");
}
