// A small column chart of the answers on each of the last days, today on the right; a
// screen reader gets the numbers in words (PerDayText).
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class TDayChart : public QWidget {
    Q_OBJECT
public:
    explicit TDayChart(QWidget* parent = nullptr);

    // The answers of each day, the oldest first.
    void SetDays(const std::vector<int>& perDay);
    const std::vector<int>& Days() const { return days_; }

    // The rectangle of day i's column at its full height, and of its bar.
    QRect ColumnRect(int i) const;
    QRect BarRect(int i) const;
    // The room under the columns for "30 days ago" and "today".
    int LabelHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<int> days_;
};
