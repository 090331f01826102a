// The main window: the exercise, its settings and the menu that reaches the other windows.
#pragma once

#include "activation.h"
#include "exercise.h"
#include "table.h"
#include "verbs.h"
#include "windows.h"

#include <QMainWindow>

#include <memory>

#include <string>
#include <string_view>

class QEvent;
class QLineEdit;
class QWindow;

namespace quil::ui {
class TProgressKeeper;
class TSpeechMenu;
} // namespace quil::ui

namespace Ui {
class TfQuillora;
}

class TfQuillora : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate: reads the catalogue, sets the defaults, seeds the random source.
    explicit TfQuillora(QWidget* parent = nullptr);
    ~TfQuillora() override;

    // The exercise the window shows; nothing of it is saved between runs unless "Remember
    // my progress" is on (Progress()).
    quil::TExercise& Exercise() { return exercise_; }
    const quil::TExercise& Exercise() const { return exercise_; }

    // The model verb of the last conjugation-table request.
    quil::TVerb CurModel;

    // "Remember my progress": the history and the settings file.
    quil::ui::TProgressKeeper& Progress() { return *keeper_; }

    // Starts an exercise of exactly these questions, one each, however many they are.
    void StartPractice(std::vector<quil::TAskedQuestion> questions);
    // Opens the review of the last exercise.
    void ShowReview();
    void RefreshReview();

    void FormCreate();
    void FormActivate();
    void btQuestionClick();
    void btAnswerClick();
    void mConjExerciseClick();
    void mConjConjClick();
    void mConjReviewClick();
    void mConjDueClick();
    void mConjProgressClick();
    void mConjExitClick();
    void mOptionsQuestionsClick();
    // The option toggles: Qt sets the mark, the handler does what depends on it. The
    // marks of the root-and-rest separation and of the same colour need no handler.
    void mOptionsDisplayConjSepClick(bool on);
    void mOptionsDisplayConjColorIrregClick(bool on);
    void mOptionsDisplayExNoIndClick(bool on);
    void mOptionsDisplayExNoAffClick(bool on);
    void mOptionsUseImpPronClick(bool on);
    void mOptionsAcceptSeClick(bool on);
    void mOptionsNoVosotrosClick(bool on);
    void mOptionsReadableColoursClick(bool on);
    void mOptionsRememberClick(bool on);
    void mOptionsKeepExerciseClick(bool on);
    void mHelpGrammarClick();
    void mHelpHelpClick();
    void mHelpAboutClick();
    void btLetter1Click();
    void btLetter2Click();
    void btLetter3Click();
    void btLetter4Click();
    void btLetter5Click();
    void btLetter6Click();

    // The speech commands of the Options menu.
    quil::ui::TSpeechMenu& Speech() { return *speech_; }

    // The table's display options as the marks of "Conjugation display options" hold
    // them, with the exercise's imperative pronouns; setting them sets the marks.
    quil::TTableOptions TableOptions() const;
    void SetTableOptions(const quil::TTableOptions& options);

    // The other windows, which this one owns.
    quil::ui::TWindows& Windows() { return *windows_; }

    // Starts a new exercise of the window's number of questions: counters to zero, fields
    // empty, Question enabled, Answer disabled, the focus on Question.
    void NewExercise();
    // Writes the success rate of the exercise on its coloured background.
    void DisplaySuccess(int questions, int correct);
    // Disables both buttons and says that the exercise is over.
    void EndExercise();
    // Appends Letters[n] (1..6) to the end of the answer field.
    void AddLetter(int n);
    // Appends text to the end of the answer field.
    void AddText(std::string_view text);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    template <typename Sender, typename Signal>
    void Wire(Sender* sender, Signal signal, void (TfQuillora::*handler)());
    void WireToggle(QAction* item, void (TfQuillora::*handler)(bool));
    void ShowCounts(int questions, int correct);
    void SetFonts();
    void FitCounters();
    void NameForScreenReaders();
    void WireButtons();
    void WireLetterKeys();
    void WireMenu();
    void WireSpeech();
    void WireActivations();
    void OnFocusWindowChanged(QWindow* w);
    // Gives the control the focus, described by what a screen reader is to say; through
    // via when it has the focus already.
    void SpeakOnFocus(QWidget* control, const std::string& text, QWidget* via);

    // The caption of the window's boxes.
    static const QString Caption;
    static QString Q(const std::string& s) { return QString::fromStdString(s); }

    std::unique_ptr<Ui::TfQuillora> ui;
    quil::TExercise exercise_;
    // Decides which activations start a new exercise.
    quil::TActivationGate gate_;
    quil::ui::TSpeechMenu* speech_ = nullptr; // a child of the window
    std::unique_ptr<quil::ui::TProgressKeeper> keeper_;
    QString helpTopic_; // what the help window shows: a look-up when it is the grammar
    // Destroyed first, by the destructor, while this window is whole.
    std::unique_ptr<quil::ui::TWindows> windows_;
};

// The success rate as edSuccess shows it: "66.66%", "50%", with the system's decimal point.
QString SuccessText(double rate);

// The system's decimal point, with which the Success box and the review write rates.
std::string DecimalPoint();
