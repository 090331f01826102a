#include "activation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quil;

TEST(StartsNewExercise, ByWhatWasActiveBefore) {
    struct Case {
        TActivationFrom from;
        bool minimised;
        bool starts;
    };
    const Case cases[] = {
        {TActivationFrom::Start, false, false},
        {TActivationFrom::Start, true, false},
        {TActivationFrom::MainWindow, false, true},
        {TActivationFrom::OwnWindow, false, true},
        {TActivationFrom::OwnWindow, true, false},
        {TActivationFrom::MainWindow, true, false},
        {TActivationFrom::OtherApplication, false, false},
        {TActivationFrom::OtherApplication, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartsNewExercise(c.from, c.minimised), c.starts)
            << static_cast<int>(c.from) << " " << c.minimised;
    }
}

// Sequences of events as the windows report them; each 'A' is an activation of the main
// window, whose decision is recorded as 'y' (new exercise) or 'n'.
TEST(ActivationGate, Sequences) {
    struct Case {
        const char* name;
        std::string events; // o own window, x other application, m minimised, A main active
        std::string decisions;
    };
    const std::vector<Case> cases = {
        // The exercise of the start-up was set up with the window.
        {"start-up", "A", "n"},
        {"start-up after the learner looked elsewhere", "xA", "n"},
        {"a box open before the first activation", "oA", "n"},
        {"a box of the program closed", "AoA", "ny"},
        {"a seam box without a window of its own", "AA", "ny"},
        {"another application", "AxA", "nn"},
        {"table, then another application, then straight back", "AoxA", "nn"},
        {"another application, then the table, then back", "AxoA", "ny"},
        {"a box left for another application and closed later", "AoxoA", "ny"},
        {"minimised and restored", "AmA", "nn"},
        {"minimised, focus went elsewhere", "AmxA", "nn"},
        {"minimised, the table was active meanwhile", "AmoA", "nn"},
        {"the next box after a restore starts again", "AmAoA", "nny"},
        {"back from elsewhere, then a box", "AxAoA", "nny"},
    };
    for (const Case& c : cases) {
        TActivationGate gate;
        std::string decisions;
        for (char e : c.events) {
            switch (e) {
            case 'o':
                gate.OwnWindowActivated();
                break;
            case 'x':
                gate.ApplicationDeactivated();
                break;
            case 'm':
                gate.Minimised();
                break;
            case 'A':
                decisions += gate.MainActivated() ? 'y' : 'n';
                break;
            }
        }
        EXPECT_EQ(decisions, c.decisions) << c.name;
    }
}
