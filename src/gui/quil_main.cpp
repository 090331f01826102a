#include "quil_main.h"

#include "ui_quil_main.h"

#include "accessible.h"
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
#include "spoken.h"
#include "table.h"
#include "windows.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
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

// How long the focus rests elsewhere before it comes back to a control that had it.
constexpr int RefocusMs = 250;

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
    quil::ui::InstallAccessibility();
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
    ui->edAnswer->installEventFilter(this); // Tab back into the field: see eventFilter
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
    WireToggle(ui->mOptionsReadableColours, &TfQuillora::mOptionsReadableColoursClick);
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
    // The application's focus and state signals must not reach a window half destroyed.
    disconnect(qApp, nullptr, this, nullptr);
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
        gate_.MainActivated(exercise_.ExQuestion() > 0, exercise_.Finished())) {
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

// A screen reader names an edit box by its caption where it has one beside it; a counter
// is read with its caption, "False: 2". The finding line is read as what it says, and
// nothing while it is empty.
void TfQuillora::NameForScreenReaders() {
    ui->Label2->setBuddy(ui->edQuestion);
    ui->Label3->setBuddy(ui->edCorrect);
    ui->Label4->setBuddy(ui->edFalse);
    ui->Label5->setBuddy(ui->edSuccess);
    quil::ui::ReadWithCaption(ui->edQuestion, ui->Label2);
    quil::ui::ReadWithCaption(ui->edCorrect, ui->Label3);
    quil::ui::ReadWithCaption(ui->edFalse, ui->Label4);
    quil::ui::ReadWithCaption(ui->edSuccess, ui->Label5);
    ui->edExercise->setAccessibleName("Question");
    ui->edAnswer->setAccessibleName("Your answer");
    ui->edEvaluation->setAccessibleName("Verdict");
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
        const quil::TDataFolder data = quil::ui::DataFolder();
        try {
            exercise_.ReadCatalogue(data.Folder);
        } catch (const quil::InOutError& e) {
            if (!e.Missing) {
                throw;
            }
            throw std::runtime_error(quil::MissingCatalogueText(data.Searched));
        }
    });
    exercise_.SetDefaults();
    // The menu marks start as the settings do.
    const quil::TExerciseSettings& settings = exercise_.Settings();
    ui->mOptionsUseImpPron->setChecked(settings.UseImpPron);
    ui->mOptionsDisplayExNoInd->setChecked(settings.NoInd);
    ui->mOptionsDisplayExNoAff->setChecked(settings.NoAff);
    ui->mOptionsAcceptSe->setChecked(settings.AcceptSe);
    ui->mOptionsNoVosotros->setChecked(settings.NoVosotros);
    exercise_.Seed(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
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
    // The box takes the focus at once: the last verdict is read with it.
    Ui::TfQuillora* ui = fQuillora->ui.get();
    quil::ui::ShowMessage(fQuillora, "End of exercise", "All exercise questions have been done.",
                          MessageKind::Information,
                          Q(quil::SpokenVerdict(ui->edEvaluation->text().toStdString(),
                                                ui->laFinding->text().toStdString())));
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

void TfQuillora::mConjExerciseClick() {
    quil::ui::NeedSelectEx()->exec();
    exercise_.ApplySelection(fSelectEx->Selection());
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
    QWidget* over = fConj && fConj->isActiveWindow() ? static_cast<QWidget*>(fConj) : this;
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
    quil::ui::NeedConj();
    // The same command, by the same key, in the table window.
    fConj->addAction(ui->mConjConj);
    fConj->ConjVerb = ex.CurVerb();
    fConj->ConjModel = CurModel;
    fConj->ConjFormKind = "affirmative";
    fConj->ConjGender = "masculine";
    fConj->SetChoiceFonts();
    fConj->OptUseImpPron = ex.Settings().UseImpPron;
    fConj->OptSep = ui->mOptionsDisplayConjSep->isChecked();
    fConj->OptSep2 = ui->mOptionsDisplayConjSep2->isChecked();
    fConj->OptColorIrreg = ui->mOptionsDisplayConjColorIrreg->isChecked();
    fConj->OptColorSame = ui->mOptionsDisplayConjColorSame->isChecked();
    fConj->ConjIni = ex.ConjFile();
    // The table shows the new verb at once, open or not, and comes to the front.
    fConj->FormActivate();
    fConj->show();
    fConj->raise();
    fConj->activateWindow();
}

void TfQuillora::mConjReviewClick() {
    ShowReview();
}

// An open review follows the exercise it shows.
void TfQuillora::RefreshReview() {
    if (fReview && fReview->isVisible()) {
        fReview->Fill(exercise_.Asked());
    }
}

void TfQuillora::ShowReview() {
    quil::ui::NeedReview()->ShowRecord(exercise_.Asked());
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

// An insertion at the end, not a new text: a screen reader then hears only the letter.
void AddText(std::string_view text) {
    QLineEdit* ed = fQuillora->ui->edAnswer;
    ed->end(false);
    ed->insert(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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
    // One voice at a time, a choice of one: choosing one unchecks the other, and choosing
    // the checked one again changes nothing.
    auto* voices = new QActionGroup(this);
    voices->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* voice : {ui->mOptionsSpeechVoiceSpain, ui->mOptionsSpeechVoiceLatin}) {
        voices->addAction(voice);
        connect(voice, &QAction::toggled, this, [this](bool on) {
            if (on) {
                quil::ui::Guarded([this] { UpdateSpeechCommands(); });
            }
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
    if (watched == ui->edAnswer && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            // Back by Tab, the answer keeps what was typed and typing goes on at its end; a
            // line edit would select it all, and the next key would replace it.
            ui->edAnswer->event(e);
            ui->edAnswer->deselect();
            ui->edAnswer->end(false);
            return true;
        }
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
    quil::ui::CurrentSpeaker().Say(Q(exercise_.ExpectedAnswer()), SpeechVoice(), SpeakSlowly());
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
            quil::ui::CurrentSpeaker().Say(Q(exercise_.ExpectedAnswer()), SpeechVoice(),
                                           SpeakSlowly());
        }
    });
}
