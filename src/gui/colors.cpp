/*
 * Gives line edits their own text and box colours and keeps them through theme changes. The wanted
 * colours are stored as properties on each box, and Apply() derives the palette from them, the
 * application's palette and the shared readable switch. A single follower remembers the boxes that
 * were given a colour and applies them all again when the application's palette or the switch
 * changes.
 */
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

bool readable = false;

// A box without the property counts as clDefault, which Apply() takes as "keep the application's
// colour".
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
        p.setColor(QPalette::Text, ToQColor(ShownTextOnBox(boxColor, text, base, readable)));
    }
    // Comes after the box colour so that an explicit text colour replaces the one chosen there. It
    // is matched against the box actually shown: the box's own colour if set, else the
    // application's base.
    if (textColor != clDefault) {
        const TColor box = boxColor != clDefault ? boxColor : base;
        p.setColor(QPalette::Text, ToQColor(ShownTextColor(textColor, text, box, readable)));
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
            ApplyAll();
        }
        // The follower only listens; returning true would keep the event from the application.
        return false;
    }
    void ApplyAll() {
        // Destroyed boxes are dropped first, because Apply() uses its pointer unchecked.
        boxes_.removeAll(nullptr);
        for (const QPointer<QLineEdit>& ed : boxes_) {
            Apply(ed);
        }
    }

private:
    QList<QPointer<QLineEdit>> boxes_;
};

PaletteFollower* Follower() {
    // Created at first use as a child of the application object, which must therefore exist before
    // any colour is set.
    static PaletteFollower* follower = new PaletteFollower(qApp);
    return follower;
}

void Store(QLineEdit* ed, const char* name, TColor color) {
    Follower()->Track(ed);
    // Stored before Apply(), which reads the colour back from the property.
    ed->setProperty(name, static_cast<int>(color));
    Apply(ed);
}

} // namespace

QColor ToQColor(TColor c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// The alpha is dropped, as only the three channels are passed on.
TColor ToTColor(const QColor& c) {
    return MakeColor(c.red(), c.green(), c.blue());
}

void SetTextColor(QLineEdit* ed, TColor color) {
    Store(ed, TextProperty, color);
}

void SetBoxColor(QLineEdit* ed, TColor color) {
    Store(ed, BoxProperty, color);
}

// Reaches the tracked boxes only; whoever took a colour from ShownColor() must ask again after the
// switch.
void SetReadableColours(bool on) {
    readable = on;
    Follower()->ApplyAll();
}

bool ReadableColours() {
    return readable;
}

QColor ShownColor(TColor color, const QPalette& palette) {
    return ToQColor(ShownTextColor(color, ToTColor(palette.color(QPalette::Text)),
                                   ToTColor(palette.color(QPalette::Base)), readable));
}

} // namespace quil::ui
