// The main window's exercise: the question, the answer and its verdict, the counters, the
// letters typed into the answer field.
#include "quil_main.h"

#include "ui_quil_main.h"

#include "colors.h"
#include "dialogs.h"
#include "grammar.h"
#include "review.h"
#include "spoken.h"

#include <QAccessible>
#include <QLocale>
#include <QTimer>

#include <utility>
#include <vector>

using quil::ui::MessageKind;

namespace {

// How long the focus rests elsewhere before it comes back to a control that had it.
constexpr int RefocusMs = 250;

} // namespace

void TfQuillora::NewExercise() {
    exercise_.NewExercise();
    ui->laQuestion->setText("Question");
    ui->edExercise->clear();
    ui->edExercise->setToolTip(QString());
    ui->edAnswer->clear();
    ui->edEvaluation->clear();
    ui->laFinding->clear();
    ui->edAnswer->setAccessibleDescription(QString());
    ui->btQuestion->setAccessibleDescription(QString());
    quil::ui::SetTextColor(ui->edEvaluation, quil::clDefault);
    ui->edQuestion->clear();
    ui->edCorrect->clear();
    ui->edFalse->clear();
    ui->edSuccess->clear();
    quil::ui::SetBoxColor(ui->edSuccess, quil::clDefault);
    ui->btQuestion->setEnabled(true);
    ui->btAnswer->setEnabled(false);
    // A new exercise waits for Question; the answer field, first in the Tab cycle, must not
    // take the focus before a question is asked.
    ui->btQuestion->setFocus();
}

std::string DecimalPoint() {
    return QLocale::system().decimalPoint().toStdString();
}

QString SuccessText(double rate) {
    return QString::fromStdString(quil::RateText(rate, DecimalPoint())) + "%";
}

void TfQuillora::DisplaySuccess(int questions, int correct) {
    const double x = quil::SuccessRate(questions, correct);
    QLineEdit* ed = ui->edSuccess;
    ed->setText(SuccessText(x));
    quil::ui::SetBoxColor(ed, quil::SuccessColor(x));
}

void TfQuillora::EndExercise() {
    ui->btQuestion->setEnabled(false);
    ui->btAnswer->setEnabled(false);
    // The box takes the focus at once: the last verdict is read with it.
    quil::ui::ShowMessage(this, "End of exercise", "All exercise questions have been done.",
                          MessageKind::Information,
                          Q(quil::SpokenVerdict(ui->edEvaluation->text().toStdString(),
                                                ui->laFinding->text().toStdString())));
    if (ui->mOptionsShowReview->isChecked()) {
        // The closed message makes the main window active and so starts a new exercise;
        // the review may take the activation first, and back from it none would start.
        FormActivate();
        ShowReview();
    }
}

void TfQuillora::ShowCounts(int questions, int correct) {
    ui->edQuestion->setText(QString::number(questions));
    ui->edCorrect->setText(QString::number(correct));
    ui->edFalse->setText(QString::number(questions - correct));
    DisplaySuccess(questions, correct);
}

void TfQuillora::btQuestionClick() {
    const quil::TAsk ask = exercise_.AskQuestion();
    if (ask.Outcome == quil::TAskOutcome::NothingAllowed ||
        ask.Outcome == quil::TAskOutcome::NoForm) {
        quil::ui::ShowMessage(this, Caption, Q(ask.Why), MessageKind::Information);
        return;
    }
    if (ask.Counted) {
        ShowCounts(ask.Questions, ask.Correct); // an unanswered question counts as false
    }
    // A question passed over shows its answer until the next verdict.
    ui->laFinding->setText(Q(ask.Skipped));
    if (ask.Outcome == quil::TAskOutcome::Ended) {
        EndExercise();
        return;
    }
    const quil::TExercise& ex = exercise_;
    ui->laQuestion->setText(Q(quil::QuestionNumberText(ex.ExQuestion(), ex.ExTotal())));
    ui->edExercise->setText(Q(ex.QuestionText()));
    RefreshReview();
    // What the asked verb means, for the learner who does not know it.
    ui->edExercise->setToolTip(Q(quil::MeaningText(ex.CurVerb())));
    ui->edEvaluation->clear();
    ui->btAnswer->setEnabled(true);
    // The old answer goes while the field is focused, before or after the focus change,
    // never in between: a screen reader that sees the text of a focused field change
    // takes the field as focused already, and its focus then as nothing new.
    if (ui->edAnswer->hasFocus()) {
        ui->edAnswer->clear();
    }
    SpeakOnFocus(ui->edAnswer,
                 quil::SpokenQuestion(ui->laQuestion->text().toStdString(), ex.QuestionText(),
                                      ui->laFinding->text().toStdString()),
                 ui->edExercise);
    ui->edAnswer->clear();
    ui->btQuestion->setAccessibleDescription(QString());
}

