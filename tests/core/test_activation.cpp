#include "activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quil;

TEST(StartsNewExercise, ByWhatWasActiveBefore) {
    struct Case {
        TActivationFrom from;
        bool minimised;
        bool asked;
        bool starts;
    };
    const Case cases[] = {
        // The first activation: a fresh start, unless Question was pressed before it came.
        {TActivationFrom::Start, false, false, true},
        {TActivationFrom::Start, false, true, false},
        {TActivationFrom::Start, true, false, true},
        // From inside the program, asked or not.
        {TActivationFrom::MainWindow, false, false, true},
        {TActivationFrom::MainWindow, false, true, true},
        {TActivationFrom::OwnWindow, false, true, true},
        // Restored from minimised, or back from another application.
        {TActivationFrom::OwnWindow, true, true, false},
        {TActivationFrom::MainWindow, true, true, false},
        {TActivationFrom::OtherApplication, false, true, false},
        {TActivationFrom::OtherApplication, false, false, false},
        {TActivationFrom::OtherApplication, true, true, false},
        // Back from the review: the exercise goes on, whether a question was asked or not.
        {TActivationFrom::ReviewWindow, false, true, false},
        {TActivationFrom::ReviewWindow, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartsNewExercise(c.from, c.minimised, c.asked), c.starts)
            << static_cast<int>(c.from) << " " << c.minimised << " " << c.asked;
    }
}

// Sequences of events as the windows report them; each 'A' is an activation of the main
// window with no question asked, 'Q' one after Question was pressed; the decision is
// recorded as 'y' (new exercise) or 'n'.
TEST(ActivationGate, Sequences) {
    struct Case {
        const char* name;
        // o own window, r review window, x other application, m minimised, A/Q main active
        std::string events;
        std::string decisions;
    };
    const std::vector<Case> cases = {
        {"start-up", "A", "y"},
        {"first activation after the first Question (no window manager)", "Q", "n"},
        {"start-up after the learner looked elsewhere", "xA", "y"},
        {"a box of the program closed", "AoQ", "yy"},
        {"a seam box without a window of its own", "AQ", "yy"},
        {"another application", "AxQ", "yn"},
        {"table, then another application, then straight back", "AoxQ", "yn"},
        {"another application, then the table, then back", "AxoQ", "yy"},
        {"a box left for another application and closed later", "AoxoQ", "yy"},
        {"minimised and restored", "AmQ", "yn"},
        {"minimised before anything was asked", "AmA", "yn"},
        {"minimised, focus went elsewhere", "AmxQ", "yn"},
        {"minimised, the table was active meanwhile", "AmoQ", "yn"},
        {"the next box after a restore starts again", "AmQoQ", "yny"},
        {"back from elsewhere, then a box", "AxQoQ", "yny"},
        {"back from the review in the middle of an exercise", "ArQ", "yn"},
        {"the review's file dialog, then back to the review", "AroQ", "yy"},
        {"the review's file dialog closed back into the review", "ArorQ", "yn"},
        {"the review, then a box", "ArQoQ", "yny"},
    };
    for (const Case& c : cases) {
        TActivationGate gate;
        std::string decisions;
        for (char e : c.events) {
            switch (e) {
            case 'o':
                gate.OwnWindowActivated();
                break;
            case 'r':
                gate.ReviewWindowActivated();
                break;
            case 'x':
                gate.ApplicationDeactivated();
                break;
            case 'm':
                gate.Minimised();
                break;
            case 'A':
            case 'Q':
                decisions += gate.MainActivated(e == 'Q') ? 'y' : 'n';
                break;
            }
        }
        EXPECT_EQ(decisions, c.decisions) << c.name;
    }
}

// "Keep the exercise while I look things up": back from the program's own windows and
// boxes, an exercise under way goes on; one not begun or over starts anew. Off, every
// decision is the one above.
TEST(StartsNewExercise, KeepingTheExerciseWhileLookingThingsUp) {
    struct Case {
        TActivationFrom from;
        bool minimised;
        bool asked;
        bool over;
        bool startsOff; // the option off
        bool startsOn;  // the option on
    };
    const Case cases[] = {
        // Back from the table, the help or a box in the middle of an exercise.
        {TActivationFrom::OwnWindow, false, true, false, true, false},
        {TActivationFrom::MainWindow, false, true, false, true, false},
        // Nothing asked yet: a new exercise takes a new number of questions.
        {TActivationFrom::OwnWindow, false, false, false, true, true},
        // The end-of-exercise message: the exercise is over, a new one starts either way.
        {TActivationFrom::OwnWindow, false, true, true, true, true},
        {TActivationFrom::MainWindow, false, true, true, true, true},
        // What never starts one still does not.
        {TActivationFrom::OwnWindow, true, true, true, false, false},
        {TActivationFrom::OtherApplication, false, true, true, false, false},
        {TActivationFrom::ReviewWindow, false, true, true, false, false},
        // The first activation is as before.
        {TActivationFrom::Start, false, false, false, true, true},
        {TActivationFrom::Start, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartsNewExercise(c.from, c.minimised, c.asked, false, c.over), c.startsOff)
            << static_cast<int>(c.from) << " " << c.minimised << c.asked << c.over;
        EXPECT_EQ(StartsNewExercise(c.from, c.minimised, c.asked, true, c.over), c.startsOn)
            << static_cast<int>(c.from) << " " << c.minimised << c.asked << c.over;
    }
}

TEST(ActivationGate, KeepsTheExerciseWhileTheOptionIsOn) {
    TActivationGate gate;
    EXPECT_TRUE(gate.MainActivated(false));
    EXPECT_FALSE(gate.OwnWindowActivated(TOwnWindow::Table)) << "no look-up with the option off";
    EXPECT_TRUE(gate.MainActivated(true));
    gate.SetKeepExercise(true);
    EXPECT_TRUE(gate.OwnWindowActivated(TOwnWindow::Table));
    EXPECT_FALSE(gate.MainActivated(true));
    EXPECT_TRUE(gate.OwnWindowActivated(TOwnWindow::Grammar));
    EXPECT_FALSE(gate.OwnWindowActivated(TOwnWindow::Other)) << "a box or the help";
    EXPECT_FALSE(gate.MainActivated(true));
    gate.OwnWindowActivated(); // the end-of-exercise message
    EXPECT_TRUE(gate.MainActivated(true, true));
    gate.ReviewWindowActivated();
    EXPECT_FALSE(gate.MainActivated(true, true)) << "the review keeps even an exercise over";
    gate.SetKeepExercise(false);
    gate.OwnWindowActivated();
    EXPECT_TRUE(gate.MainActivated(true));
}

// A notice of the history over the drill: the exercise goes on, once; an exercise over
// starts anew all the same.
TEST(ActivationGate, ANoticeOverTheDrillKeepsTheExerciseOnce) {
    TActivationGate gate;
    EXPECT_TRUE(gate.MainActivated(false));
    gate.KeepNextActivation();
    gate.OwnWindowActivated();
    EXPECT_FALSE(gate.MainActivated(true));
    gate.OwnWindowActivated();
    EXPECT_TRUE(gate.MainActivated(true)) << "only once";
    gate.KeepNextActivation();
    gate.OwnWindowActivated();
    EXPECT_TRUE(gate.MainActivated(true, true));
}
