// When an activation of the main window starts a new exercise. The window becomes active
// at start-up, after one of the program's own boxes, dialogs or windows had the focus, and
// also when the learner comes back from another application or restores the minimised
// window; only the first two throw the running exercise away.
#pragma once

namespace quil {

// What had the activation before the main window got it back.
enum class TActivationFrom {
    Start,            // the window has never been active
    MainWindow,       // nothing else was seen since it was last active
    OwnWindow,        // a box, dialog, input box, the table or the help window of the program
    ReviewWindow,     // the review of the last exercise: the exercise goes on after it
    OtherApplication, // no window of the program was active: the learner was elsewhere
};

// The decision itself: from (what was active before), whether the window comes back from
// being minimised, and whether a question of the running exercise has been asked. The
// first activation keeps an exercise already under way: without a window manager it may
// come only with the learner's first click, after Question has asked question 1.
//
// With the option "Keep the exercise while I look things up" (keepWhileLookingUp), coming
// back from the program's own windows and boxes keeps an exercise under way as well; one
// that has not asked a question yet, or is over, starts anew, since nothing of it is lost.
bool StartsNewExercise(TActivationFrom from, bool restoredFromMinimised, bool questionAsked,
                       bool keepWhileLookingUp = false, bool exerciseOver = false);

// Which of the program's own windows became active.
enum class TOwnWindow {
    Other,   // a box, a dialog, the help
    Table,   // the conjugation table
    Grammar, // the help window showing the grammar
};

// Whether a question that waits while this window is active counts as looked up: the
// table and the grammar show the forms. Only with the option on: without it, coming back
// starts a new exercise, and the question ends skipped.
bool CountsAsLookUp(TOwnWindow window, bool keepWhileLookingUp);

// Follows the events that lead to an activation and makes the decision when it comes.
class TActivationGate {
public:
    // Another window of the program became active: true when a question waiting now is
    // looked up (CountsAsLookUp).
    bool OwnWindowActivated(TOwnWindow window = TOwnWindow::Other);
    // The review window became active.
    void ReviewWindowActivated();
    // The application as a whole lost the focus to another application.
    void ApplicationDeactivated();
    // The main window was minimised.
    void Minimised();
    // The main window became active: true when a new exercise starts.
    bool MainActivated(bool questionAsked, bool exerciseOver = false);

    // A box over the drill that must not cost the exercise (a notice of the history):
    // the next activation keeps an exercise under way, whatever came before.
    void KeepNextActivation() { keepOnce_ = true; }

    // The option "Keep the exercise while I look things up".
    void SetKeepExercise(bool keep) { keep_ = keep; }
    bool KeepExercise() const { return keep_; }

    TActivationFrom From() const { return from_; }

private:
    TActivationFrom from_ = TActivationFrom::Start;
    bool minimised_ = false;
    bool keep_ = false;
    bool keepOnce_ = false;
};

} // namespace quil
