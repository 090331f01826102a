// The conjugation table, the exercise selection dialog, the help, the review and the
// progress windows
// are made the first time they are needed rather than at start, so that the main window
// comes up sooner. Made hidden, as they would have been at start, and only hidden when closed.
#pragma once

class TfConj;
class TfSelectEx;
class TfHelp;
class TfReview;
class TfProgress;

namespace quil::ui {

TfConj* NeedConj();
TfSelectEx* NeedSelectEx();
TfHelp* NeedHelp();
TfReview* NeedReview();
TfProgress* NeedProgress();

// Deletes those of these windows that were made.
void DeleteWindows();

} // namespace quil::ui
