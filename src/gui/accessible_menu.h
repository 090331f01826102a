// The interfaces of the drop-down menus and their items, for the factory of accessible.cpp.
#pragma once

class QAccessibleInterface;
class QObject;

namespace quil::ui {

// The interface of a QMenu, or of a QAction in a drop-down menu (a changed mark of a
// checkable one is told to the screen reader); nullptr for an item of the menu bar,
// which keeps Qt's own.
QAccessibleInterface* MenuInterface(QObject* menuOrAction);

} // namespace quil::ui
