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
        {TActivationFrom::Start, false, true},
        {TActivationFrom::Start, true, true},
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
        {"start-up", "A", "y"},
        {"start-up after the learner looked elsewhere", "xA", "y"},
        {"a box of the program closed", "AoA", "yy"},
        {"a seam box without a window of its own", "AA", "yy"},
        {"another application", "AxA", "yn"},
        {"table, then another application, then straight back", "AoxA", "yn"},
        {"another application, then the table, then back", "AxoA", "yy"},
        {"a box left for another application and closed later", "AoxoA", "yy"},
        {"minimised and restored", "AmA", "yn"},
        {"minimised, focus went elsewhere", "AmxA", "yn"},
        {"minimised, the table was active meanwhile", "AmoA", "yn"},
        {"the next box after a restore starts again", "AmAoA", "yny"},
        {"back from elsewhere, then a box", "AxAoA", "yny"},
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
