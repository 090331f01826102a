// A small horizontal bar chart with its numbers on the bars: the review's mistakes by
// tense and by kind of finding.
#pragma once

#include "review.h"

#include <QString>
#include <QWidget>

#include <vector>

class TBarChart : public QWidget {
    Q_OBJECT
public:
    explicit TBarChart(QWidget* parent = nullptr);

    // The bars, top to bottom; none shows the empty text instead.
    void SetCounts(const std::vector<quil::TCount>& counts);
    void SetEmptyText(const QString& text);

    // The most bars a chart shows (every kind of finding, "no finding" and "skipped"), each
    // a line of the font high.
    static constexpr int MaxBars = 13;
    int BarHeight() const;
    // The height that holds this many bars.
    int HeightFor(int bars) const { return bars * BarHeight(); }
    // The width of the label column, and the rectangle of bar i's label and number.
    int LabelWidth() const;
    QRect LabelRect(int i) const;
    QRect BarRect(int i) const;

    const std::vector<quil::TCount>& Counts() const { return counts_; }

    // What a screen reader reads line by line: a text a bar ("indicative imperfect:
    // 1 mistake"), or the empty text alone.
    int BarCount() const;
    QString BarText(int i) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void Describe();
    std::vector<quil::TCount> counts_;
    QString empty_;
};
