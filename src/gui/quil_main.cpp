#include "quil_main.h"

#include "ui_quil_main.h"

#include "build_info.h"
#include "colors.h"
#include "conj_file.h"
#include "data_folder.h"
#include "design.h"
#include "dialogs.h"
#include "grammar.h"
#include "progress_keeper.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_progress.h"
#include "quil_review.h"
#include "review.h"
#include "speaker.h"
#include "startup.h"
#include "table.h"
#include "windows.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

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

TfQuillora::TfQuillora(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfQuillora>()) {
    // The unit-level routines below work on the single instance.
    if (!fQuillora) {
        fQuillora = this;
    }
    ui->setupUi(this);
    quil::ui::ScaleFromDesign(this);
    // System menu and minimise box, no maximise box: the layout has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    SetPixelFont(this, 18, false);
    SetPixelFont(ui->stTitle, 20, true);
    SetPixelFont(ui->laQuestion, 17, true);
    SetPixelFont(ui->laFinding, 17, false);
    for (QWidget* w : {static_cast<QWidget*>(ui->edExercise), static_cast<QWidget*>(ui->edAnswer),
                       static_cast<QWidget*>(ui->edEvaluation), static_cast<QWidget*>(ui->Label2),
                       static_cast<QWidget*>(ui->Label3), static_cast<QWidget*>(ui->Label4),
                       static_cast<QWidget*>(ui->Label5), static_cast<QWidget*>(ui->edQuestion),
                       static_cast<QWidget*>(ui->edCorrect), static_cast<QWidget*>(ui->edFalse),
                       static_cast<QWidget*>(ui->edSuccess)}) {
        SetPixelFont(w, 17, false);
    }
    for (QPushButton* b : {ui->btLetter1, ui->btLetter2, ui->btLetter3, ui->btLetter4,
                           ui->btLetter5, ui->btLetter6}) {
        SetPixelFont(b, 17, true);
    }
    FitCounters();
    NameForScreenReaders();
    // The menu keeps the system's menu font, as its drop-down lists do.
    menuBar()->setFont(QApplication::font(menuBar()));
    centralWidget()->setFixedSize(Dp(882), Dp(298));
    quil::ui::PutInScrollArea(this);
    setFixedSize(Dp(882), Dp(298) + menuBar()->sizeHint().height());
    quil::ui::KeepOnScreen(this, QPoint(Dp(283), Dp(137)));

    Wire(ui->btQuestion, &QPushButton::clicked, &TfQuillora::btQuestionClick);
    Wire(ui->btAnswer, &QPushButton::clicked, &TfQuillora::btAnswerClick);
    // Return in the answer field answers a pending question, and asks the next one when
    // there is none to answer.
    connect(ui->edAnswer, &QLineEdit::returnPressed, this, [this] {
        if (ui->btAnswer->isEnabled()) {
            ui->btAnswer->click();
        } else if (ui->btQuestion->isEnabled()) {
            ui->btQuestion->click();
        }
    });
    Wire(ui->btLetter1, &QPushButton::clicked, &TfQuillora::btLetter1Click);
    Wire(ui->btLetter2, &QPushButton::clicked, &TfQuillora::btLetter2Click);
    Wire(ui->btLetter3, &QPushButton::clicked, &TfQuillora::btLetter3Click);
    Wire(ui->btLetter4, &QPushButton::clicked, &TfQuillora::btLetter4Click);
    Wire(ui->btLetter5, &QPushButton::clicked, &TfQuillora::btLetter5Click);
    Wire(ui->btLetter6, &QPushButton::clicked, &TfQuillora::btLetter6Click);
    WireLetterKeys();

    Wire(ui->mConjExercise, &QAction::triggered, &TfQuillora::mConjExerciseClick);
    Wire(ui->mConjConj, &QAction::triggered, &TfQuillora::mConjConjClick);
    Wire(ui->mConjReview, &QAction::triggered, &TfQuillora::mConjReviewClick);
    Wire(ui->mConjDue, &QAction::triggered, &TfQuillora::mConjDueClick);
    Wire(ui->mConjProgress, &QAction::triggered, &TfQuillora::mConjProgressClick);
    Wire(ui->mConjExit, &QAction::triggered, &TfQuillora::mConjExitClick);
    Wire(ui->mOptionsQuestions, &QAction::triggered, &TfQuillora::mOptionsQuestionsClick);
    WireToggle(ui->mOptionsDisplayConjSep, &TfQuillora::mOptionsDisplayConjSepClick);
    WireToggle(ui->mOptionsDisplayConjColorIrreg, &TfQuillora::mOptionsDisplayConjColorIrregClick);
    WireToggle(ui->mOptionsDisplayExNoInd, &TfQuillora::mOptionsDisplayExNoIndClick);
    WireToggle(ui->mOptionsDisplayExNoAff, &TfQuillora::mOptionsDisplayExNoAffClick);
    WireToggle(ui->mOptionsUseImpPron, &TfQuillora::mOptionsUseImpPronClick);
    WireToggle(ui->mOptionsAcceptSe, &TfQuillora::mOptionsAcceptSeClick);
    WireToggle(ui->mOptionsNoVosotros, &TfQuillora::mOptionsNoVosotrosClick);
    WireToggle(ui->mOptionsRemember, &TfQuillora::mOptionsRememberClick);
    WireToggle(ui->mOptionsKeepExercise, &TfQuillora::mOptionsKeepExerciseClick);
    Wire(ui->mHelpGrammar, &QAction::triggered, &TfQuillora::mHelpGrammarClick);
    Wire(ui->mHelpHelp, &QAction::triggered, &TfQuillora::mHelpHelpClick);
    Wire(ui->mHelpAbout, &QAction::triggered, &TfQuillora::mHelpAboutClick);
    WireSpeech();

    FormCreate();
    // Off until the learner turns it on; a run that had it on brings its settings back.
    keeper_ = std::make_unique<quil::ui::TProgressKeeper>(*this, exercise_, *ui->mOptionsRemember);
    keeper_->BeforeNotice = [this] { gate_.KeepNextActivation(); };
    keeper_->Start();
    // Ready before any activation: without a window manager the first activation may never
    // come, and Question must still ask question 1.
    NewExercise();

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) {
                    gate_.ApplicationDeactivated();
                }
            });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        // Menus and tooltips take no activation from the window they belong to.
        if (w && w != windowHandle() && w->type() != Qt::Popup && w->type() != Qt::ToolTip) {
            // Back from the progress window, as from the review, the exercise goes on.
            if ((fReview && w == fReview->windowHandle()) ||
                (fProgress && w == fProgress->windowHandle())) {
                gate_.ReviewWindowActivated();
            } else {
                const quil::TOwnWindow own =
                    fConj && w == fConj->windowHandle() ? quil::TOwnWindow::Table
                    : fHelp && w == fHelp->windowHandle() && helpTopic_ == "conj"
                        ? quil::TOwnWindow::Grammar
                        : quil::TOwnWindow::Other;
                if (gate_.OwnWindowActivated(own) && exercise_.MarkLookedUp()) {
                    RefreshReview();
                }
            }
        }
    });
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

