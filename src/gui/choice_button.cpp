#include "choice_button.h"

#include "caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Qt's own interface for buttons cannot be extended, so the choice has one of its own: a
// check box (as Qt shows checkable buttons), checked when it is the choice made, labelled
// by the caption over its group.
class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(TChoiceButton* b) : QAccessibleWidget(b, QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? Button()->text().remove(QLatin1Char('&')) : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << toggleAction() << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (!widget()->isEnabled()) {
            return;
        }
        if (name == toggleAction() || name == pressAction()) {
            Button()->click();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        if (match & QAccessible::Label) {
            if (TCaptionLabel* caption = TCaptionLabel::CaptionOf(widget())) {
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(caption)) {
                    rels.append({iface, QAccessible::Label});
                }
            }
        }
        return rels;
    }

private:
    TChoiceButton* Button() const { return static_cast<TChoiceButton*>(widget()); }
};

QAccessibleInterface* ChoiceFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TChoiceButton") && object && object->isWidgetType()) {
        return new ChoiceAccessible(static_cast<TChoiceButton*>(object));
    }
    return nullptr;
}

} // namespace

TChoiceButton::TChoiceButton(QWidget* parent) : QPushButton(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&ChoiceFactory);
        return true;
    }();
    (void)installed;
    setCheckable(true);
}

void TChoiceButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_On; // drawn as an unchecked button
    p.drawControl(QStyle::CE_PushButton, option);
}

void TChoiceButton::nextCheckState() {}
