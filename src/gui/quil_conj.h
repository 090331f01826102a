// The conjugation table window: every form of one verb on one screen.
#pragma once

#include "conj_file.h"
#include "display.h"
#include "ini_file.h"
#include "rules.h"
#include "speech_menu.h"
#include "table.h"
#include "verbs.h"

#include <QPointer>
#include <QWidget>

#include <memory>

#include <array>
#include <map>
#include <string>

class QEvent;
class QLineEdit;
class QMenu;

namespace Ui {
class TfConj;
}

class TfConj : public QWidget {
    Q_OBJECT
public:
    explicit TfConj(QWidget* parent = nullptr);
    ~TfConj() override;

    // Input fields, set by the main window's "Conjugation table" command.
    std::string ConjFormKind = "affirmative";
    std::string ConjGender = "masculine";
    // The options the table is shown with: copies of the main window's, taken when the
    // command runs. The Opt names are those of its fields.
    quil::TTableOptions Options = quil::DefaultTableOptions;
    bool& OptUseImpPron = Options.UseImpPron;
    bool& OptSep = Options.Sep;
    bool& OptSep2 = Options.Sep2;
    bool& OptColorIrreg = Options.ColorIrreg;
    bool& OptColorSame = Options.ColorSame;
    quil::TVerb ConjVerb;
    quil::TVerb ConjModel;
    quil::ConjReader ConjIni; // kept alive here while the exercise opens other models

    // Makes the bold marks and the checked states of the four choice buttons match
    // ConjFormKind and ConjGender. Every fill sets them too, from what it shows.
    void SetChoiceFonts();

    // Writes the title and every cell, and marks the choice buttons of the form kind and
    // gender shown; the imperative 1st person singular is left alone.
    void FillConjTable(quil::TVerb Verb, quil::TVerb Model, const std::string& FormKind,
                       const std::string& Gender, const quil::TTableOptions& Shown,
                       const quil::IniFile& Ini);

    // The 48 edit boxes of the personal tenses, [row 1..8][column 1..6]; index 0 unused.
    // Rows: indicative present .. conditional, subjunctive present and imperfect,
    // imperative. Column (number - 1) * 3 + person. FormCreate fills it.
    std::array<std::array<QLineEdit*, 7>, 9> edConj{};
    // The edit box of any slot.
    QLineEdit* Cell(const quil::TSlot& s) const;

    void FormCreate();
    void FormActivate();
    void btAffirmativeClick();
    void btNegativeClick();
    void btMasculineClick();
    void btFeminineClick();
    void btCloseClick();

    // What "Say" speaks for a cell: its form without markers, with its pronoun; empty
    // for the empty cells ("-----", the disabled one, a table not yet filled).
    QString SpokenForm(const QLineEdit* cell) const;
    // The context menu of a cell, "Say" first; nullptr for an empty cell, which offers
    // nothing. The caller owns the menu.
    QMenu* CellMenu(QLineEdit* cell);
    // Where "Say" takes the voice and the rate from; without it, the default voice at the
    // normal rate.
    void SetSpeech(const quil::ui::TSpeechMenu* speech) { speech_ = speech; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void SetCell(QLineEdit* ed, const std::string& text, quil::TColor color);
    void ShowChoice(const std::string& formKind, const std::string& gender);
    // Keyboard: Escape closes; Alt+F puts the focus on the forms (the cell last visited, at
    // first the infinitive); there the arrow keys move to the next cell up, down, left or
    // right as the table shows them. The cells stay out of the tab order.
    void WireKeys();
    void FocusForms();
    void FocusCell(QLineEdit* cell);
    // The cell next to from in the direction of the arrow key, or nullptr at the table's
    // edge. The disabled cell is passed over.
    QLineEdit* CellNextTo(const QLineEdit* from, int key) const;
    void TieCaptions();
    void Choose(std::string& field, const char* value);
    void NameCells();
    void WireCellMenus();

    std::map<const QLineEdit*, QString> spoken_; // written by every fill
    QPointer<QLineEdit> lastCell_;
    QPointer<const quil::ui::TSpeechMenu> speech_;

    std::unique_ptr<Ui::TfConj> ui;
};

// Where a personal slot stands in edConj, and the name of its edit box: "ed" + tense code
// + number digit + person digit, e.g. edIndPres11, edSubjImpf23, edImperative12.
struct TCellPlace {
    std::size_t Row;
    std::size_t Column;
};
TCellPlace CellPlace(const quil::TSlot& s);
std::string PersonalCellName(const quil::TSlot& s);