// Qt sets the mark of a checkable item; the handler hears the new state once, whether a
// click or the program changed it.
void TfQuillora::WireToggle(QAction* item, void (TfQuillora::*handler)(bool)) {
    connect(item, &QAction::toggled, this,
            [this, handler](bool on) { quil::ui::Guarded([&] { (this->*handler)(on); }); });
}

bool TfQuillora::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate &&
        gate_.MainActivated(exercise_.ExQuestion > 0, exercise_.Finished())) {
        quil::ui::Guarded([this] { FormActivate(); });
    }
    return QMainWindow::event(e);
}

void TfQuillora::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && isMinimized()) {
        gate_.Minimised();
    }
    QMainWindow::changeEvent(e);
}

// The designed 65 pixels are too narrow for "33.33%" in many fonts: the boxes grow to
// the left, all four alike, so that the widest text shows whole; their captions move with
// them.
void TfQuillora::FitCounters() {
    QLineEdit* const boxes[] = {ui->edQuestion, ui->edCorrect, ui->edFalse, ui->edSuccess};
    const QFontMetricsF fm(ui->edSuccess->font(), ui->edSuccess);
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c) {
        digit = std::max(digit, fm.horizontalAdvance(QChar(c)));
    }
    const QString point = QLocale::system().decimalPoint();
    const qreal text = std::max(
        {fm.horizontalAdvance("100%"), 4 * digit + fm.horizontalAdvance(point + "%"), 5 * digit});
    const int needed = quil::ui::LineEditWidthFor(ui->edSuccess, text);
    const int right = ui->edQuestion->x() + ui->edQuestion->width();
    const int width = std::max(ui->edQuestion->width(), needed);
    for (QLineEdit* ed : boxes) {
        ed->setGeometry(right - width, ed->y(), width, ed->height());
    }
    // The captions start at 728 as designed; a wider font or wider boxes move them left
    // together, so that none runs under its box.
    int widest = 0;
    for (QLabel* l : {ui->Label2, ui->Label3, ui->Label4, ui->Label5}) {
        widest = std::max(widest, l->fontMetrics().horizontalAdvance(l->text()));
    }
    const int left = std::min(Dp(728), ui->edQuestion->x() - 4 - widest);
    for (QLabel* l : {ui->Label2, ui->Label3, ui->Label4, ui->Label5}) {
        l->setGeometry(left, l->y(), ui->edQuestion->x() - 2 - left, l->height());
    }
}

