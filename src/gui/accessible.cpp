#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace quil::ui {

namespace {

// Marks on widgets whose interfaces are our own.
const char* const CounterCaption = "quilCounterCaption";     // on the box: its caption label
const char* const CaptionOfCounter = "quilCaptionOfCounter"; // on the caption: true
const char* const ReadAsAWindow = "quilReadAsWindow";          // on a top-level window

// A menu text without its mnemonic marks: "&&" is a plain "&".
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// An item of a drop-down menu. Qt 6.4 names it and gives it the role of a menu item only:
// a check mark sounds like a command while it is unchecked, the shortcut is given in a
// form Orca does not read, and a submenu sounds like any other item. Here a checkable
// item is a check box, an item of an exclusive group a radio button, a submenu has the
// role of the menu it opens (Qt has no role for a submenu's title; Orca says "popup
// menu") and is expandable, and the key binding has GTK's three fields, the accelerator
// last.
class TMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TMenuItemAccessible(QMenu* owner, QAction* action) : owner_(owner), action_(action) {}

    bool isValid() const override { return owner_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override {
        if (!owner_) {
            return nullptr;
        }
        if (QWindow* w = owner_->windowHandle()) {
            return w;
        }
        const QWidget* native = owner_->nativeParentWidget();
        return native ? native->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    int childCount() const override { return action_ && action_->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0 && childCount() == 1) {
            return QAccessible::queryAccessibleInterface(action_->menu());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && childCount() == 1 && child->object() == action_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* sub = child(0);
        return sub && sub->rect().contains(x, y) ? sub : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (!action_) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return WithoutMnemonic(action_->text());
        case QAccessible::Description: {
            // QAction gives its text as its tooltip when it has none; only a tooltip of
            // its own (why a speech command cannot serve now) describes it.
            const QString tip = action_->toolTip();
            return tip == WithoutMnemonic(action_->text()) ? QString() : tip;
        }
        case QAccessible::Accelerator:
            return action_->shortcut().toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!owner_ || !action_) {
            return {};
        }
        return owner_->actionGeometry(action_).translated(owner_->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        if (!action_) {
            return QAccessible::NoRole;
        }
        if (action_->isSeparator()) {
            return QAccessible::Separator;
        }
        if (action_->isCheckable()) {
            const QActionGroup* group = action_->actionGroup();
            return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        }
        if (action_->menu()) {
            return QAccessible::PopupMenu;
        }
        return QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!owner_ || !action_) {
            s.invalid = true;
            return s;
        }
        if (!owner_->isVisible() || !action_->isVisible()) {
            s.invisible = true;
        }
        if (action_->isSeparator() || !action_->isEnabled()) {
            s.disabled = true;
        } else {
            s.focusable = true;
        }
        if (owner_->activeAction() == action_) {
            s.focused = true;
        }
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        if (QMenu* sub = action_->menu()) {
            s.expandable = true;
            s.expanded = sub->isVisible();
            s.collapsed = !sub->isVisible();
            s.hasPopup = true;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override {
        if (!action_ || action_->isSeparator()) {
            return {};
        }
        if (action_->menu()) {
            return {showMenuAction()};
        }
        return {action_->isCheckable() ? toggleAction() : pressAction()};
    }
    void doAction(const QString& name) override {
        if (!action_ || !owner_ || !action_->isEnabled()) {
            return;
        }
        if (name == showMenuAction()) {
            owner_->setActiveAction(action_);
        } else if (name == pressAction() || name == toggleAction()) {
            action_->trigger();
        }
    }
    // Mnemonic; the whole path of keys; the accelerator. The items have no mnemonics of
    // their own, and the path is not needed where the accelerator works from anywhere.
    QStringList keyBindingsForAction(const QString&) const override {
        const QString accelerator = action_ ? GtkAccelerator(action_->shortcut()) : QString();
        if (accelerator.isEmpty()) {
            return {};
        }
        return {QString(), QString(), accelerator};
    }

private:
    QPointer<QMenu> owner_;
    QPointer<QAction> action_;
};

// A drop-down menu, as Qt's own, but it finds its items whatever their role: Qt's finds
// only items with the role of a menu item.
class TMenuAccessible : public QAccessibleWidget {
public:
    explicit TMenuAccessible(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        return text.isEmpty() && t == QAccessible::Name ? Menu()->windowTitle() : text;
    }
    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QAction*> actions = Menu()->actions();
        return index >= 0 && index < actions.size()
                   ? QAccessible::queryAccessibleInterface(actions[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(
                           Menu()->actions().indexOf(qobject_cast<QAction*>(child->object())))
                     : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAction* action = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
        return action && !action->isSeparator() ? QAccessible::queryAccessibleInterface(action)
                                                : nullptr;
    }
    // The item that opens the menu: one of ours in a menu, Qt's own in the menu bar, which
    // makes its items' interfaces as it is asked for its children.
    QAccessibleInterface* parent() const override {
        QAction* opener = Menu()->menuAction();
        for (QObject* o : opener->associatedObjects()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !(qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w)) ||
                !w->actions().contains(opener)) {
                continue;
            }
            if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(opener)) {
                return item;
            }
            if (QAccessibleInterface* owner = QAccessible::queryAccessibleInterface(w)) {
                if (QAccessibleInterface* item =
                        owner->child(static_cast<int>(w->actions().indexOf(opener)))) {
                    return item;
                }
            }
        }
        return QAccessibleWidget::parent();
    }

private:
    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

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

// A line edit. Qt 6.4's own interface gives each attribute run as the one offset asked
// (start == end), and Orca joins the runs into a line one character short: "habl-ar" is
// read "habl-a". Qt's interface is private API and cannot be reached through the factory
// to wrap, so this is the same interface on public API, with one run over the whole text
// (the boxes have no formatting of their own).
class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface {
public:
    explicit TLineEditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {
        addControllingSignal(QLatin1String("textChanged(const QString&)"));
        addControllingSignal(QLatin1String("returnPressed()"));
    }

    QString text(QAccessible::Text t) const override {
        QString str;
        if (t == QAccessible::Value) {
            str = Shown();
        }
        if (str.isEmpty()) {
            str = QAccessibleWidget::text(t);
        }
        if (str.isEmpty() && t == QAccessible::Description) {
            str = Edit()->placeholderText();
        }
        return str;
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value && !Edit()->isReadOnly()) {
            Edit()->setText(text);
        } else if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Edit()->isReadOnly()) {
            s.readOnly = true;
        } else {
            s.editable = true;
        }
        if (Edit()->echoMode() != QLineEdit::Normal) {
            s.passwordEdit = true;
        }
        s.selectableText = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // Text.
    QString text(int startOffset, int endOffset) const override {
        if (startOffset > endOffset) {
            return {};
        }
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        (void)offset;
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
        }
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Edit()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Edit()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    // What is shown is what may be told: a password box tells no words.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        if (Edit()->echoMode() != QLineEdit::Normal) {
            *startOffset = *endOffset = -1;
            return {};
        }
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    }

    // A character's box on the screen, for flat review. The edit's scrolled place is not
    // public: it is taken from the cursor's box, which is, and the advance of the text
    // between the cursor and the character.
    QRect characterRect(int offset) const override {
        const QString shown = Edit()->displayText();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics fm(Edit()->font());
        const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursorAt = Edit()->cursorPosition();
        // The cursor's box stands a few pixels either side of the cursor itself.
        const int x = cursor.center().x() + fm.horizontalAdvance(shown.left(offset)) -
                      fm.horizontalAdvance(shown.left(cursorAt));
        const QRect r(x, cursor.y(), fm.horizontalAdvance(shown.mid(offset, 1)), fm.height());
        return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        (void)startIndex;
        Edit()->setCursorPosition(endIndex);
    }

    // Editable text, as the learner may type it.
    void deleteText(int startOffset, int endOffset) override {
        if (!Edit()->isReadOnly() && startOffset < endOffset) {
            Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
        }
    }
    void insertText(int offset, const QString& text) override {
        if (!Edit()->isReadOnly()) {
            Edit()->setText(Edit()->text().insert(offset, text));
        }
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!Edit()->isReadOnly() && startOffset <= endOffset) {
            Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
        }
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // The text as a reader may have it: stars for a password, nothing for a hidden one.
    QString Shown() const {
        switch (Edit()->echoMode()) {
        case QLineEdit::Normal:
            return Edit()->text();
        case QLineEdit::NoEcho:
            return {};
        default:
            return QString(Edit()->text().size(), QLatin1Char('*'));
        }
    }
};

