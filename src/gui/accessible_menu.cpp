#include "accessible_menu.h"

#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <iterator>

namespace quil::ui {

namespace {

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

} // namespace

QAccessibleInterface* MenuInterface(QObject* menuOrAction) {
    if (auto* menu = qobject_cast<QMenu*>(menuOrAction)) {
        return new TMenuAccessible(menu);
    }
    auto* action = qobject_cast<QAction*>(menuOrAction);
    QMenu* menu = action ? MenuOf(action) : nullptr;
    if (!menu) {
        return nullptr;
    }
    if (action->isCheckable()) {
        TellStateChanges(action);
    }
    return new TMenuItemAccessible(menu, action);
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

} // namespace quil::ui
