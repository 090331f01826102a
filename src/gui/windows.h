// The program's windows by their names. The main window is made at start; it owns the
// conjugation table, the exercise selection dialog, the help, the review and the progress
// windows, which are made the first time they are needed rather than at start, so that the
// main window comes up sooner. Made hidden, as they would have been at start, only hidden
// when closed, and destroyed with the main window, before it.
#pragma once

#include <memory>
#include <tuple>

class TfQuillora;
class TfConj;
class TfSelectEx;
class TfHelp;
class TfReview;
class TfProgress;

// The program's main window while it lives (the first one made); nullptr before and after.
TfQuillora* fQuillora();
// The main window's other windows once made; nullptr before they are first needed.
TfConj* fConj();
TfSelectEx* fSelectEx();
TfHelp* fHelp();
TfReview* fReview();
TfProgress* fProgress();

namespace quil::ui {

// The windows one main window owns.
class TWindows {
public:
    TWindows();
    ~TWindows(); // the progress window first, the table last
    TWindows(const TWindows&) = delete;
    TWindows& operator=(const TWindows&) = delete;

    // The window if it is made; nullptr otherwise.
    template <typename Window> Window* Made() const;
    // The window, made now if it is not made yet.
    template <typename Window> Window* Need();
    // Destroys the window if it is made; the next Need makes a new one.
    template <typename Window> void Drop();
    void DropAll();

private:
    std::tuple<std::unique_ptr<TfConj>, std::unique_ptr<TfSelectEx>, std::unique_ptr<TfHelp>,
               std::unique_ptr<TfReview>, std::unique_ptr<TfProgress>>
        windows_;
};

// The main window's windows, made if needed; there must be a main window.
TfConj* NeedConj();
TfSelectEx* NeedSelectEx();
TfHelp* NeedHelp();
TfReview* NeedReview();
TfProgress* NeedProgress();

// Destroys one of the main window's windows, or all of them, if made.
template <typename Window> void DropWindow();
void DeleteWindows();

} // namespace quil::ui
