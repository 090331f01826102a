// What Qt's own accessible interfaces do not tell a screen reader, told by interfaces of
// our own: the menu items with their shortcut in the form Orca reads and their checked or
// unchecked state, the counters of the main window read with their captions, and every
// line edit read to its last character.
#pragma once

#include <QKeySequence>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace quil::ui {

// Installs the interfaces once; every window that needs them calls it before it makes
// its widgets.
void InstallAccessibility();

// The first key of a shortcut as GTK writes an accelerator, which is what Orca reads
// from a key binding: "Ctrl+N" is "<Control>n", "Ctrl+Shift+U" "<Shift><Control>u".
QString GtkAccelerator(const QKeySequence& key);

// A top-level window of its own (not a dialog or main window), which Qt reads as a mere
// filler: read as a window, as its title bar shows it.
void ReadAsWindow(QWidget* window);

// A read-only box that shows a count beside its caption: a screen reader reads the two as
// one, "False: 2" ("False" while the box is empty), and the caption is not read again on
// its own.
void ReadWithCaption(QLineEdit* box, QLabel* caption);

} // namespace quil::ui
