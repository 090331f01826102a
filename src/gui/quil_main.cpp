#include "quil_main.h"

#include "build_info.h"
#include "conj_file.h"
#include "design.h"
#include "dialogs.h"
#include "grammar.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "table.h"
#include "windows.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>

#include <algorithm>

using quil::ui::Dp;
using quil::ui::MessageKind;
using quil::ui::SetPixelFont;

TfQuillora* fQuillora = nullptr;

namespace {

const QString Caption = QStringLiteral("Spanish grammar");

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TfQuillora::TfQuillora(QWidget* parent) : QMainWindow(parent) {
    // The unit-level routines below work on the single instance.
    if (!fQuillora) {
        fQuillora = this;
    }
    ui.setupUi(this);
    quil::ui::ScaleFromDesign(this);
    // System menu and minimise box, no maximise box: the layout has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    SetPixelFont(this, 18, false);
    SetPixelFont(ui.stTitle, 20, true);
    SetPixelFont(ui.laQuestion, 17, true);
    for (QWidget* w : {static_cast<QWidget*>(ui.edExercise), static_cast<QWidget*>(ui.edAnswer),
                       static_cast<QWidget*>(ui.edEvaluation), static_cast<QWidget*>(ui.Label2),
                       static_cast<QWidget*>(ui.Label3), static_cast<QWidget*>(ui.Label4),
                       static_cast<QWidget*>(ui.Label5), static_cast<QWidget*>(ui.edQuestion),
                       static_cast<QWidget*>(ui.edCorrect), static_cast<QWidget*>(ui.edFalse),
                       static_cast<QWidget*>(ui.edSuccess)}) {
        SetPixelFont(w, 17, false);
    }
    for (QPushButton* b :
         {ui.btLetter1, ui.btLetter2, ui.btLetter3, ui.btLetter4, ui.btLetter5, ui.btLetter6}) {
        SetPixelFont(b, 17, true);
    }
    // The counter captions start at 728 as designed; a font wider than the designed one
    // moves them left together, so that none runs under its edit box.
    int widest = 0;
    for (QLabel* l : {ui.Label2, ui.Label3, ui.Label4, ui.Label5}) {
        widest = std::max(widest, l->fontMetrics().horizontalAdvance(l->text()));
    }
    const int left = std::min(Dp(728), ui.edQuestion->x() - 4 - widest);
    for (QLabel* l : {ui.Label2, ui.Label3, ui.Label4, ui.Label5}) {
        l->setGeometry(left, l->y(), ui.edQuestion->x() - 2 - left, l->height());
    }
    // The menu keeps the system's menu font, as its drop-down lists do.
    menuBar()->setFont(QApplication::font(menuBar()));
    centralWidget()->setFixedSize(Dp(882), Dp(298));
    setFixedSize(Dp(882), Dp(298) + menuBar()->sizeHint().height());
    move(Dp(283), Dp(137));

    Wire(ui.btQuestion, &QPushButton::clicked, &TfQuillora::btQuestionClick);
    Wire(ui.btAnswer, &QPushButton::clicked, &TfQuillora::btAnswerClick);
    // Return in the answer field answers, as long as there is a question to answer.
    connect(ui.edAnswer, &QLineEdit::returnPressed, this, [this] {
        if (ui.btAnswer->isEnabled()) {
            ui.btAnswer->click();
        }
    });
    Wire(ui.btLetter1, &QPushButton::clicked, &TfQuillora::btLetter1Click);
    Wire(ui.btLetter2, &QPushButton::clicked, &TfQuillora::btLetter2Click);
    Wire(ui.btLetter3, &QPushButton::clicked, &TfQuillora::btLetter3Click);
    Wire(ui.btLetter4, &QPushButton::clicked, &TfQuillora::btLetter4Click);
    Wire(ui.btLetter5, &QPushButton::clicked, &TfQuillora::btLetter5Click);
    Wire(ui.btLetter6, &QPushButton::clicked, &TfQuillora::btLetter6Click);

    Wire(ui.mConjExercise, &QAction::triggered, &TfQuillora::mConjExerciseClick);
    Wire(ui.mConjConj, &QAction::triggered, &TfQuillora::mConjConjClick);
    Wire(ui.mConjExit, &QAction::triggered, &TfQuillora::mConjExitClick);
    Wire(ui.mOptionsQuestions, &QAction::triggered, &TfQuillora::mOptionsQuestionsClick);
    WireCheckItem(ui.mOptionsDisplayConjSep, &TfQuillora::mOptionsDisplayConjSepClick);
    WireCheckItem(ui.mOptionsDisplayConjSep2, &TfQuillora::mOptionsDisplayConjSep2Click);
    WireCheckItem(ui.mOptionsDisplayConjColorIrreg,
                  &TfQuillora::mOptionsDisplayConjColorIrregClick);
    WireCheckItem(ui.mOptionsDisplayConjColorSame, &TfQuillora::mOptionsDisplayConjColorSameClick);
    WireCheckItem(ui.mOptionsDisplayExNoInd, &TfQuillora::mOptionsDisplayExNoIndClick);
    WireCheckItem(ui.mOptionsDisplayExNoAff, &TfQuillora::mOptionsDisplayExNoAffClick);
    WireCheckItem(ui.mOptionsUseImpPron, &TfQuillora::mOptionsUseImpPronClick);
    Wire(ui.mHelpGrammar, &QAction::triggered, &TfQuillora::mHelpGrammarClick);
    Wire(ui.mHelpHelp, &QAction::triggered, &TfQuillora::mHelpHelpClick);
    Wire(ui.mHelpAbout, &QAction::triggered, &TfQuillora::mHelpAboutClick);

    FormCreate();
}

TfQuillora::~TfQuillora() {
    if (fQuillora == this) {
        fQuillora = nullptr;
    }
}

// An exception of a handler is shown in the error box and ends only that handler.
template <typename Sender, typename Signal>
void TfQuillora::Wire(Sender* sender, Signal signal, void (TfQuillora::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { quil::ui::Guarded([&] { (this->*handler)(); }); });
}

// Qt flips a checkable item before it reports the click; the mark is put back so that
// the handler reads the mark as the learner saw it and sets the marks itself.
void TfQuillora::WireCheckItem(QAction* item, void (TfQuillora::*handler)()) {
    connect(item, &QAction::triggered, this, [this, item, handler] {
        item->setChecked(!item->isChecked());
        quil::ui::Guarded([&] { (this->*handler)(); });
    });
}

bool TfQuillora::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        quil::ui::Guarded([this] { FormActivate(); });
    }
    return QMainWindow::event(e);
}

