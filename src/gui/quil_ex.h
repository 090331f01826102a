// The exercise selection dialog: which verb classes, moods, tenses, forms and genders to
// ask.
#pragma once

#include "exercise_settings.h"
#include "question.h"

#include <QDialog>
#include <QString>

#include <memory>

#include <array>
#include <string>

class QCheckBox;
class QShowEvent;

namespace Ui {
class TfSelectEx;
}

class TfSelectEx : public QDialog {
    Q_OBJECT
public:
    explicit TfSelectEx(QWidget* parent = nullptr);
    ~TfSelectEx() override;
    // The checked states of the eleven boxes and of the tense boxes.
    quil::TSelection Selection() const;
    // Checks the boxes as the selection says.
    void SetSelection(const quil::TSelection& s);
    // The checked tense boxes; the imperative's one tense is always allowed.
    quil::TTenseChoice Tenses() const;
    void SetTenses(const quil::TTenseChoice& t);

    // The selection as it was when the dialog was opened, in the order of Boxes().
    std::array<bool, 11> SavedStates{};
    // The tense boxes as they were when the dialog was opened.
    quil::TTenseChoice SavedTenses = quil::DefaultSettings.ExTenses;
    // "" until the dialog first closes, then "ok" or "cancel".
    std::string SelectResult;

    void FormActivate();
    void SetAll(bool All, bool Defaults);
    void btDefaultsClick();
    void btAllClick();
    void btNoneClick();
    void btOKClick();
    void btCancelClick();

    // Escape and the window manager's close: as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Each of the eleven boxes with the choice it stands for, in the dialog's order.
    struct TChoiceBox {
        QCheckBox* Box;
        bool quil::TSelection::*Choice;
    };
    std::array<TChoiceBox, 11> ChoiceBoxes() const;
    // Regular, Irregular, SemiIrregular, Ind, Subj, Imp, Part, Aff, Neg, Masc, Fem.
    std::array<QCheckBox*, 11> Boxes() const;

    // A tense box, the mood box it belongs to, and where it stands in Tenses.
    struct TTenseBox {
        QCheckBox* Box;
        QCheckBox* MoodBox;
        quil::TMood Mood;
        quil::TTense Tense;
    };
    std::array<TTenseBox, 9> TenseBoxes() const;
    // A tense box follows its caption: its column moves right as far as the widest
    // caption before it needs.
    void FitTenseRows();
    // The tenses of an unchecked mood are greyed, with their row's caption.
    void EnableTenses();
    void NameBoxesByGroup();

    std::unique_ptr<Ui::TfSelectEx> ui;
};


// A box's accessible name: its group's caption and its own, without the blanks around
// them: "Verbs:" and " Regular verbs" give "Verbs: Regular verbs".
QString GroupedName(const QString& group, const QString& box);
