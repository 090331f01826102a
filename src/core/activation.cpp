/*
 * Decides whether an activation of the main window starts a new exercise. The gate records what
 * was active last and whether the window was minimised, and MainActivated passes this to
 * StartsNewExercise before resetting it. Until MainActivated has run once, from_ stays at Start
 * whatever else happens, so the first activation depends on questionAsked alone.
 */
#include "activation.h"

namespace quil {

bool StartsNewExercise(TActivationFrom from, bool restoredFromMinimised, bool questionAsked,
                       bool keepWhileLookingUp, bool exerciseOver) {
    switch (from) {
    case TActivationFrom::Start:
        return !questionAsked;
    case TActivationFrom::MainWindow:
    case TActivationFrom::OwnWindow:
        if (keepWhileLookingUp && questionAsked && !exerciseOver) {
            return false;
        }
        // Restoring the minimised window keeps the exercise even with the option off.
        return !restoredFromMinimised;
    case TActivationFrom::ReviewWindow:
    case TActivationFrom::OtherApplication:
        return false;
    }
    return false;
}

bool CountsAsLookUp(TOwnWindow window, bool keepWhileLookingUp) {
    return keepWhileLookingUp && (window == TOwnWindow::Table || window == TOwnWindow::Grammar);
}

bool TActivationGate::OwnWindowActivated(TOwnWindow window) {
    if (from_ != TActivationFrom::Start) {
        from_ = TActivationFrom::OwnWindow;
    }
    return CountsAsLookUp(window, keep_);
}

void TActivationGate::ReviewWindowActivated() {
    if (from_ != TActivationFrom::Start) {
        from_ = TActivationFrom::ReviewWindow;
    }
}

void TActivationGate::ApplicationDeactivated() {
    if (from_ != TActivationFrom::Start) {
        from_ = TActivationFrom::OtherApplication;
    }
}

void TActivationGate::Minimised() {
    minimised_ = true;
}

bool TActivationGate::MainActivated(bool questionAsked, bool exerciseOver) {
    const bool starts =
        StartsNewExercise(from_, minimised_, questionAsked, keep_ || keepOnce_, exerciseOver);
    // Spent by this activation even if it made no difference, while keep_ lasts until it is set
    // again.
    keepOnce_ = false;
    from_ = TActivationFrom::MainWindow;
    minimised_ = false;
    return starts;
}

} // namespace quil