// A screen reader names an edit box by its caption where it has one beside it.
void TfQuillora::NameForScreenReaders() {
    ui->Label2->setBuddy(ui->edQuestion);
    ui->Label3->setBuddy(ui->edCorrect);
    ui->Label4->setBuddy(ui->edFalse);
    ui->Label5->setBuddy(ui->edSuccess);
    ui->edExercise->setAccessibleName("Question");
    ui->edAnswer->setAccessibleName("Your answer");
    ui->edEvaluation->setAccessibleName("Verdict");
    ui->laFinding->setAccessibleName("Why the answer is wrong");
    // The menu bar's own button for titles that do not fit, shown only then.
    if (auto* more = menuBar()->findChild<QToolButton*>("qt_menubar_ext_button")) {
        more->setAccessibleName("More menus");
    }
}

// Alt and the letter types the accented letters, as their buttons do; Alt+Shift+U types
// the ü that has no button. The menu titles take Alt+C, Alt+P and Alt+H.
void TfQuillora::WireLetterKeys() {
    const struct {
        QPushButton* Button;
        const char* Key;
        void (TfQuillora::*Handler)();
    } keys[] = {{ui->btLetter1, "Alt+A", &TfQuillora::btLetter1Click},
                {ui->btLetter2, "Alt+E", &TfQuillora::btLetter2Click},
                {ui->btLetter3, "Alt+I", &TfQuillora::btLetter3Click},
                {ui->btLetter4, "Alt+O", &TfQuillora::btLetter4Click},
                {ui->btLetter5, "Alt+U", &TfQuillora::btLetter5Click},
                {ui->btLetter6, "Alt+N", &TfQuillora::btLetter6Click}};
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(QKeySequence(k.Key), this);
        Wire(shortcut, &QShortcut::activated, k.Handler);
        k.Button->setToolTip(
            QString("Adds %1 to the end of the answer (%2)")
                .arg(k.Button->text(), QKeySequence(k.Key).toString(QKeySequence::NativeText)));
    }
    const QKeySequence uKey("Alt+Shift+U");
    auto* u = new QShortcut(uKey, this);
    connect(u, &QShortcut::activated, this, [] { AddText(quil::LetterUDiaeresis); });
    ui->edAnswer->setToolTip(
        QString("Type your answer here. Return answers, or asks the next question. %1 adds ü.")
            .arg(uKey.toString(QKeySequence::NativeText)));
}

void TfQuillora::FormCreate() {
    // A catalogue that cannot be read is reported; the program then runs without verbs. A
    // missing one is said so with the folders it was looked for in.
    quil::ui::Guarded([this] {
        try {
            exercise_.ReadCatalogue();
        } catch (const quil::InOutError& e) {
            if (!e.Missing) {
                throw;
            }
            std::vector<std::filesystem::path> searched = quil::ui::DataFoldersSearched();
            if (searched.empty()) {
                searched = quil::DataFolderSearch(exercise_.DataFolder, {});
            }
            throw std::runtime_error(quil::MissingCatalogueText(searched));
        }
    });
    exercise_.SetDefaults();
    // The menu marks start as the settings do.
    ui->mOptionsUseImpPron->setChecked(exercise_.UseImpPron);
    ui->mOptionsDisplayExNoInd->setChecked(exercise_.NoInd);
    ui->mOptionsDisplayExNoAff->setChecked(exercise_.NoAff);
    ui->mOptionsAcceptSe->setChecked(exercise_.AcceptSe);
    ui->mOptionsNoVosotros->setChecked(exercise_.NoVosotros);
    quil::TExercise::Seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
}

