#include "colors.h"

#include "contrast.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QPointer>

namespace quil::ui {

namespace {

const char* const TextProperty = "quilTextColor";
const char* const BoxProperty = "quilBoxColor";

TColor Stored(const QLineEdit* ed, const char* name) {
    const QVariant v = ed->property(name);
    return v.isValid() ? static_cast<TColor>(v.toInt()) : clDefault;
}

// Builds the box's whole palette anew from the application's palette of the moment, so
// that nothing of an earlier palette stays behind.
void Apply(QLineEdit* ed) {
    QPalette p = QApplication::palette(ed);
    const TColor text = ToTColor(p.color(QPalette::Text));
    const TColor base = ToTColor(p.color(QPalette::Base));
    const TColor textColor = Stored(ed, TextProperty);
    const TColor boxColor = Stored(ed, BoxProperty);
    if (boxColor != clDefault) {
        p.setColor(QPalette::Base, ToQColor(boxColor));
        p.setColor(QPalette::Text, ToQColor(ShownTextOnBox(boxColor, text, base)));
    }
    if (textColor != clDefault) {
        const TColor box = boxColor != clDefault ? boxColor : base;
        p.setColor(QPalette::Text, ToQColor(ShownTextColor(textColor, text, box)));
    }
    // Every role counts as set: the box takes nothing from a parent that has not yet
    // caught up with the change.
    p.setResolveMask(~QPalette::ResolveMask(0));
    ed->setPalette(p);
}

// Applies the colours again whenever the application's palette changes (a theme switch).
class PaletteFollower : public QObject {
public:
    explicit PaletteFollower(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }
    void Track(QLineEdit* ed) {
        if (!boxes_.contains(ed)) {
            boxes_.append(ed);
        }
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == qApp && e->type() == QEvent::ApplicationPaletteChange) {
            boxes_.removeAll(nullptr);
            for (const QPointer<QLineEdit>& ed : boxes_) {
                Apply(ed);
            }
        }
        return false;
    }

private:
    QList<QPointer<QLineEdit>> boxes_;
};

void Store(QLineEdit* ed, const char* name, TColor color) {
    static PaletteFollower* follower = new PaletteFollower(qApp);
    follower->Track(ed);
    ed->setProperty(name, static_cast<int>(color));
    Apply(ed);
}

} // namespace

QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

TColor ToTColor(const QColor& c) {
    return MakeColor(c.red(), c.green(), c.blue());
}

void SetTextColor(QLineEdit* ed, TColor color) {
    Store(ed, TextProperty, color);
}

void SetBoxColor(QLineEdit* ed, TColor color) {
    Store(ed, BoxProperty, color);
}

} // namespace quil::ui
