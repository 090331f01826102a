#include "quil_ex.h"

#include "ui_quil_ex.h"

#include "accessible.h"
#include "design.h"
#include "dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QShowEvent>

#include <algorithm>
#include <vector>


TfSelectEx::TfSelectEx(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TfSelectEx>()) {
    quil::ui::InstallAccessibility();
    ui->setupUi(this);
    quil::ui::ScaleFromDesign(this);
    SetSelection(quil::DefaultSettings.Selection());

    quil::ui::SetPixelFont(this, 17); // the boxes, the headings and three of the buttons
    // The designed widths fit the designer's font; a wider font must not clip a caption,
    // so a box grows to its caption and the dialog to its rightmost box.
    int right = 0;
    for (QCheckBox* b : Boxes()) {
        b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
        right = std::max(right, b->x() + b->width());
    }
    FitTenseRows();
    for (const TTenseBox& t : TenseBoxes()) {
        right = std::max(right, t.Box->x() + t.Box->width());
    }
    // The designed size, from the form, grows only to the right.
    resize(std::max(width(), right + quil::ui::Dp(5)), height());
    ui->btOK->setFont(quil::ui::SystemFont(true));
    ui->btCancel->setFont(quil::ui::SystemFont(false));
    // Return answers OK, the bold default button (see the form), unless another button has
    // the focus: then Return presses that one, as Space does.

    quil::ui::PutInScrollArea(this);
    setFixedSize(size());
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(50), quil::ui::Dp(88)));

    connect(ui->btDefaults, &QPushButton::clicked, this, &TfSelectEx::btDefaultsClick);
    connect(ui->btAll, &QPushButton::clicked, this, &TfSelectEx::btAllClick);
    connect(ui->btNone, &QPushButton::clicked, this, &TfSelectEx::btNoneClick);
    connect(ui->btOK, &QPushButton::clicked, this, &TfSelectEx::btOKClick);
    connect(ui->btCancel, &QPushButton::clicked, this, &TfSelectEx::btCancelClick);
    for (QCheckBox* mood : {ui->cbInd, ui->cbSubj, ui->cbPart}) {
        connect(mood, &QCheckBox::toggled, this, &TfSelectEx::EnableTenses);
    }
    NameBoxesByGroup();
    EnableTenses();
}

QString GroupedName(const QString& group, const QString& box) {
    return group.trimmed() + " " + box.trimmed();
}

// A screen reader reads each box with the caption of its group, "Verbs: Regular verbs",
// as the eye takes them together; two boxes read "Present", and their rows tell them
// apart.
void TfSelectEx::NameBoxesByGroup() {
    const struct {
        QLabel* Caption;
        std::vector<QCheckBox*> Boxes;
    } groups[] = {
        {ui->stVerbs, {ui->cbRegular, ui->cbIrregular, ui->cbSemiIrregular}},
        {ui->stMood, {ui->cbInd, ui->cbSubj, ui->cbImp, ui->cbPart}},
        {ui->stForm, {ui->cbAff, ui->cbNeg}},
        {ui->stGender, {ui->cbMasc, ui->cbFem}},
        {ui->stTenseInd,
         {ui->cbIndPresent, ui->cbIndImperfect, ui->cbIndPreterite, ui->cbIndFuture,
          ui->cbIndConditional}},
        {ui->stTenseSubj, {ui->cbSubjPresent, ui->cbSubjImperfect}},
        {ui->stTensePart, {ui->cbPartGerund, ui->cbPartPastParticiple}},
    };
    for (const auto& g : groups) {
        for (QCheckBox* b : g.Boxes) {
            b->setAccessibleName(GroupedName(g.Caption->text(), b->text()));
        }
    }
}

std::array<TfSelectEx::TTenseBox, 9> TfSelectEx::TenseBoxes() const {
    using quil::TMood, quil::TTense;
    return {{{ui->cbIndPresent, ui->cbInd, TMood::Indicative, TTense::Present},
             {ui->cbIndImperfect, ui->cbInd, TMood::Indicative, TTense::Imperfect},
             {ui->cbIndPreterite, ui->cbInd, TMood::Indicative, TTense::Preterite},
             {ui->cbIndFuture, ui->cbInd, TMood::Indicative, TTense::Future},
             {ui->cbIndConditional, ui->cbInd, TMood::Indicative, TTense::Conditional},
             {ui->cbSubjPresent, ui->cbSubj, TMood::Subjunctive, TTense::Present},
             {ui->cbSubjImperfect, ui->cbSubj, TMood::Subjunctive, TTense::Imperfect},
             {ui->cbPartGerund, ui->cbPart, TMood::Participle, TTense::Gerund},
             {ui->cbPartPastParticiple, ui->cbPart, TMood::Participle, TTense::PastParticiple}}};
}