void TfQuillora::FormActivate() {
    NewExercise();
}

void NewExercise() {
    if (!fQuillora) {
        return;
    }
    fQuillora->Exercise().NewExercise();
    Ui::TfQuillora* ui = fQuillora->ui.get();
    ui->laQuestion->setText("Question");
    ui->edExercise->clear();
    ui->edExercise->setToolTip(QString());
    ui->edAnswer->clear();
    ui->edEvaluation->clear();
    ui->laFinding->clear();
    quil::ui::SetTextColor(ui->edEvaluation, quil::clDefault);
    ui->edQuestion->clear();
    ui->edCorrect->clear();
    ui->edFalse->clear();
    ui->edSuccess->clear();
    quil::ui::SetBoxColor(ui->edSuccess, quil::clDefault);
    ui->btQuestion->setEnabled(true);
    ui->btAnswer->setEnabled(false);
}

std::string DecimalPoint() {
    return QLocale::system().decimalPoint().toStdString();
}

QString SuccessText(double rate) {
    return Q(quil::RateText(rate, DecimalPoint())) + "%";
}

void DisplaySuccess(int questions, int correct) {
    const double x = quil::SuccessRate(questions, correct);
    QLineEdit* ed = fQuillora->ui->edSuccess;
    ed->setText(SuccessText(x));
    quil::ui::SetBoxColor(ed, quil::SuccessColor(x));
}

void EndExercise() {
    fQuillora->ui->btQuestion->setEnabled(false);
    fQuillora->ui->btAnswer->setEnabled(false);
    quil::ui::ShowMessage(fQuillora, "End of exercise", "All exercise questions have been done.",
                          MessageKind::Information);
    if (fQuillora->ui->mOptionsShowReview->isChecked()) {
        // The closed message makes the main window active and so starts a new exercise;
        // the review may take the activation first, and back from it none would start.
        fQuillora->FormActivate();
        fQuillora->ShowReview();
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
    ui->laQuestion->setText(QString("Question %1 / %2").arg(ex.ExQuestion).arg(ex.ExTotal));
    ui->edExercise->setText(Q(ex.QuestionText));
    RefreshReview();
    // What the asked verb means, for the learner who does not know it.
    ui->edExercise->setToolTip(Q(quil::MeaningText(ex.CurVerb)));
    ui->edAnswer->clear();
    ui->edEvaluation->clear();
    ui->btAnswer->setEnabled(true);
    ui->btAnswer->setFocus();
    ui->edAnswer->setFocus();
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
        ui->edEvaluation->setText("False! Correct answer is: " + Q(exercise_.ExpectedAnswer));
        quil::ui::SetTextColor(ui->edEvaluation, quil::clRed);
        ui->laFinding->setText(Q(exercise_.Asked.back().Finding.Text));
    }
    ShowCounts(exercise_.ExQuestion, exercise_.ExCorrect);
    RefreshReview();
    if (!exercise_.Finished()) {
        ui->btAnswer->setEnabled(false);
        ui->btQuestion->setFocus();
    } else {
        EndExercise();
    }
}

void TfQuillora::mConjExerciseClick() {
    quil::ui::NeedSelectEx()->exec();
    exercise_.ApplySelection(fSelectEx->Selection());
    exercise_.ExTenses = fSelectEx->Tenses();
    keeper_->Save();
    NewExercise();
}