// The menu a drop-down item lies in; items of the menu bar keep Qt's own interface.
QMenu* MenuOf(QAction* action) {
    for (QObject* o : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            return menu;
        }
    }
    return nullptr;
}

// A changed mark is told to the screen reader, as a check box tells it.
void TellStateChanges(QAction* action) {
    QObject::connect(action, &QAction::toggled, action, [action] {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent e(action, changed);
        QAccessible::updateAccessibility(&e);
    });
}

class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (object->isWidgetType() && object->property(ReadAsAWindow).toBool()) {
        return new TWindowAccessible(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("QAction")) {
        auto* action = static_cast<QAction*>(object);
        if (QMenu* menu = MenuOf(action)) {
            if (action->isCheckable()) {
                TellStateChanges(action);
            }
            return new TMenuItemAccessible(menu, action);
        }
        return nullptr;
    }
    if (className == QLatin1String("QMenu")) {
        return new TMenuAccessible(static_cast<QMenu*>(object));
    }
    if (className == QLatin1String("QLineEdit") && object->property(CounterCaption).isValid()) {
        return new TCounterAccessible(static_cast<QLineEdit*>(object));
    }
    // A spin box's edit is read through the spin box, as Qt reads it.
    if (className == QLatin1String("QLineEdit") &&
        object->objectName() != QLatin1String("qt_spinbox_lineedit")) {
        return new TLineEditAccessible(static_cast<QLineEdit*>(object));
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

QString GtkAccelerator(const QKeySequence& key) {
    if (key.isEmpty()) {
        return {};
    }
    const QKeyCombination combination = key[0];
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString text;
    if (mods & Qt::ShiftModifier) {
        text += "<Shift>";
    }
    if (mods & Qt::ControlModifier) {
        text += "<Control>";
    }
    if (mods & Qt::AltModifier) {
        text += "<Alt>";
    }
    if (mods & Qt::MetaModifier) {
        text += "<Super>";
    }
    const int k = combination.key();
    static const struct {
        int Key;
        const char* Name;
    } named[] = {
        {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "KP_Enter"}, {Qt::Key_Escape, "Escape"},
        {Qt::Key_Tab, "Tab"},       {Qt::Key_Space, "space"},    {Qt::Key_Backspace, "BackSpace"},
        {Qt::Key_Delete, "Delete"}, {Qt::Key_Insert, "Insert"},  {Qt::Key_Home, "Home"},
        {Qt::Key_End, "End"},       {Qt::Key_PageUp, "Page_Up"}, {Qt::Key_PageDown, "Page_Down"},
        {Qt::Key_Left, "Left"},     {Qt::Key_Right, "Right"},    {Qt::Key_Up, "Up"},
        {Qt::Key_Down, "Down"},     {Qt::Key_Plus, "plus"},      {Qt::Key_Minus, "minus"},
        {Qt::Key_Comma, "comma"},   {Qt::Key_Period, "period"},  {Qt::Key_Slash, "slash"},
        {Qt::Key_Equal, "equal"}};
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        text += QChar(u'a' + (k - Qt::Key_A));
    } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        text += QChar(u'0' + (k - Qt::Key_0));
    } else if (k >= Qt::Key_F1 && k <= Qt::Key_F35) {
        text += "F" + QString::number(k - Qt::Key_F1 + 1);
    } else {
        const auto* n = std::find_if(std::begin(named), std::end(named),
                                     [k](const auto& entry) { return entry.Key == k; });
        text += n != std::end(named) ? QString::fromLatin1(n->Name)
                                     : QKeySequence(k).toString(QKeySequence::PortableText);
    }
    return text;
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