void TfQuillora::btAnswerClick() {
    const quil::TVerdict verdict = exercise_.Answer(ui->edAnswer->text().toStdString());
    if (verdict == quil::TVerdict::Pending) {
        return;
    }
    if (verdict == quil::TVerdict::Correct) {
        ui->edEvaluation->setText("Correct answer!");
        quil::ui::SetTextColor(ui->edEvaluation, quil::clLime);
        ui->laFinding->clear();
    } else {
        ui->edEvaluation->setText("False! Correct answer is: " + Q(exercise_.ExpectedAnswer()));
        quil::ui::SetTextColor(ui->edEvaluation, quil::clRed);
        ui->laFinding->setText(Q(exercise_.Asked().back().Finding.Text));
    }
    ShowCounts(exercise_.ExQuestion(), exercise_.ExCorrect());
    RefreshReview();
    const std::string heard = quil::SpokenVerdict(ui->edEvaluation->text().toStdString(),
                                                  ui->laFinding->text().toStdString());
    if (!exercise_.Finished()) {
        ui->btAnswer->setEnabled(false);
        SpeakOnFocus(ui->btQuestion, heard, ui->edAnswer);
    } else {
        EndExercise();
    }
}

// Speech for screen readers: a focus change. Qt 6.4 has no announcement event; Orca 43
// does not speak a changed text of a control without the focus, and it cannot speak a
// changed name or description either, since Qt 6.4 sends the object and not the new
// text with that change. What Orca does speak is the control that takes the focus, its
// description included. So what has just changed becomes the description of the control
// that gets the focus next (the question the answer field's, the verdict and its finding
// Question's), set before the focus moves. The names stay what the controls are called,
// and nothing changes on the screen.
void TfQuillora::SpeakOnFocus(QWidget* control, const std::string& text, QWidget* via) {
    control->setAccessibleDescription(Q(text));
    if (!control->hasFocus()) {
        control->setFocus();
        return;
    }
    if (!QAccessible::isActive()) {
        return; // no screen reader to tell
    }
    // The control has the focus already, as the answer field has when Return there asks
    // the next question. Orca passes over a focus that moves on before it has looked at
    // it, and then finds the control focused as before and says nothing; so the focus
    // rests on via a moment, long enough for Orca to read it, and short: via is a box
    // where a key pressed meanwhile does no harm.
    via->setFocus();
    QTimer::singleShot(RefocusMs, control, [control, via] {
        if (via->hasFocus()) {
            control->setFocus();
        }
    });
}

void TfQuillora::StartPractice(std::vector<quil::TAskedQuestion> questions) {
    if (questions.empty()) {
        return;
    }
    NewExercise();
    exercise_.StartPractice(std::move(questions));
    ui->btQuestion->setFocus();
}

// An insertion at the end, not a new text: a screen reader then hears only the letter.
void TfQuillora::AddText(std::string_view text) {
    QLineEdit* ed = ui->edAnswer;
    ed->end(false);
    ed->insert(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TfQuillora::AddLetter(int n) {
    AddText(quil::Letters[static_cast<std::size_t>(n)]);
}

void TfQuillora::btLetter1Click() {
    AddLetter(1);
}
void TfQuillora::btLetter2Click() {
    AddLetter(2);
}
void TfQuillora::btLetter3Click() {
    AddLetter(3);
}
void TfQuillora::btLetter4Click() {
    AddLetter(4);
}
void TfQuillora::btLetter5Click() {
    AddLetter(5);
}
void TfQuillora::btLetter6Click() {
    AddLetter(6);
}
