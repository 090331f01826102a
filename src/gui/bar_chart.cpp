/*
 * Draws counts as labelled horizontal bars and offers the same rows to a screen reader as children
 * of the chart's accessible interface. SetCounts() and SetEmptyText() store their data, then
 * Describe() rewrites the accessible description and has that interface replace its bars, and
 * update() asks for a repaint. BarCount() and BarText() define the rows the screen reader gets,
 * while painting reads the counts directly. Positions are worked out on each call from the font
 * and the widget's width, so no stored layout can go stale after a resize.
 */
#include "bar_chart.h"

#include "spoken.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPointer>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int Gap = 6;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A screen reader reads the chart as what it draws, a line a bar: each bar is a text of
// its own, "indicative imperfect: 1 mistake", where the bar is, so that a review of the
// screen reads them in order.
class TBarAccessible : public QAccessibleInterface {
public:
    TBarAccessible(TBarChart* chart, int index) : chart_(chart), index_(index) {}
    bool isValid() const override { return chart_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return chart_ ? chart_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(chart_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && chart_ ? chart_->BarText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The whole row in screen coordinates, not just the painted bar, so that the label and number
    // lie inside it too. With rows 20 high, index 2 covers y 40 to 59 of the chart before the
    // shift to the screen.
    QRect rect() const override {
        if (!chart_) {
            return {};
        }
        const QRect row(0, index_ * chart_->BarHeight(), chart_->width(), chart_->BarHeight());
        return row.translated(chart_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !chart_ || !chart_->isVisible();
        return s;
    }

private:
    // Turns null by itself when the chart is destroyed, which this object can outlive.
    QPointer<TBarChart> chart_;
    int index_;
};

// The chart's own interface. It keeps only the ids of its bars; Qt's accessibility cache owns the
// bar objects, and child() looks them up by id.
class TBarChartAccessible : public QAccessibleWidget {
public:
    explicit TBarChartAccessible(TBarChart* chart) : QAccessibleWidget(chart, QAccessible::Chart) {
        MakeBars();
    }
    // The bars stay registered when the chart goes (invalid from then on): the cache
    // deletes them itself at the end, and deleting them while it deletes the chart's
    // interface would pull entries from under it.

    int childCount() const override { return static_cast<int>(bars_.size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount()
                   ? QAccessible::accessibleInterface(bars_[static_cast<std::size_t>(index)])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) {
                return i;
            }
        }
        return -1;
    }
    // Takes screen coordinates, as rect() of the bars gives them; a point beside or below the rows
    // finds no child.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y)) {
                return child(i);
            }
        }
        return nullptr;
    }

    // New bars: the old ones go, the screen reader told of each.
    void Refresh() {
        DropBars();
        MakeBars();
        // Told only once every new bar is in the list, so that a screen reader that asks back at
        // the first event finds the full set of children.
        for (QAccessible::Id id : bars_) {
            QAccessibleEvent e(QAccessible::accessibleInterface(id), QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&e);
        }
    }

private:
    TBarChart* Chart() const { return static_cast<TBarChart*>(widget()); }
    void MakeBars() {
        for (int i = 0; i < Chart()->BarCount(); ++i) {
            // Registering hands the bar over to Qt's cache, so it must be removed through its id
            // and never deleted directly.
            bars_.push_back(
                QAccessible::registerAccessibleInterface(new TBarAccessible(Chart(), i)));
        }
    }
    void DropBars() {
        for (QAccessible::Id id : bars_) {
            // The event goes out first because it needs the interface still alive; the next call
            // but one deletes it.
            QAccessibleEvent e(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&e);
            QAccessible::deleteAccessibleInterface(id);
        }
        bars_.clear();
    }
    std::vector<QAccessible::Id> bars_;
};

QAccessibleInterface* ChartFactory(const QString& className, QObject* object) {
    // The name is compared with the one in the meta-object, so renaming the class means changing
    // this string too. Returning nullptr for other classes leaves them to the other factories.
    if (className == QLatin1String("TBarChart")) {
        return new TBarChartAccessible(static_cast<TBarChart*>(object));
    }
    return nullptr;
}

} // namespace

TBarChart::TBarChart(QWidget* parent) : QWidget(parent) {
    // A static initializer runs once per process, so the factory is installed once however many
    // charts are made.
    static const bool installed = [] {
        QAccessible::installFactory(&ChartFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::NoFocus);
    // Must follow the installation of the factory: this asks for the chart's interface, and
    // without the factory Qt could not answer with a TBarChartAccessible.
    Describe();
}

int TBarChart::BarCount() const {
    // The empty text stands where the first bar would.
    return counts_.empty() ? (empty_.isEmpty() ? 0 : 1) : static_cast<int>(counts_.size());
}

// Gives an empty string for an index out of range, so a bar that asks with an old index does no
// harm to the list access.
QString TBarChart::BarText(int i) const {
    if (counts_.empty()) {
        return i == 0 ? empty_ : QString();
    }
    return i >= 0 && i < static_cast<int>(counts_.size())
               ? Q(quil::MistakeCountText(counts_[static_cast<std::size_t>(i)]))
               : QString();
}

void TBarChart::SetCounts(const std::vector<quil::TCount>& counts) {
    counts_ = counts;
    // The tail is cut, so the caller's order decides what stays: of 15 counts the first 13 are
    // shown.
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

// A screen reader gets the numbers that the bars draw: as the chart's description, and
// as a text for each bar.
void TBarChart::Describe() {
    QStringList parts;
    for (int i = 0; i < BarCount(); ++i) {
        parts << BarText(i);
    }
    setAccessibleDescription(parts.join(", "));
    // The query creates the interface if there is none yet. The cast gives nullptr for no
    // interface or one of another type, and then only the description is updated. The counts must
    // be stored by now, since Refresh() asks BarCount() how many bars to make.
    if (auto* iface =
            dynamic_cast<TBarChartAccessible*>(QAccessible::queryAccessibleInterface(this))) {
        iface->Refresh();
    }
}

int TBarChart::BarHeight() const {
    // A font 16 high gives rows of 20, of which BarRect() fills 18, leaving a pixel free above and
    // below.
    return fontMetrics().height() + 4;
}

// The widest label plus the gap, up to half the chart. In a chart 300 wide, a widest label of 100
// gives 106, and one of 200 gives 150 instead of 206.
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

// Needs an i within the counts; it is not checked here, and the empty text has no bar.
QRect TBarChart::BarRect(int i) const {
    // Starting at 1 keeps the division below valid when every count is 0.
    int most = 1;
    for (const quil::TCount& c : counts_) {
        most = std::max(most, c.Count);
    }
    const int room = width() - LabelWidth();
    // The largest count fills the room and the others are in proportion. Multiplying first keeps
    // the integer division from losing the fraction: with room 200 and most 8, a count of 3 gives
    // 600 / 8 = 75. A count of 0 still gets a bar one pixel long.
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
        // The gap counts on both sides: a number 8 wide needs 20, so it goes inside a bar of 20
        // but behind one of 19.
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
