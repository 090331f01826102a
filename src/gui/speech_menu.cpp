#include "speech_menu.h"

#include "dialogs.h"
#include "speaker.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

// The unit is loaded the first time the Options menu opens or a speech command is used,
// not at start. The answer can be heard once its verdict is shown, never while the question
// waits for it.

namespace quil::ui {

using quil::speech::Voice;

namespace {

int VoiceIndex(Voice v) {
    return v == Voice::Spain ? 0 : 1;
}

} // namespace

TSpeechMenu::TSpeechMenu(QWidget* window, const TSpeechItems& items, TSpeechExercise exercise)
    : QObject(window), items_(items), exercise_(std::move(exercise)) {
    connect(items_.Say, &QAction::triggered, this,
            [this] { Guarded([this] { mOptionsSayClick(); }); });
    // One voice at a time, a choice of one: choosing one unchecks the other, and choosing
    // the checked one again changes nothing.
    auto* voices = new QActionGroup(this);
    voices->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (QAction* voice : {items_.Spain, items_.Latin}) {
        voices->addAction(voice);
    }
    (quil::speech::DefaultVoice == Voice::Spain ? items_.Spain : items_.Latin)->setChecked(true);
    for (QAction* voice : {items_.Spain, items_.Latin}) {
        connect(voice, &QAction::toggled, this, [this](bool on) {
            if (on) {
                Guarded([this] { UpdateSpeechCommands(); });
            }
        });
    }
    // The shortcut works wherever the focus is in the window, the menu closed.
    items_.Say->setShortcutContext(Qt::WindowShortcut);
    window->addAction(items_.Say);
    items_.Options->setToolTipsVisible(true);
    items_.Voices->setToolTipsVisible(true);
    connect(items_.Options, &QMenu::aboutToShow, this,
            [this] { Guarded([this] { CheckSpeech(); }); });
    exercise_.Answer->installEventFilter(this);
    connect(exercise_.Verdict, &QLineEdit::textChanged, this, &TSpeechMenu::OnVerdictChanged);
    UpdateSpeechCommands();
}

bool TSpeechMenu::eventFilter(QObject* watched, QEvent* e) {
    if (watched == exercise_.Answer && e->type() == QEvent::EnabledChange) {
        UpdateSpeechCommands();
    }
    return QObject::eventFilter(watched, e);
}

Voice TSpeechMenu::SpeechVoice() const {
    return items_.Latin->isChecked() ? Voice::LatinAmerica : Voice::Spain;
}

bool TSpeechMenu::SpeakSlowly() const {
    return items_.Slowly->isChecked();
}

const QString& TSpeechMenu::WhyNot(quil::speech::Voice v) const {
    return whyNot_[VoiceIndex(v)];
}

void TSpeechMenu::CheckSpeech() {
    Speaker& speaker = CurrentSpeaker();
    for (quil::speech::Voice v : {Voice::Spain, Voice::LatinAmerica}) {
        whyNot_[VoiceIndex(v)] = speaker.Unavailable(v);
    }
    checked_ = true;
    UpdateSpeechCommands();
}

void TSpeechMenu::UpdateSpeechCommands() {
    // Until the unit has been asked, the commands stay enabled; using one asks it.
    const QString whyNot = WhyNot(SpeechVoice());
    const bool answerShown = !exercise_.Answer->isEnabled() && !exercise_.Verdict->text().isEmpty();
    auto set = [](QAction* item, const QString& why) {
        item->setEnabled(why.isEmpty());
        item->setToolTip(why);
    };
    if (!whyNot.isEmpty()) {
        set(items_.Say, whyNot);
    } else {
        set(items_.Say,
            answerShown ? QString()
                        : QString("The correct answer can be heard once its verdict is shown."));
    }
    set(items_.SayAfterVerdict, whyNot);
    set(items_.Slowly, whyNot);
    set(items_.Spain, WhyNot(Voice::Spain));
    set(items_.Latin, WhyNot(Voice::LatinAmerica));
    // The voices can be changed as long as one of them can be heard.
    set(items_.Voices->menuAction(),
        !WhyNot(Voice::Spain).isEmpty() && !WhyNot(Voice::LatinAmerica).isEmpty() ? whyNot
                                                                                  : QString());
}

void TSpeechMenu::SayCorrectAnswer() {
    CurrentSpeaker().Say(exercise_.CorrectAnswer(), SpeechVoice(), SpeakSlowly());
}

void TSpeechMenu::mOptionsSayClick() {
    // The shortcut can come before the menu has ever been opened.
    if (!checked_) {
        CheckSpeech();
        if (!items_.Say->isEnabled()) {
            return;
        }
    }
    SayCorrectAnswer();
}

void TSpeechMenu::OnVerdictChanged() {
    UpdateSpeechCommands();
    if (exercise_.Verdict->text().isEmpty() || !items_.SayAfterVerdict->isChecked()) {
        return;
    }
    Guarded([this] {
        if (!checked_) {
            CheckSpeech();
        }
        if (WhyNot(SpeechVoice()).isEmpty()) {
            SayCorrectAnswer();
        }
    });
}

} // namespace quil::ui
