// The speech commands of the Options menu: "Say the correct answer", saying it after each
// verdict, the voice and the rate. The table window asks it for the voice and the rate.
#pragma once

#include "voices.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace quil::ui {

// The menu's items, made by the main window's form.
struct TSpeechItems {
    QMenu* Options; // the menu they stand in: opening it asks the speech unit
    QMenu* Voices;  // "Speech voice"
    QAction* Say;   // "Say the correct answer"
    QAction* SayAfterVerdict;
    QAction* Spain;
    QAction* Latin;
    QAction* Slowly;
};

// What is heard once the verdict is shown: the state is read from the Answer button and the
// verdict box, so that the exercise needs to know nothing of speech.
struct TSpeechExercise {
    QPushButton* Answer;
    QLineEdit* Verdict;
    std::function<QString()> CorrectAnswer;
};

class TSpeechMenu : public QObject {
    Q_OBJECT
public:
    // The voice starts as DefaultVoice; Say's shortcut works anywhere in window.
    TSpeechMenu(QWidget* window, const TSpeechItems& items, TSpeechExercise exercise);

    // The voice and the rate as the marks hold them.
    quil::speech::Voice SpeechVoice() const;
    bool SpeakSlowly() const;

    // "Say the correct answer".
    void mOptionsSayClick();
    // Loads the speech unit if it is not loaded yet and asks it what it can say now.
    void CheckSpeech();
    // Enables the speech commands that can serve now; a tooltip says why the others cannot.
    void UpdateSpeechCommands();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void OnVerdictChanged();
    void SayCorrectAnswer();
    const QString& WhyNot(quil::speech::Voice v) const;

    TSpeechItems items_;
    TSpeechExercise exercise_;
    bool checked_ = false;
    QString whyNot_[2]; // per voice, from the last CheckSpeech
};

} // namespace quil::ui
