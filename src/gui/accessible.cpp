#include "accessible.h"

#include "accessible_line_edit.h"
#include "accessible_menu.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace quil::ui {

namespace {

// Marks on widgets whose interfaces are our own.
const char* const CounterCaption = "quilCounterCaption";     // on the box: its caption label
const char* const CaptionOfCounter = "quilCaptionOfCounter"; // on the caption: true
const char* const ReadAsAWindow = "quilReadAsWindow";        // on a top-level window

// A counter: a label that reads its caption with its value; it keeps the box's place.
class TCounterAccessible : public QAccessibleWidget {
public:
    explicit TCounterAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) {
            return QAccessibleWidget::text(t);
        }
        const auto* box = static_cast<const QLineEdit*>(widget());
        const auto* caption =
            qobject_cast<const QLabel*>(box->property(CounterCaption).value<QObject*>());
        const QString name = caption ? caption->text() : box->accessibleName();
        return box->text().isEmpty() ? name : name + ": " + box->text();
    }
    // The caption is in the name: no label relation that would read it a second time.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

// The caption of a counter: its text is read with the counter's value.
class TCaptionAccessible : public QAccessibleWidget {
public:
    explicit TCaptionAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString() : QAccessibleWidget::text(t);
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
};

class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object->isWidgetType() && object->property(ReadAsAWindow).toBool()) {
        return new TWindowAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("QAction") || className == QLatin1String("QMenu")) {
        return MenuInterface(object);
    }
    if (className == QLatin1String("QLineEdit") && object->property(CounterCaption).isValid()) {
        return new TCounterAccessible(static_cast<QLineEdit*>(object));
    }
    // A spin box's edit is read through the spin box, as Qt reads it.
    if (className == QLatin1String("QLineEdit") &&
        object->objectName() != QLatin1String("qt_spinbox_lineedit")) {
        return LineEditInterface(static_cast<QLineEdit*>(object));
    }
    if (className == QLatin1String("QLabel") && object->property(CaptionOfCounter).toBool()) {
        return new TCaptionAccessible(static_cast<QLabel*>(object));
    }
    return nullptr;
}

// Qt may have made the widget's interface before it was marked (a changed name sends an
// event that makes one): a made one is dropped, so that the next query asks the factory.
template <typename Ours> void Remake(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface && !dynamic_cast<Ours*>(iface)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

} // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

void ReadAsWindow(QWidget* window) {
    InstallAccessibility();
    window->setProperty(ReadAsAWindow, true);
    Remake<TWindowAccessible>(window);
}

void ReadWithCaption(QLineEdit* box, QLabel* caption) {
    InstallAccessibility();
    box->setProperty(CounterCaption, QVariant::fromValue(static_cast<QObject*>(caption)));
    caption->setProperty(CaptionOfCounter, true);
    Remake<TCounterAccessible>(box);
    Remake<TCaptionAccessible>(caption);
    // The value is part of the name: a new value is a new name.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        QAccessibleEvent e(box, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    });
}

} // namespace quil::ui
