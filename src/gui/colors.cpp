#include "colors.h"

#include "contrast.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>

namespace quil::ui {

namespace {

const char* const TextProperty = "quilTextColor";
const char* const BoxProperty = "quilBoxColor";

TColor Stored(const QLineEdit* ed, const char* name) {
    const QVariant v = ed->property(name);
    return v.isValid() ? static_cast<TColor>(v.toInt()) : clDefault;
}

// Builds the box's palette anew from the application's palette of the moment: the roles
// the program does not colour stay unset, so that they follow the palette.
void Apply(QLineEdit* ed) {
    const QPalette normal = QApplication::palette(ed);
    const TColor text = ToTColor(normal.color(QPalette::Text));
    const TColor base = ToTColor(normal.color(QPalette::Base));
    const TColor textColor = Stored(ed, TextProperty);
    const TColor boxColor = Stored(ed, BoxProperty);

    QPalette p;
    if (boxColor != clDefault) {
        p.setColor(QPalette::Base, ToQColor(boxColor));
        const TColor onBox = ShownTextOnBox(boxColor, text, base);
        if (onBox != text) {
            p.setColor(QPalette::Text, ToQColor(onBox));
        }
    }
    if (textColor != clDefault) {
        const TColor box = boxColor != clDefault ? boxColor : base;
        p.setColor(QPalette::Text, ToQColor(ShownTextColor(textColor, text, box)));
    }
    ed->setPalette(p);
}

// Applies the colours again whenever the application's palette changes.
class PaletteFollower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::ApplicationPaletteChange) {
            if (auto* ed = qobject_cast<QLineEdit*>(watched)) {
                Apply(ed);
            }
        }
        return false;
    }
};

void Store(QLineEdit* ed, const char* name, TColor color) {
    static PaletteFollower* follower = new PaletteFollower(qApp);
    if (!ed->property(TextProperty).isValid() && !ed->property(BoxProperty).isValid()) {
        ed->installEventFilter(follower);
    }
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
