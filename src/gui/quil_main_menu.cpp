// The main window's menu commands: the other windows it opens and the options it sets.
#include "quil_main.h"

#include "ui_quil_main.h"

#include "build_info.h"
#include "colors.h"
#include "dialogs.h"
#include "progress_keeper.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_progress.h"
#include "quil_review.h"
#include "speech_menu.h"

#include <QAction>
#include <QStringList>

using quil::ui::MessageKind;

void TfQuillora::mConjExerciseClick() {
    TfSelectEx* select = windows_->Need<TfSelectEx>();
    select->exec();
    exercise_.ApplySelection(select->Selection());
    keeper_->Save();
    NewExercise();
}

void TfQuillora::mConjConjClick() {
    // The box completes the catalogue's infinitives, in their exact case as the check is.
    QStringList infinitives;
    quil::TExercise& ex = exercise_;
    for (int i = 0; i < ex.NVerbs(); ++i) {
        const quil::TVerb& v = ex.Verbs()[static_cast<std::size_t>(i)];
        if (!v.Infinitive.empty() && !infinitives.contains(Q(v.Infinitive))) {
            infinitives << Q(v.Infinitive);
        }
    }
    // Asked from the table window (Ctrl+T there), the box opens over the table.
    TfConj* const open = windows_->Made<TfConj>();
    QWidget* over = open && open->isActiveWindow() ? static_cast<QWidget*>(open) : this;
    const QString text =
        quil::ui::InputBox(over, Caption, "Enter verb to be conjugated", QString(), infinitives);
    if (text.isEmpty()) {
        return;
    }
    // Taken exactly as typed: no trimming, no change of case.
    // The verb asked for becomes the current verb, as the exercise's questions do.
    if (auto refusal = ex.TableVerb(text.toStdString(), CurModel)) {
        quil::ui::ShowMessage(over, Q(refusal->Caption), Q(refusal->Text), MessageKind::Error);
        return;
    }
    TfConj* const table = windows_->Need<TfConj>();
    // The same command, by the same key, in the table window.
    table->addAction(ui->mConjConj);
    table->SetSpeech(speech_);
    table->ConjVerb = ex.CurVerb();
    table->ConjModel = CurModel;
    table->ConjFormKind = "affirmative";
    table->ConjGender = "masculine";
    table->SetChoiceFonts();
    table->Options = TableOptions();
    table->ConjIni = ex.ConjFile();
    // The table shows the new verb at once, open or not, and comes to the front.
    table->FormActivate();
    table->show();
    table->raise();
    table->activateWindow();
}

void TfQuillora::mConjReviewClick() {
    ShowReview();
}

// An open review follows the exercise it shows.
void TfQuillora::RefreshReview() {
    TfReview* review = windows_->Made<TfReview>();
    if (review && review->isVisible()) {
        review->Fill(exercise_.Asked());
    }
}

void TfQuillora::ShowReview() {
    windows_->Need<TfReview>()->ShowRecord(exercise_.Asked());
}

void TfQuillora::mConjDueClick() {
    keeper_->PractiseDue();
}

void TfQuillora::mConjProgressClick() {
    windows_->Need<TfProgress>()->ShowProgress();
}

void TfQuillora::mConjExitClick() {
    close();
}

void TfQuillora::mOptionsQuestionsClick() {
    const QString text = quil::ui::InputBox(this, Caption, "Number of conjugation exercises",
                                            QString::number(exercise_.Settings().NQuestions));
    if (text.isEmpty()) {
        return;
    }
    // Decimal only; QString::toInt also accepts an optional sign and blanks around the
    // number. Anything else, or a number beyond 32 bits, is refused.
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
        quil::ui::ShowError("\"" + text + "\" is an invalid integer");
        return;
    }
    exercise_.SetNQuestions(n);
    keeper_->Save();
}

namespace {

// An option that another depends on: unchecking it unchecks and disables the other,
// checking it enables the other, which stays unchecked.
void SetDependent(QAction* dependent, bool on) {
    if (!on) {
        dependent->setChecked(false);
    }
    dependent->setEnabled(on);
}

} // namespace

quil::TTableOptions TfQuillora::TableOptions() const {
    quil::TTableOptions o;
    o.UseImpPron = exercise_.Settings().UseImpPron;
    o.Sep = ui->mOptionsDisplayConjSep->isChecked();
    o.Sep2 = ui->mOptionsDisplayConjSep2->isChecked();
    o.ColorIrreg = ui->mOptionsDisplayConjColorIrreg->isChecked();
    o.ColorSame = ui->mOptionsDisplayConjColorSame->isChecked();
    return o;
}

// The exercise's imperative pronouns are its own mark's; the two dependent marks follow
// the marks they depend on, as their toggles have it.
void TfQuillora::SetTableOptions(const quil::TTableOptions& options) {
    ui->mOptionsDisplayConjSep->setChecked(options.Sep);
    SetDependent(ui->mOptionsDisplayConjSep2, options.Sep);
    ui->mOptionsDisplayConjSep2->setChecked(options.Sep && options.Sep2);
    ui->mOptionsDisplayConjColorIrreg->setChecked(options.ColorIrreg);
    SetDependent(ui->mOptionsDisplayConjColorSame, options.ColorIrreg);
    ui->mOptionsDisplayConjColorSame->setChecked(options.ColorIrreg && options.ColorSame);
}

void TfQuillora::mOptionsDisplayConjSepClick(bool on) {
    SetDependent(ui->mOptionsDisplayConjSep2, on);
}

void TfQuillora::mOptionsDisplayConjColorIrregClick(bool on) {
    SetDependent(ui->mOptionsDisplayConjColorSame, on);
}

void TfQuillora::mOptionsDisplayExNoIndClick(bool on) {
    exercise_.SetFlag(&quil::TExerciseSettings::NoInd, on);
}

void TfQuillora::mOptionsDisplayExNoAffClick(bool on) {
    exercise_.SetFlag(&quil::TExerciseSettings::NoAff, on);
}

void TfQuillora::mOptionsUseImpPronClick(bool on) {
    exercise_.SetFlag(&quil::TExerciseSettings::UseImpPron, on);
}

void TfQuillora::mOptionsAcceptSeClick(bool on) {
    exercise_.SetFlag(&quil::TExerciseSettings::AcceptSe, on);
}

void TfQuillora::mOptionsNoVosotrosClick(bool on) {
    exercise_.SetFlag(&quil::TExerciseSettings::NoVosotros, on);
}

void TfQuillora::mOptionsReadableColoursClick(bool on) {
    quil::ui::SetReadableColours(on);
    RefreshReview();
}

void TfQuillora::mOptionsRememberClick(bool on) {
    keeper_->SetOn(on);
}

void TfQuillora::mOptionsKeepExerciseClick(bool on) {
    gate_.SetKeepExercise(on);
}

void TfQuillora::mHelpGrammarClick() {
    helpTopic_ = "conj";
    windows_->Need<TfHelp>()->ShowHelp("conj");
}

void TfQuillora::mHelpHelpClick() {
    helpTopic_ = "help";
    windows_->Need<TfHelp>()->ShowHelp("help");
}

void TfQuillora::mHelpAboutClick() {
    quil::ui::ShowMessage(
        this, "About \"Quillora\"",
        QString("Spanish grammar:\r\nConjugation of verbs in -ar.\r\n\r\n"
                "Quillora %1, a trainer for the Spanish verbs in -ar, made with Qt.")
            .arg(quil::ProgramVersion),
        MessageKind::Information);
}
