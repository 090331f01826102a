#include "choice_button.h"

#include "caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Qt's own interface for buttons cannot be extended, so the choice has one of its own: a
// check box (as Qt shows checkable buttons), checked when it is the choice made, described
// by the caption over its group: "Affirmative check box checked. Choose the form." A label
// relation would make Orca read the caption in place of the choice's own name.
class ChoiceAccessible : public QAccessibleWidget {
public:
    explicit ChoiceAccessible(TChoiceButton* b) : QAccessibleWidget(b, QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? Button()->text().remove(QLatin1Char('&')) : name;
        }
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Description && text.isEmpty()) {
            const TCaptionLabel* caption = TCaptionLabel::CaptionOf(widget());
            return caption ? caption->text() : QString();
        }
        return text;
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
