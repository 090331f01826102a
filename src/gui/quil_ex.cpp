#include "quil_ex.h"

#include "design.h"
#include "dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QShowEvent>

#include <algorithm>
#include <vector>

TfSelectEx* fSelectEx = nullptr;

TfSelectEx::TfSelectEx(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    ui.setupUi(this);
    quil::ui::ScaleFromDesign(this);
    SetSelection(quil::DefaultSettings.Selection);

    quil::ui::SetPixelFont(this, 17); // the boxes, the headings and three of the buttons
    // The designed widths fit the designer's font; a wider font must not clip a caption,
    // so a box grows to its caption and the dialog to its rightmost box.
    int right = 0;
    for (QCheckBox* b : Boxes()) {
        b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
        right = std::max(right, b->x() + b->width());
    }
    resize(std::max(quil::ui::Dp(888), right + quil::ui::Dp(5)), quil::ui::Dp(397));
    ui.btOK->setFont(quil::ui::SystemFont(true));
    ui.btCancel->setFont(quil::ui::SystemFont(false));
    // No button answers Enter.
    for (QPushButton* b : {ui.btDefaults, ui.btAll, ui.btNone, ui.btOK, ui.btCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    quil::ui::PutInScrollArea(this);
    setFixedSize(size());
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(50), quil::ui::Dp(88)));

    connect(ui.btDefaults, &QPushButton::clicked, this, &TfSelectEx::btDefaultsClick);
    connect(ui.btAll, &QPushButton::clicked, this, &TfSelectEx::btAllClick);
    connect(ui.btNone, &QPushButton::clicked, this, &TfSelectEx::btNoneClick);
    connect(ui.btOK, &QPushButton::clicked, this, &TfSelectEx::btOKClick);
    connect(ui.btCancel, &QPushButton::clicked, this, &TfSelectEx::btCancelClick);
}

std::array<QCheckBox*, 11> TfSelectEx::Boxes() const {
    return {ui.cbRegular, ui.cbIrregular, ui.cbSemiIrregular, ui.cbInd,  ui.cbSubj, ui.cbImp,
            ui.cbPart,    ui.cbAff,       ui.cbNeg,           ui.cbMasc, ui.cbFem};
}

quil::TSelection TfSelectEx::Selection() const {
    quil::TSelection s;
    s.Regular = ui.cbRegular->isChecked();
    s.Irregular = ui.cbIrregular->isChecked();
    s.SemiIrregular = ui.cbSemiIrregular->isChecked();
    s.Ind = ui.cbInd->isChecked();
    s.Subj = ui.cbSubj->isChecked();
    s.Imp = ui.cbImp->isChecked();
    s.Part = ui.cbPart->isChecked();
    s.Aff = ui.cbAff->isChecked();
    s.Neg = ui.cbNeg->isChecked();
    s.Masc = ui.cbMasc->isChecked();
    s.Fem = ui.cbFem->isChecked();
    return s;
}

void TfSelectEx::SetSelection(const quil::TSelection& s) {
    ui.cbRegular->setChecked(s.Regular);
    ui.cbIrregular->setChecked(s.Irregular);
    ui.cbSemiIrregular->setChecked(s.SemiIrregular);
    ui.cbInd->setChecked(s.Ind);
    ui.cbSubj->setChecked(s.Subj);
    ui.cbImp->setChecked(s.Imp);
    ui.cbPart->setChecked(s.Part);
    ui.cbAff->setChecked(s.Aff);
    ui.cbNeg->setChecked(s.Neg);
    ui.cbMasc->setChecked(s.Masc);
    ui.cbFem->setChecked(s.Fem);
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
}

// "Select defaults" checks the default selection; "Select all" and "Unselect all" set
// every box alike.
void TfSelectEx::SetAll(bool All, bool Defaults) {
    if (Defaults && !All) {
        SetSelection(quil::DefaultSettings.Selection);
        return;
    }
    for (QCheckBox* b : Boxes()) {
        b->setChecked(All);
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
    const struct {
        std::vector<QCheckBox*> Boxes;
        const char* Phrase;
    } groups[] = {
        {{ui.cbRegular, ui.cbIrregular, ui.cbSemiIrregular}, "the verbs!"},
        {{ui.cbInd, ui.cbSubj, ui.cbImp, ui.cbPart}, "the moods!"},
        {{ui.cbAff, ui.cbNeg}, "the forms!"},
        {{ui.cbMasc, ui.cbFem}, "the genders!"},
    };
    for (const auto& g : groups) {
        bool any = false;
        for (QCheckBox* b : g.Boxes) {
            any = any || b->isChecked();
        }
        if (!any) {
            quil::ui::ShowMessage(this, "Invalid selection",
                                  QString("You have forgotten to select ") + g.Phrase,
                                  quil::ui::MessageKind::Error);
            return;
        }
    }
    SelectResult = "ok";
    done(QDialog::Accepted);
}

void TfSelectEx::btCancelClick() {
    const auto boxes = Boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setChecked(SavedStates[i]);
    }
    SelectResult = "cancel";
    done(QDialog::Rejected);
}

void TfSelectEx::reject() {}
