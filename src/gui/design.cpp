#include "design.h"

#include <QApplication>
#include <QEvent>
#include <QBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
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

namespace {

// Moves the button between its designed place and a place beside the scroll area, as the
// window's size asks: a strip on the right when only the width is cut (the height has no
// room to spare then), a row at the foot otherwise.
class ButtonKeeper : public QObject {
public:
    ButtonKeeper(QWidget* window, QPushButton* button, QScrollArea* area, QBoxLayout* layout)
        : QObject(window), window_(window), button_(button), content_(area->widget()),
          designed_(button->geometry()) {
        // Both keep the designed distances of the button from the content's corner.
        const int right = content_->width() - designed_.x() - designed_.width();
        const int bottom = content_->height() - designed_.y() - designed_.height();
        side_ = new QWidget(window);
        side_->setObjectName("buttonSide");
        auto* sideLayout = new QVBoxLayout(side_);
        sideLayout->setContentsMargins(right, 0, right, bottom);
        sideLayout->addStretch();
        row_ = new QWidget(window);
        row_->setObjectName("buttonRow");
        auto* rowLayout = new QHBoxLayout(row_);
        rowLayout->setContentsMargins(0, bottom, right, bottom);
        rowLayout->addStretch();
        // The window's layout: the area with the strip on its right, over the row.
        auto* top = new QHBoxLayout;
        top->setContentsMargins(0, 0, 0, 0);
        top->setSpacing(0);
        layout->removeWidget(area);
        top->addWidget(area);
        top->addWidget(side_);
        layout->insertLayout(0, top);
        layout->addWidget(row_);
        side_->hide();
        row_->hide();
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == window_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show)) {
            Place();
        }
        return false;
    }

private:
    void Place() {
        const bool wide = window_->width() >= content_->width();
        const bool high = window_->height() >= content_->height();
        QWidget* place = wide && high ? content_ : high ? side_ : row_;
        if (button_->parentWidget() == place) {
            return;
        }
        // A widget given a new parent loses the focus, though not its place in the tab order.
        const bool hadFocus = button_->hasFocus();
        if (QWidget* old = button_->parentWidget(); old != content_) {
            old->layout()->removeWidget(button_);
            old->hide();
        }
        button_->setParent(place);
        if (place == content_) {
            button_->setMinimumSize(0, 0);
            button_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            button_->setGeometry(designed_);
        } else {
            button_->setFixedSize(designed_.size());
            place->layout()->addWidget(button_);
            place->show();
        }
        button_->show();
        if (hadFocus) {
            button_->setFocus(Qt::OtherFocusReason);
        }
    }

    QWidget* window_;
    QPushButton* button_;
    QWidget* content_;
    QRect designed_;
    QWidget* side_;
    QWidget* row_;
};

} // namespace

void KeepButtonInView(QWidget* window, QPushButton* button) {
    auto* area = window->findChild<QScrollArea*>("scrollArea");
    auto* layout = qobject_cast<QBoxLayout*>(window->layout());
    if (area && area->widget() && layout) {
        new ButtonKeeper(window, button, area, layout);
    }
}

} // namespace quil::ui
