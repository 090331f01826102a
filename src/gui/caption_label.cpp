/*
 * Makes a label known to screen readers as the caption of a group of controls. The label holds
 * guarded pointers to its controls, and its accessible interface turns them into relations when
 * asked. After SetDescribed() it reports no such relations; a control can instead look up its
 * caption with CaptionOf() and read the text itself.
 */
#include "caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Qt's own interface for labels cannot be extended, so the caption has one of its own:
// a static text named by its text, and the label of the controls it stands over.
class CaptionAccessible : public QAccessibleWidget {
public:
    explicit CaptionAccessible(TCaptionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            // An accessible name set on the widget wins over the text it shows.
            return name.isEmpty() ? static_cast<const QLabel*>(widget())->text() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto rels = QAccessibleWidget::relations(match);
        // Added only when the caller's mask asks for this kind of relation and the caption is in
        // its labelling mode.
        if (match & QAccessible::Labelled &&
            static_cast<const TCaptionLabel*>(widget())->Labels()) {
            for (QWidget* w : static_cast<const TCaptionLabel*>(widget())->Captioned()) {
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w)) {
                    rels.append({iface, QAccessible::Labelled});
                }
            }
        }
        return rels;
    }
};

QAccessibleInterface* CaptionFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TCaptionLabel") && object && object->isWidgetType()) {
        return new CaptionAccessible(static_cast<TCaptionLabel*>(object));
    }
    return nullptr;
}

} // namespace

TCaptionLabel::TCaptionLabel(QWidget* parent) : QLabel(parent) {
    // Installed once per process, by the first caption made.
    static const bool installed = [] {
        QAccessible::installFactory(&CaptionFactory);
        return true;
    }();
    (void)installed;
}

void TCaptionLabel::SetCaptioned(const QList<QWidget*>& controls) {
    labels_ = true;
    captioned_.clear();
    for (QWidget* w : controls) {
        captioned_.append(w);
    }
}

void TCaptionLabel::SetDescribed(const QList<QWidget*>& choices) {
    SetCaptioned(choices);
    // Must come after SetCaptioned(), which sets the flag to true.
    labels_ = false;
}

QList<QWidget*> TCaptionLabel::Captioned() const {
    QList<QWidget*> out;
    for (const QPointer<QWidget>& w : captioned_) {
        // A control that has been destroyed leaves a null pointer in the list and is skipped here.
        if (w) {
            out.append(w);
        }
    }
    return out;
}

TCaptionLabel* TCaptionLabel::CaptionOf(const QWidget* w) {
    const QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent) {
        return nullptr;
    }
    // Only direct children of w's own parent are searched, so a caption placed in another
    // container is not found, even if it lists w. The first match wins.
    for (TCaptionLabel* c : parent->findChildren<TCaptionLabel*>(Qt::FindDirectChildrenOnly)) {
        for (const QPointer<QWidget>& x : c->captioned_) {
            if (x == w) {
                return c;
            }
        }
    }
    return nullptr;
}
