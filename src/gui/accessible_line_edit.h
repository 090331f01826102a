// The interface of a line edit, for the factory of accessible.cpp.
#pragma once

class QAccessibleInterface;
class QLineEdit;

namespace quil::ui {

// A line edit read to its last character.
QAccessibleInterface* LineEditInterface(QLineEdit* edit);

} // namespace quil::ui
