#include "windows.h"

#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_progress.h"
#include "quil_review.h"

namespace quil::ui {
namespace {

// Only the main window ends the program; the others merely hide when closed.
template <typename Window> Window* Need(Window*& instance) {
    if (!instance) {
        instance = new Window;
        instance->setAttribute(Qt::WA_QuitOnClose, false);
    }
    return instance;
}

} // namespace

TfConj* NeedConj() {
    return Need(fConj);
}

TfSelectEx* NeedSelectEx() {
    return Need(fSelectEx);
}

TfHelp* NeedHelp() {
    return Need(fHelp);
}

TfReview* NeedReview() {
    return Need(fReview);
}

TfProgress* NeedProgress() {
    return Need(fProgress);
}

void DeleteWindows() {
    delete fProgress;
    fProgress = nullptr;
    delete fReview;
    fReview = nullptr;
    delete fHelp;
    fHelp = nullptr;
    delete fSelectEx;
    fSelectEx = nullptr;
    delete fConj;
    fConj = nullptr;
}

} // namespace quil::ui
