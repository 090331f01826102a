/*
 * Makes the secondary windows on first need and destroys them in a fixed order. TWindows holds one
 * owning pointer per window type, and its templates pick the pointer by that type. The free
 * functions go through the main window: fConj and its kin only look, NeedConj and its kin make the
 * window, and DropWindow and DeleteWindows destroy.
 */
#include "windows.h"

#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"
#include "quil_progress.h"
#include "quil_review.h"

namespace quil::ui {

// Defined here, where the window classes are complete, because unique_ptr must be able to delete
// them.
TWindows::TWindows() = default;

TWindows::~TWindows() {
    // The order in which a tuple destroys its elements is not specified, so the windows are
    // dropped explicitly first.
    DropAll();
}

template <typename Window> Window* TWindows::Made() const {
    return std::get<std::unique_ptr<Window>>(windows_).get();
}

template <typename Window> Window* TWindows::Need() {
    std::unique_ptr<Window>& window = std::get<std::unique_ptr<Window>>(windows_);
    if (!window) {
        // The pointer is stored only after the constructor has returned: until then Made gives
        // nullptr, and a window's constructor must not Need its own type.
        window = std::make_unique<Window>();
        // Only the main window ends the program; the others merely hide when closed.
        window->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return window.get();
}

template <typename Window> void TWindows::Drop() {
    // reset clears the pointer before it deletes, so Made already gives nullptr while the window's
    // destructor runs.
    std::get<std::unique_ptr<Window>>(windows_).reset();
}

void TWindows::DropAll() {
    Drop<TfProgress>();
    Drop<TfReview>();
    Drop<TfHelp>();
    Drop<TfSelectEx>();
    Drop<TfConj>();
}

namespace {

template <typename Window> Window* MadeWindow() {
    TfQuillora* main = fQuillora();
    // Without a main window this gives nullptr, so looking for a window is possible at any time.
    return main ? main->Windows().Made<Window>() : nullptr;
}

template <typename Window> Window* NeedWindow() {
    return fQuillora()->Windows().Need<Window>();
}

} // namespace

template <typename Window> void DropWindow() {
    if (TfQuillora* main = fQuillora()) {
        main->Windows().Drop<Window>();
    }
}

// Every window the main window owns, for the templates above.
template TfConj* TWindows::Made<TfConj>() const;
template TfSelectEx* TWindows::Made<TfSelectEx>() const;
template TfHelp* TWindows::Made<TfHelp>() const;
template TfReview* TWindows::Made<TfReview>() const;
template TfProgress* TWindows::Made<TfProgress>() const;
// The template bodies are visible only in this file, so a new window type needs its own line in
// each group here, besides its place in the tuple and in DropAll.
template TfConj* TWindows::Need<TfConj>();
template TfSelectEx* TWindows::Need<TfSelectEx>();
template TfHelp* TWindows::Need<TfHelp>();
template TfReview* TWindows::Need<TfReview>();
template TfProgress* TWindows::Need<TfProgress>();
template void DropWindow<TfConj>();
template void DropWindow<TfSelectEx>();
template void DropWindow<TfHelp>();
template void DropWindow<TfReview>();
template void DropWindow<TfProgress>();

TfConj* NeedConj() {
    return NeedWindow<TfConj>();
}

TfSelectEx* NeedSelectEx() {
    return NeedWindow<TfSelectEx>();
}

TfHelp* NeedHelp() {
    return NeedWindow<TfHelp>();
}

TfReview* NeedReview() {
    return NeedWindow<TfReview>();
}

TfProgress* NeedProgress() {
    return NeedWindow<TfProgress>();
}

void DeleteWindows() {
    if (TfQuillora* main = fQuillora()) {
        main->Windows().DropAll();
    }
}

} // namespace quil::ui

TfConj* fConj() {
    return quil::ui::MadeWindow<TfConj>();
}

TfSelectEx* fSelectEx() {
    return quil::ui::MadeWindow<TfSelectEx>();
}

TfHelp* fHelp() {
    return quil::ui::MadeWindow<TfHelp>();
}

TfReview* fReview() {
    return quil::ui::MadeWindow<TfReview>();
}

TfProgress* fProgress() {
    return quil::ui::MadeWindow<TfProgress>();
}
