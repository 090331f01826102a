#include "quil_main.h"

#include "ui_quil_main.h"

#include "accessible.h"
#include "data_folder.h"
#include "design.h"
#include "dialogs.h"
#include "grammar.h"
#include "progress_keeper.h"
#include "quil_conj.h"
#include "quil_help.h"
#include "quil_progress.h"
#include "quil_review.h"
#include "speech_menu.h"
#include "startup.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QShortcut>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

// The main window: its making, its layout, and what its controls and the application's
// signals are wired to. The exercise is in quil_main_exercise.cpp, the menu's commands in
// quil_main_menu.cpp.

using quil::ui::Dp;
using quil::ui::SetPixelFont;

namespace {

TfQuillora* mainWindow = nullptr; // the program's: the first one made

} // namespace

const QString TfQuillora::Caption = QStringLiteral("Spanish grammar");

TfQuillora* fQuillora() {
    return mainWindow;
}

TfQuillora::TfQuillora(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfQuillora>()),
      windows_(std::make_unique<quil::ui::TWindows>()) {
    if (!mainWindow) {
        mainWindow = this;
    }
    quil::ui::InstallAccessibility();
    ui->setupUi(this);
    quil::ui::ScaleFromDesign(this);
    // System menu and minimise box, no maximise box: the layout has a fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetFonts();
    FitCounters();
    NameForScreenReaders();
    // The menu keeps the system's menu font, as its drop-down lists do.
    menuBar()->setFont(QApplication::font(menuBar()));
    centralWidget()->setFixedSize(Dp(882), Dp(298));
    quil::ui::PutInScrollArea(this);
    setFixedSize(Dp(882), Dp(298) + menuBar()->sizeHint().height());
    quil::ui::KeepOnScreen(this, QPoint(Dp(283), Dp(137)));

    WireButtons();
    WireMenu();
    WireSpeech();

    FormCreate();
    // Off until the learner turns it on; a run that had it on brings its settings back.
    keeper_ = std::make_unique<quil::ui::TProgressKeeper>(*this, exercise_, *ui->mOptionsRemember);
    keeper_->BeforeNotice = [this] { gate_.KeepNextActivation(); };
    keeper_->Start();
    // Ready before any activation: without a window manager the first activation may never
    // come, and Question must still ask question 1.
    NewExercise();
    WireActivations();
}

TfQuillora::~TfQuillora() {
    // The application's focus and state signals must not reach a window half destroyed.
    disconnect(qApp, nullptr, this, nullptr);
    // The other windows go while this one is whole: their last events may still reach it.
    windows_.reset();
    if (mainWindow == this) {
        mainWindow = nullptr;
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

void TfQuillora::SetFonts() {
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
}

void TfQuillora::WireButtons() {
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
}

void TfQuillora::WireMenu() {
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
}

// The application's signals: a deactivation of the whole program, and the activation of
// one of its other windows, which decides whether coming back starts a new exercise.
void TfQuillora::WireActivations() {
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) {
                    gate_.ApplicationDeactivated();
                }
            });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TfQuillora::OnFocusWindowChanged);
}

void TfQuillora::OnFocusWindowChanged(QWindow* w) {
    // Menus and tooltips take no activation from the window they belong to.
    if (w && w != windowHandle() && w->type() != Qt::Popup && w->type() != Qt::ToolTip) {
        // Back from the progress window, as from the review, the exercise goes on.
        const auto is = [w](QWidget* window) { return window && w == window->windowHandle(); };
        if (is(windows_->Made<TfReview>()) || is(windows_->Made<TfProgress>())) {
            gate_.ReviewWindowActivated();
        } else {
            const quil::TOwnWindow own = is(windows_->Made<TfConj>()) ? quil::TOwnWindow::Table
                                         : is(windows_->Made<TfHelp>()) && helpTopic_ == "conj"
                                             ? quil::TOwnWindow::Grammar
                                             : quil::TOwnWindow::Other;
            if (gate_.OwnWindowActivated(own) && exercise_.MarkLookedUp()) {
                RefreshReview();
            }
        }
    }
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
    connect(u, &QShortcut::activated, this, [this] { AddText(quil::LetterUDiaeresis); });
    ui->edAnswer->setToolTip(
        QString("Type your answer here. Return answers, or asks the next question. %1 adds ü.")
            .arg(uKey.toString(QKeySequence::NativeText)));
}

void TfQuillora::FormCreate() {
    // A catalogue that cannot be read is reported; the program then runs without verbs. A
    // missing one is said so with the folders it was looked for in.
    quil::ui::Guarded([this] {
        const quil::TDataFolder found = quil::ui::DataFolder();
        try {
            exercise_.ReadCatalogue(found.Folder);
        } catch (const quil::InOutError& e) {
            if (!e.Missing) {
                throw;
            }
            throw std::runtime_error(quil::MissingCatalogueText(found.Searched));
        }
    });
    exercise_.SetDefaults();
    // The menu marks start as the settings do.
    SetTableOptions(quil::DefaultTableOptions);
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

// The speech commands read the exercise's state from the Answer button and the verdict.
void TfQuillora::WireSpeech() {
    speech_ = new quil::ui::TSpeechMenu(
        this,
        {ui->mOptions, ui->mOptionsSpeechVoice, ui->mOptionsSay, ui->mOptionsSayAfterVerdict,
         ui->mOptionsSpeechVoiceSpain, ui->mOptionsSpeechVoiceLatin, ui->mOptionsSpeakSlowly},
        {ui->btAnswer, ui->edEvaluation, [this] { return Q(exercise_.ExpectedAnswer()); }});
}

bool TfQuillora::eventFilter(QObject* watched, QEvent* e) {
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