void TfSelectEx::FitTenseRows() {
    const int gap = quil::ui::Dp(10);
    int left = 0;
    for (QLabel* l : {ui->stTenseInd, ui->stTenseSubj, ui->stTensePart}) {
        l->resize(std::max(l->width(), l->sizeHint().width()), l->height());
        left = std::max(left, l->x() + l->width() + gap);
    }
    const std::array<std::array<QCheckBox*, 5>, 3> rows = {{
        {ui->cbIndPresent, ui->cbIndImperfect, ui->cbIndPreterite, ui->cbIndFuture,
         ui->cbIndConditional},
        {ui->cbSubjPresent, ui->cbSubjImperfect},
        {ui->cbPartGerund, ui->cbPartPastParticiple},
    }};
    for (std::size_t c = 0; c < 5; ++c) {
        int x = left;
        for (const auto& row : rows) {
            if (row[c]) {
                x = std::max(x, row[c]->x());
            }
        }
        int next = x;
        for (const auto& row : rows) {
            if (QCheckBox* b = row[c]) {
                b->setGeometry(x, b->y(), std::max(b->width(), b->sizeHint().width()), b->height());
                // The last box of a row pushes no column.
                if (c + 1 < 5 && row[c + 1]) {
                    next = std::max(next, x + b->width() + gap);
                }
            }
        }
        left = next;
    }
}

void TfSelectEx::EnableTenses() {
    for (const TTenseBox& t : TenseBoxes()) {
        t.Box->setEnabled(t.MoodBox->isChecked());
    }
    ui->stTenseInd->setEnabled(ui->cbInd->isChecked());
    ui->stTenseSubj->setEnabled(ui->cbSubj->isChecked());
    ui->stTensePart->setEnabled(ui->cbPart->isChecked());
}

void TfSelectEx::SetTenses(const quil::TTenseChoice& t) {
    for (const TTenseBox& b : TenseBoxes()) {
        b.Box->setChecked(t.Allowed(b.Mood, b.Tense));
    }
}

quil::TTenseChoice TfSelectEx::Tenses() const {
    quil::TTenseChoice t = quil::AllTenses;
    for (const TTenseBox& b : TenseBoxes()) {
        t.Set(b.Mood, b.Tense, b.Box->isChecked());
    }
    return t;
}

std::array<TfSelectEx::TChoiceBox, 11> TfSelectEx::ChoiceBoxes() const {
    using S = quil::TSelection;
    return {{{ui->cbRegular, &S::Regular},
             {ui->cbIrregular, &S::Irregular},
             {ui->cbSemiIrregular, &S::SemiIrregular},
             {ui->cbInd, &S::ExInd},
             {ui->cbSubj, &S::ExSubj},
             {ui->cbImp, &S::ExImp},
             {ui->cbPart, &S::ExPart},
             {ui->cbAff, &S::ExAff},
             {ui->cbNeg, &S::ExNeg},
             {ui->cbMasc, &S::ExMasc},
             {ui->cbFem, &S::ExFem}}};
}

std::array<QCheckBox*, 11> TfSelectEx::Boxes() const {
    std::array<QCheckBox*, 11> boxes{};
    const auto choices = ChoiceBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = choices[i].Box;
    }
    return boxes;
}

TfSelectEx::~TfSelectEx() = default;

quil::TSelection TfSelectEx::Selection() const {
    quil::TSelection s;
    for (const TChoiceBox& c : ChoiceBoxes()) {
        s.*c.Choice = c.Box->isChecked();
    }
    s.ExTenses = Tenses();
    return s;
}

void TfSelectEx::SetSelection(const quil::TSelection& s) {
    for (const TChoiceBox& c : ChoiceBoxes()) {
        c.Box->setChecked(s.*c.Choice);
    }
    SetTenses(s.ExTenses);
}

// On showing, not on activation: a refused OK's message box hands the activation back
// to the dialog, and Cancel must still restore the states from the opening.
void TfSelectEx::showEvent(QShowEvent* e) {
    if (!e->spontaneous()) {
        FormActivate();
    }
    QDialog::showEvent(e);
}

void TfSelectEx::FormActivate() {
    const auto boxes = Boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SavedStates[i] = boxes[i]->isChecked();
    }
    SavedTenses = Tenses();
}

// "Select defaults" checks the default selection; "Select all" and "Unselect all" set
// every box alike.
void TfSelectEx::SetAll(bool All, bool Defaults) {
    if (Defaults && !All) {
        SetSelection(quil::DefaultSettings.Selection());
        return;
    }
    for (QCheckBox* b : Boxes()) {
        b->setChecked(All);
    }
    for (const TTenseBox& t : TenseBoxes()) {
        t.Box->setChecked(All);
    }
}

void TfSelectEx::btDefaultsClick() {
    SetAll(false, true);
}
void TfSelectEx::btAllClick() {
    SetAll(true, false);
}
void TfSelectEx::btNoneClick() {
    SetAll(false, false);
}

void TfSelectEx::btOKClick() {
    // The exercise's own rule: what it refuses, the dialog does not let through.
    const quil::TChoiceGap gap = quil::FirstChoiceGap(Selection());
    if (gap != quil::TChoiceGap::None) {
        const std::string_view phrase = quil::ChoiceGapPhrase(gap);
        quil::ui::ShowMessage(this, "Invalid selection",
                              "You have forgotten to select " +
                                  QString::fromUtf8(phrase.data(),
                                                    static_cast<qsizetype>(phrase.size())),
                              quil::ui::MessageKind::Error);
        return;
    }
    SelectResult = "ok";
    done(QDialog::Accepted);
}

void TfSelectEx::btCancelClick() {
    const auto boxes = Boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setChecked(SavedStates[i]);
    }
    SetTenses(SavedTenses);
    SelectResult = "cancel";
    done(QDialog::Rejected);
}

// Escape and the window manager's close act as Cancel.
void TfSelectEx::reject() {
    btCancelClick();
}
