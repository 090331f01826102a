// The conjugation table, the exercise selection dialog and the help window are made the
// first time they are needed rather than at start, so that the main window comes up
// sooner. Made hidden, as they would have been at start, and only hidden when closed.
#pragma once

class TfConj;
class TfSelectEx;
class TfHelp;

namespace quil::ui {

TfConj* NeedConj();
TfSelectEx* NeedSelectEx();
TfHelp* NeedHelp();

// Deletes those of the three windows that were made.
void DeleteWindows();

} // namespace quil::ui
