#include "design.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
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

int LineEditTextRoom(const QLineEdit* ed) {
    // As QLineEdit sets up the frame it paints.
    QStyleOptionFrame opt;
    opt.initFrom(ed);
    opt.rect = ed->contentsRect();
    opt.lineWidth =
        ed->hasFrame() ? ed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, ed) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (ed->isReadOnly()) {
        opt.state |= QStyle::State_ReadOnly;
    }
    const QRect contents = ed->style()->subElementRect(QStyle::SE_LineEditContents, &opt, ed);
    const QMargins margins = ed->textMargins();
    const int horizontalMargin = 2; // QLineEdit's own, on either side
    return contents.width() - margins.left() - margins.right() - 2 * horizontalMargin;
}

int LineEditWidthFor(const QLineEdit* ed, qreal textAdvance) {
    const int overhead = ed->width() - LineEditTextRoom(ed);
    return static_cast<int>(std::ceil(textAdvance)) + 1 + overhead;
}

QRect MovedInside(const QRect& r, const QRect& bounds) {
    QRect moved = r;
    if (moved.right() > bounds.right()) {
        moved.moveRight(bounds.right());
    }
    if (moved.bottom() > bounds.bottom()) {
        moved.moveBottom(bounds.bottom());
    }
    if (moved.left() < bounds.left()) {
        moved.moveLeft(bounds.left());
    }
    if (moved.top() < bounds.top()) {
        moved.moveTop(bounds.top());
    }
    return moved;
}

namespace {

// Fits the window into its screen. A window manager adds the frame only after the window
// is mapped, so the moves and resizes after a showing fit it again, until the frame is
// known (a few events at most; without a window manager there is none).
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget* window)
        : QObject(window), window_(window), designed_(window->size()) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != window_) {
            return false;
        }
        if (e->type() == QEvent::Show) {
            // A window manager places a window that moves while it is being mapped where
            // it likes, so a frame still unknown is awaited rather than guessed.
            movesToWatch_ = 10;
            if (window_->frameGeometry() != window_->geometry()) {
                Fit();
            }
        } else if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) &&
                   movesToWatch_ > 0) {
            --movesToWatch_;
            Fit();
        }
        return false;
    }

    void Fit() {
        const QScreen* screen = window_->screen();
        if (!screen) {
            return;
        }
        const QRect available = screen->availableGeometry();
        const QRect frame = window_->frameGeometry();
        const QRect client = window_->geometry();
        if (frame != client) {
            movesToWatch_ = 0; // the frame is known: this is the last fit of this showing
        }
        const QSize extra = frame.size() - client.size();
        const QSize room = available.size() - extra;
        if (designed_.width() > room.width() || designed_.height() > room.height()) {
            QSize smaller = designed_.boundedTo(room);
            // Room for the scroll bar that the cut side brings, where the other side has it
            // (and two pixels for the rounding of fractional scales).
            const auto* area = window_->findChild<QScrollArea*>("scrollArea");
            const int bar = area ? area->horizontalScrollBar()->sizeHint().height()
                                 : window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            if (smaller.width() < designed_.width() && smaller.height() == designed_.height()) {
                smaller.setHeight(std::min(designed_.height() + bar + 2, room.height()));
            } else if (smaller.height() < designed_.height() &&
                       smaller.width() == designed_.width()) {
                smaller.setWidth(std::min(designed_.width() + bar + 2, room.width()));
            }
            if (window_->size() != smaller) {
                if (window_->minimumSize() == window_->maximumSize()) {
                    window_->setFixedSize(smaller);
                } else {
                    window_->resize(smaller);
                }
            }
        }
        const QRect now = window_->frameGeometry();
        const QRect inside = MovedInside(now, available);
        if (inside.topLeft() != now.topLeft()) {
            window_->move(inside.topLeft());
        }
    }

private:
    QWidget* window_;
    QSize designed_; // the size the window was built with
    int movesToWatch_ = 0;
};

} // namespace

void KeepOnScreen(QWidget* window, QPoint designed) {
    window->move(designed);
    // Fitted before it is first shown, frame not yet known; again once it is.
    (new ScreenKeeper(window))->Fit();
}

QScrollArea* PutInScrollArea(QWidget* window) {
    auto* area = new QScrollArea;
    area->setObjectName("scrollArea");
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Neither a tab stop nor a taker of the clicks that buttons without focus pass on.
    area->setFocusPolicy(Qt::NoFocus);
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QWidget* content = main->takeCentralWidget();
        area->setWidget(content);
        main->setCentralWidget(area);
        return area;
    }
    auto* content = new QWidget;
    content->setObjectName("content");
    content->setFixedSize(window->size());
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow()) {
            w->setParent(content);
        }
    }
    area->setWidget(content);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

} // namespace quil::ui