quil::TQuestionOptions TfQuillora::QuestionOptions() const {
    quil::TQuestionOptions o;
    o.Ind = ExInd;
    o.Subj = ExSubj;
    o.Imp = ExImp;
    o.Part = ExPart;
    o.Masc = ExMasc;
    o.Fem = ExFem;
    o.Aff = ExAff;
    o.Neg = ExNeg;
    o.UseImpPron = UseImpPron;
    o.NoInd = ui.mOptionsDisplayExNoInd->isChecked();
    o.NoAff = ui.mOptionsDisplayExNoAff->isChecked();
    return o;
}

void TfQuillora::FormCreate() {
    // A catalogue that cannot be read is reported; the program then runs without verbs.
    NVerbs = 0;
    quil::ui::Guarded([this] {
        try {
            quil::ReadVerbs(Verbs, NVerbs);
        } catch (...) {
            NVerbs = 0;
            throw;
        }
    });
    quil::ConjFileName.clear();
    NQuestions = 20;
    VerbClasses = "ar_all";
    ExInd = true;
    ExSubj = true;
    ExImp = false;
    ExPart = false;
    ExAff = true;
    ExNeg = false;
    ExMasc = true;
    ExFem = false;
    UseImpPron = false;
    quil::Randomize(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
}

void TfQuillora::FormActivate() {
    NewExercise(NQuestions, ExTotal, ExQuestion, ExCorrect, ExFalse);
}

void SetEditColor(QLineEdit* ed, QPalette::ColorRole role, quil::TColor color) {
    QPalette p = ed->palette();
    if (color == quil::clDefault) {
        const QPalette normal = QApplication::palette(ed);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(group, role, normal.color(group, role));
        }
    } else {
        p.setColor(role, QColor(quil::RedOf(color), quil::GreenOf(color), quil::BlueOf(color)));
    }
    ed->setPalette(p);
}

