// The conjugation table window: every form of one verb on one screen.
#pragma once

#include "conj_file.h"
#include "verbs.h"

#include <QWidget>

#include <string>

class TfConj : public QWidget {
    Q_OBJECT
public:
    explicit TfConj(QWidget* parent = nullptr);

    // Input fields, set by the main window's "Conjugation table" command.
    std::string ConjFormKind = "affirmative";
    std::string ConjGender = "masculine";
    bool OptUseImpPron = false;
    bool OptSep = true;
    bool OptSep2 = true;
    bool OptColorIrreg = true;
    bool OptColorSame = false;
    quil::TVerb ConjVerb;
    quil::TVerb ConjModel;
    quil::ConjReader ConjIni; // kept alive here while the exercise opens other models

    // Makes the bold marks of the four choice buttons match ConjFormKind and ConjGender.
    void SetChoiceFonts();
};

extern TfConj* fConj;