void TfQuillora::mConjConjClick() {
    // The box completes the catalogue's infinitives, in their exact case as the check is.
    QStringList infinitives;
    quil::TExercise& ex = exercise_;
    for (int i = 0; i < ex.NVerbs; ++i) {
        const quil::TVerb& v = ex.Verbs[static_cast<std::size_t>(i)];
        if (!v.Infinitive.empty() && !infinitives.contains(Q(v.Infinitive))) {
            infinitives << Q(v.Infinitive);
        }
    }
    const QString text =
        quil::ui::InputBox(this, Caption, "Enter verb to be conjugated", QString(), infinitives);
    if (text.isEmpty()) {
        return;
    }
    // Taken exactly as typed: no trimming, no change of case.
    // The verb asked for becomes the current verb, as the exercise's questions do.
    if (auto refusal =
            quil::CheckTableVerb(text.toStdString(), ex.Verbs, ex.NVerbs, ex.CurVerb, CurModel)) {
        quil::ui::ShowMessage(this, Q(refusal->Caption), Q(refusal->Text), MessageKind::Error);
        return;
    }
    ex.OpenConjFile(CurModel);
    quil::ui::NeedConj();
    fConj->ConjVerb = ex.CurVerb;
    fConj->ConjModel = CurModel;
    fConj->ConjFormKind = "affirmative";
    fConj->ConjGender = "masculine";
    fConj->SetChoiceFonts();
    fConj->OptUseImpPron = ex.UseImpPron;
    fConj->OptSep = ui->mOptionsDisplayConjSep->isChecked();
    fConj->OptSep2 = ui->mOptionsDisplayConjSep2->isChecked();
    fConj->OptColorIrreg = ui->mOptionsDisplayConjColorIrreg->isChecked();
    fConj->OptColorSame = ui->mOptionsDisplayConjColorSame->isChecked();
    fConj->ConjIni = ex.ConjFile;
    // An open table shows the new verb when it is next activated.
    if (!fConj->isVisible()) {
        fConj->show();
        fConj->activateWindow();
    }
}

void TfQuillora::mConjReviewClick() {
    ShowReview();
}

// An open review follows the exercise it shows.
void TfQuillora::RefreshReview() {
    if (fReview && fReview->isVisible()) {
        fReview->Fill(exercise_.Asked);
    }
}

void TfQuillora::ShowReview() {
    quil::ui::NeedReview()->ShowRecord(exercise_.Asked);
}

void TfQuillora::mConjDueClick() {
    keeper_->PractiseDue();
}

void TfQuillora::mConjProgressClick() {
    quil::ui::NeedProgress()->ShowProgress();
}

void TfQuillora::StartPractice(std::vector<quil::TAskedQuestion> questions) {
    if (questions.empty()) {
        return;
    }
    NewExercise();
    exercise_.StartPractice(std::move(questions));
    ui->btQuestion->setFocus();
}

void TfQuillora::mConjExitClick() {
    close();
}