void NewExercise(int count, int& total, int& question, int& correct, int& wrong) {
    total = count;
    question = 0;
    correct = 0;
    wrong = 0;
    if (!fQuillora) {
        return;
    }
    Ui::TfQuillora& ui = fQuillora->ui;
    ui.laQuestion->setText("Question");
    ui.edExercise->clear();
    ui.edExercise->setToolTip(QString());
    ui.edAnswer->clear();
    ui.edEvaluation->clear();
    SetEditColor(ui.edEvaluation, QPalette::Text, quil::clDefault);
    ui.edQuestion->clear();
    ui.edCorrect->clear();
    ui.edFalse->clear();
    ui.edSuccess->clear();
    SetEditColor(ui.edSuccess, QPalette::Base, quil::clDefault);
    ui.btQuestion->setEnabled(true);
    ui.btAnswer->setEnabled(false);
}

void DisplaySuccess(int questions, int correct) {
    const double x = quil::SuccessRate(questions, correct);
    QLineEdit* ed = fQuillora->ui.edSuccess;
    ed->setText(QLocale::system().toString(x, 'g', 15) + "%");
    SetEditColor(ed, QPalette::Base, quil::SuccessColor(x));
}

void EndExercise() {
    fQuillora->ui.btQuestion->setEnabled(false);
    fQuillora->ui.btAnswer->setEnabled(false);
    quil::ui::ShowMessage(fQuillora, "End of exercise", "All exercise questions have been done.",
                          MessageKind::Information);
}

void TfQuillora::ShowCounts() {
    ui.edQuestion->setText(QString::number(ExQuestion));
    ui.edCorrect->setText(QString::number(ExCorrect));
    ExFalse = ExQuestion - ExCorrect;
    ui.edFalse->setText(QString::number(ExFalse));
    DisplaySuccess(ExQuestion, ExCorrect);
}

void TfQuillora::btQuestionClick() {
    // The question is drawn before anything changes, so that settings under which no
    // question can be made leave the exercise as it was, with a message saying why.
    if (ExQuestion + 1 <= ExTotal) {
        const quil::TQuestionOptions options = QuestionOptions();
        std::string problem = quil::QuestionProblem(NVerbs, Verbs, VerbClasses, options);
        if (problem.empty() && !quil::DrawQuestion(NVerbs, Verbs, VerbClasses, options, CurVerb,
                                                   QuestionText, ExpectedAnswer)) {
            problem = quil::NoFormMessage;
        }
        if (!problem.empty()) {
            quil::ui::ShowMessage(this, Caption, Q(problem), MessageKind::Information);
            return;
        }
    }
    if (ExQuestion > 0) {
        ShowCounts(); // an unanswered question counts as false
    }
    ++ExQuestion;
    if (ExQuestion > ExTotal) {
        EndExercise();
        return;
    }
    ui.laQuestion->setText(QString("Question %1 / %2").arg(ExQuestion).arg(ExTotal));
    ui.edExercise->setText(Q(QuestionText));
    // What the asked verb means, for the learner who does not know it.
    ui.edExercise->setToolTip(Q(quil::MeaningText(CurVerb)));
    ui.edAnswer->clear();
    ui.edEvaluation->clear();
    ui.btAnswer->setEnabled(true);
    ui.btAnswer->setFocus();
    ui.edAnswer->setFocus();
}

void TfQuillora::btAnswerClick() {
    TypedAnswer = ui.edAnswer->text().toStdString();
    if (TypedAnswer == ExpectedAnswer) {
        ++ExCorrect;
        ui.edEvaluation->setText("Correct answer!");
        SetEditColor(ui.edEvaluation, QPalette::Text, quil::clLime);
    } else {
        ui.edEvaluation->setText("False! Correct answer is: " + Q(ExpectedAnswer));
        SetEditColor(ui.edEvaluation, QPalette::Text, quil::clRed);
    }
    ShowCounts();
    if (ExQuestion < ExTotal) {
        ui.btAnswer->setEnabled(false);
        ui.btQuestion->setFocus();
    } else {
        EndExercise();
    }
}

void TfQuillora::mConjExerciseClick() {
    quil::ui::NeedSelectEx()->exec();
    const TSelection s = fSelectEx->Selection();
    VerbClasses = quil::VerbClassSelection(s.Regular, s.Irregular, s.SemiIrregular);
    ExInd = s.Ind;
    ExSubj = s.Subj;
    ExImp = s.Imp;
    ExPart = s.Part;
    ExAff = s.Aff;
    ExNeg = s.Neg;
    ExMasc = s.Masc;
    ExFem = s.Fem;
    NewExercise(NQuestions, ExTotal, ExQuestion, ExCorrect, ExFalse);
}

