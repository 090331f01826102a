#include "activation.h"

namespace quil {

bool StartsNewExercise(TActivationFrom from, bool restoredFromMinimised, bool questionAsked) {
    switch (from) {
    case TActivationFrom::Start:
        return !questionAsked;
    case TActivationFrom::MainWindow:
    case TActivationFrom::OwnWindow:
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

bool TActivationGate::MainActivated(bool questionAsked) {
    const bool starts = StartsNewExercise(from_, minimised_, questionAsked);
    from_ = TActivationFrom::MainWindow;
    minimised_ = false;
    return starts;
}

} // namespace quil