void TfQuillora::mOptionsQuestionsClick() {
    const QString text = quil::ui::InputBox(this, Caption, "Number of conjugation exercises",
                                            QString::number(exercise_.NQuestions));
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

void TfQuillora::mOptionsDisplayConjSepClick(bool on) {
    SetDependent(ui->mOptionsDisplayConjSep2, on);
}

void TfQuillora::mOptionsDisplayConjColorIrregClick(bool on) {
    SetDependent(ui->mOptionsDisplayConjColorSame, on);
}

void TfQuillora::mOptionsDisplayExNoIndClick(bool on) {
    exercise_.NoInd = on;
}

void TfQuillora::mOptionsDisplayExNoAffClick(bool on) {
    exercise_.NoAff = on;
}

void TfQuillora::mOptionsUseImpPronClick(bool on) {
    exercise_.UseImpPron = on;
}

void TfQuillora::mOptionsAcceptSeClick(bool on) {
    exercise_.AcceptSe = on;
}

void TfQuillora::mOptionsNoVosotrosClick(bool on) {
    exercise_.NoVosotros = on;
}

void TfQuillora::mOptionsRememberClick(bool on) {
    keeper_->SetOn(on);
}

void TfQuillora::mOptionsKeepExerciseClick(bool on) {
    gate_.SetKeepExercise(on);
}

void TfQuillora::mHelpGrammarClick() {
    helpTopic_ = "conj";
    ShowHelp("conj");
}

void TfQuillora::mHelpHelpClick() {
    helpTopic_ = "help";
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

void AddText(std::string_view text) {
    QLineEdit* ed = fQuillora->ui->edAnswer;
    ed->setText(ed->text() + QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void AddLetter(int n) {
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

// Speech. The unit is loaded the first time the Options menu opens or a speech command is
// used, not at start. The answer can be heard once its verdict is shown, never while the
// question waits for it: the state is read from the Answer button and the verdict field,
// so the exercise code needs to know nothing of speech.

using quil::speech::Voice;

namespace {

int VoiceIndex(Voice v) {
    return v == Voice::Spain ? 0 : 1;
}

} // namespace

void TfQuillora::WireSpeech() {
    Wire(ui->mOptionsSay, &QAction::triggered, &TfQuillora::mOptionsSayClick);
    // One voice at a time, marked as the other options are: choosing one unchecks the
    // other, and choosing the checked one again keeps it.
    for (auto [voice, other] :
         {std::pair{ui->mOptionsSpeechVoiceSpain, ui->mOptionsSpeechVoiceLatin},
          std::pair{ui->mOptionsSpeechVoiceLatin, ui->mOptionsSpeechVoiceSpain}}) {
        connect(voice, &QAction::toggled, this, [this, voice, other](bool on) {
            quil::ui::Guarded([&] {
                if (on) {
                    other->setChecked(false);
                } else if (!other->isChecked()) {
                    voice->setChecked(true);
                }
                UpdateSpeechCommands();
            });
        });
    }
    // The shortcut works wherever the focus is in the window, the menu closed.
    ui->mOptionsSay->setShortcutContext(Qt::WindowShortcut);
    addAction(ui->mOptionsSay);
    ui->mOptions->setToolTipsVisible(true);
    ui->mOptionsSpeechVoice->setToolTipsVisible(true);
    connect(ui->mOptions, &QMenu::aboutToShow, this,
            [this] { quil::ui::Guarded([this] { CheckSpeech(); }); });
    ui->btAnswer->installEventFilter(this);
    connect(ui->edEvaluation, &QLineEdit::textChanged, this, &TfQuillora::OnVerdictChanged);
    UpdateSpeechCommands();
}

bool TfQuillora::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ui->btAnswer && e->type() == QEvent::EnabledChange) {
        UpdateSpeechCommands();
    }
    return QMainWindow::eventFilter(watched, e);
}

Voice TfQuillora::SpeechVoice() const {
    return ui->mOptionsSpeechVoiceLatin->isChecked() ? Voice::LatinAmerica : Voice::Spain;
}

bool TfQuillora::SpeakSlowly() const {
    return ui->mOptionsSpeakSlowly->isChecked();
}

void TfQuillora::CheckSpeech() {
    quil::ui::Speaker& speaker = quil::ui::CurrentSpeaker();
    for (Voice v : {Voice::Spain, Voice::LatinAmerica}) {
        speechWhyNot_[VoiceIndex(v)] = speaker.Unavailable(v);
    }
    speechChecked_ = true;
    UpdateSpeechCommands();
}

void TfQuillora::UpdateSpeechCommands() {
    // Until the unit has been asked, the commands stay enabled; using one asks it.
    const QString whyNot = speechWhyNot_[VoiceIndex(SpeechVoice())];
    const bool answerShown = !ui->btAnswer->isEnabled() && !ui->edEvaluation->text().isEmpty();
    auto set = [](QAction* item, const QString& why) {
        item->setEnabled(why.isEmpty());
        item->setToolTip(why);
    };
    if (!whyNot.isEmpty()) {
        set(ui->mOptionsSay, whyNot);
    } else {
        set(ui->mOptionsSay,
            answerShown ? QString()
                        : QString("The correct answer can be heard once its verdict is shown."));
    }
    set(ui->mOptionsSayAfterVerdict, whyNot);
    set(ui->mOptionsSpeakSlowly, whyNot);
    set(ui->mOptionsSpeechVoiceSpain, speechWhyNot_[0]);
    set(ui->mOptionsSpeechVoiceLatin, speechWhyNot_[1]);
    // The voices can be changed as long as one of them can be heard.
    set(ui->mOptionsSpeechVoice->menuAction(),
        !speechWhyNot_[0].isEmpty() && !speechWhyNot_[1].isEmpty() ? whyNot : QString());
}

void TfQuillora::mOptionsSayClick() {
    // The shortcut can come before the menu has ever been opened.
    if (!speechChecked_) {
        CheckSpeech();
        if (!ui->mOptionsSay->isEnabled()) {
            return;
        }
    }
    quil::ui::CurrentSpeaker().Say(Q(exercise_.ExpectedAnswer), SpeechVoice(), SpeakSlowly());
}

void TfQuillora::OnVerdictChanged() {
    UpdateSpeechCommands();
    if (ui->edEvaluation->text().isEmpty() || !ui->mOptionsSayAfterVerdict->isChecked()) {
        return;
    }
    quil::ui::Guarded([this] {
        if (!speechChecked_) {
            CheckSpeech();
        }
        if (speechWhyNot_[VoiceIndex(SpeechVoice())].isEmpty()) {
            quil::ui::CurrentSpeaker().Say(Q(exercise_.ExpectedAnswer), SpeechVoice(),
                                           SpeakSlowly());
        }
    });
}