void TfQuillora::mConjConjClick() {
    const QString text =
        quil::ui::InputBox(this, Caption, "Enter verb to be conjugated", QString());
    if (text.isEmpty()) {
        return;
    }
    // Taken exactly as typed: no trimming, no change of case.
    if (auto refusal = quil::CheckTableVerb(text.toStdString(), Verbs, NVerbs, CurVerb, CurModel)) {
        quil::ui::ShowMessage(this, Q(refusal->Caption), Q(refusal->Text), MessageKind::Error);
        return;
    }
    quil::OpenConjFile(CurModel);
    quil::ui::NeedConj();
    fConj->ConjVerb = CurVerb;
    fConj->ConjModel = CurModel;
    fConj->ConjFormKind = "affirmative";
    fConj->ConjGender = "masculine";
    fConj->SetChoiceFonts();
    fConj->OptUseImpPron = UseImpPron;
    fConj->OptSep = ui.mOptionsDisplayConjSep->isChecked();
    fConj->OptSep2 = ui.mOptionsDisplayConjSep2->isChecked();
    fConj->OptColorIrreg = ui.mOptionsDisplayConjColorIrreg->isChecked();
    fConj->OptColorSame = ui.mOptionsDisplayConjColorSame->isChecked();
    fConj->ConjIni = quil::ConjFile;
    // An open table shows the new verb when it is next activated.
    if (!fConj->isVisible()) {
        fConj->show();
        fConj->activateWindow();
    }
}

void TfQuillora::mConjExitClick() {
    close();
}

void TfQuillora::mOptionsQuestionsClick() {
    const QString text = quil::ui::InputBox(this, Caption, "Number of conjugation exercises",
                                            QString::number(NQuestions));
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
    NQuestions = std::max(n, 10);
}

namespace {

// An option that another depends on: unchecking it unchecks and disables the other,
// checking it enables the other, which stays unchecked.
void ToggleWithDependent(QAction* item, QAction* dependent) {
    const bool on = !item->isChecked();
    item->setChecked(on);
    if (!on) {
        dependent->setChecked(false);
    }
    dependent->setEnabled(on);
}

} // namespace

void TfQuillora::mOptionsDisplayConjSepClick() {
    ToggleWithDependent(ui.mOptionsDisplayConjSep, ui.mOptionsDisplayConjSep2);
}

void TfQuillora::mOptionsDisplayConjSep2Click() {
    ui.mOptionsDisplayConjSep2->setChecked(!ui.mOptionsDisplayConjSep2->isChecked());
}

void TfQuillora::mOptionsDisplayConjColorIrregClick() {
    ToggleWithDependent(ui.mOptionsDisplayConjColorIrreg, ui.mOptionsDisplayConjColorSame);
}

void TfQuillora::mOptionsDisplayConjColorSameClick() {
    ui.mOptionsDisplayConjColorSame->setChecked(!ui.mOptionsDisplayConjColorSame->isChecked());
}

void TfQuillora::mOptionsDisplayExNoIndClick() {
    ui.mOptionsDisplayExNoInd->setChecked(!ui.mOptionsDisplayExNoInd->isChecked());
}

void TfQuillora::mOptionsDisplayExNoAffClick() {
    ui.mOptionsDisplayExNoAff->setChecked(!ui.mOptionsDisplayExNoAff->isChecked());
}

void TfQuillora::mOptionsUseImpPronClick() {
    const bool on = !ui.mOptionsUseImpPron->isChecked();
    ui.mOptionsUseImpPron->setChecked(on);
    UseImpPron = on;
}

void TfQuillora::mHelpGrammarClick() {
    ShowHelp("conj");
}

void TfQuillora::mHelpHelpClick() {
    ShowHelp("help");
}

void TfQuillora::mHelpAboutClick() {
    quil::ui::ShowMessage(
        this, "About \"Quillora\"",
        QString("Spanish grammar:\r\nConjugation of verbs in -ar.\r\n\r\n"
                "Quillora %1, a trainer for the Spanish verbs in -ar, made with Qt.")
            .arg(quil::ProgramVersion),
        MessageKind::Information);
}

void AddLetter(int n) {
    QLineEdit* ed = fQuillora->ui.edAnswer;
    const std::string_view letter = quil::Letters[static_cast<std::size_t>(n)];
    ed->setText(ed->text() +
                QString::fromUtf8(letter.data(), static_cast<qsizetype>(letter.size())));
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
