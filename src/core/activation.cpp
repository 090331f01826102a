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
        return !restoredFromMinimised;
    case TActivationFrom::ReviewWindow:
    case TActivationFrom::OtherApplication:
        return false;
    }
    return false;
}

void TActivationGate::OwnWindowActivated() {
    if (from_ != TActivationFrom::Start) {
        from_ = TActivationFrom::OwnWindow;
    }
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
    const bool starts = StartsNewExercise(from_, minimised_, questionAsked, keep_, exerciseOver);
    from_ = TActivationFrom::MainWindow;
    minimised_ = false;
    return starts;
}

} // namespace quil
