// The speech commands of the main window and the table, heard through the speaker seam:
// what they say, in which voice, and when they are disabled and why.
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_main.h"
#include "speaker.h"
#include "speech_menu.h"

#include "conj_file.h"
#include "question.h"
#include "verbs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using quil::speech::Voice;

namespace {

// Records what would be said; a voice can be made unavailable with a reason.
class FakeSpeaker : public quil::ui::Speaker {
public:
    // One call of Say, kept with its voice and rate so that a test can check all three.
    struct Said {
        QString Text;
        Voice SpeechVoice;
        bool Slow;
    };
    // Construction makes this object the program's speaker and destruction sets the speaker back
    // to null, so what the windows say lands here for exactly as long as the fake lives.
    FakeSpeaker() { quil::ui::SetSpeaker(this); }
    ~FakeSpeaker() override { quil::ui::SetSpeaker(nullptr); }

    // An empty result means the voice can be used; other text is the reason it cannot. Every query
    // is counted, which lets a test prove that nothing was asked yet or that a key press did ask.
    QString Unavailable(Voice voice) override {
        ++Asked;
        return WhyNot[voice == Voice::Spain ? 0 : 1];
    }
    // Records without looking at WhyNot. An empty Heard therefore shows that the command itself
    // held back, not that the fake refused.
    void Say(const QString& text, Voice voice, bool slow) override {
        Heard.append({text, voice, slow});
    }

    // Index 0 is Spain and index 1 the other voice. Both start empty, so both voices are available
    // until a test writes a reason here, which must happen before the menu or the shortcut asks.
    QString WhyNot[2];
    QList<Said> Heard;
    int Asked = 0;
};

// Tests set this as the reason and expect the same text, unchanged, as the tooltip of the disabled
// items.
const QString NoDevice = "No sound output was found (speech plays through PulseAudio or PipeWire).";

// Emits the signal that Qt sends just before a menu is shown, so whatever the window hangs on it
// runs without a real popup on the screen.
void OpenOptions(TfQuillora& w) {
    emit Find<QMenu>(w, "mOptions")->aboutToShow();
}

// Flattens a menu to a list that can be compared in one step. A separator becomes "-"; an entry
// without an object name, such as the one that opens a submenu, becomes an empty string.
QStringList Names(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions) {
        names << (a->isSeparator() ? QString("-") : a->objectName());
    }
    return names;
}

} // namespace

// Every test gets a fresh fake speaker and a fresh main window with an exercise of ten started,
// because QtTest runs init and cleanup around each slot. The tests drive the window through its
// actions, buttons and keys, then look at two things: what reached speaker->Heard, and the enabled
// state and tooltip of the commands.
class TestSpeechCommands : public WindowTest {
    Q_OBJECT
    std::unique_ptr<FakeSpeaker> speaker;

private slots:
    // The fake is installed before OpenMain, so the window never meets another speaker. The window
    // must be active because Qt delivers shortcuts such as Ctrl+L through the active window. The
    // exercise length of 10 is what theLastVerdictCanBeHeardToo counts on.
    void init() {
        SetUp();
        speaker = std::make_unique<FakeSpeaker>();
        main = OpenMain();
        QVERIFY(main->isActiveWindow());
        StartExercise(*main, 10);
    }
    // The fake goes last, so it is still the installed speaker while TearDown runs.
    void cleanup() {
        TearDown();
        speaker.reset();
    }

    // The documented items keep their places; speech comes after them, off by default.
    void theCommandsAndTheirDefaults() {
        // The empty names at positions 1, 2 and 12 are submenu entries; positions 1 and 12 are
        // identified below by the menu they open.
        QCOMPARE(
            Names(Find<QMenu>(*main, "mOptions")->actions()),
            QStringList({"mOptionsQuestions", "", "", "mOptionsUseImpPron", "mOptionsShowReview",
                         "mOptionsReadableColours", "-", "mOptionsAcceptSe", "mOptionsNoVosotros",
                         "-", "mOptionsSay", "mOptionsSayAfterVerdict", "", "mOptionsSpeakSlowly",
                         "-", "mOptionsRemember", "mOptionsKeepExercise"}));
        QCOMPARE(Find<QMenu>(*main, "mOptions")->actions()[1]->menu(),
                 Find<QMenu>(*main, "mOptionsDisplayConj"));
        QCOMPARE(Find<QMenu>(*main, "mOptions")->actions()[12]->menu(),
                 Find<QMenu>(*main, "mOptionsSpeechVoice"));
        QCOMPARE(Find<QAction>(*main, "mOptionsSay")->text(), QString("Say the correct answer"));
        QCOMPARE(Find<QAction>(*main, "mOptionsSay")->shortcut(), QKeySequence("Ctrl+L"));
        QCOMPARE(Find<QAction>(*main, "mOptionsSayAfterVerdict")->text(),
                 QString("Say the correct answer after each verdict"));
        QCOMPARE(Find<QMenu>(*main, "mOptionsSpeechVoice")->title(), QString("Speech voice"));
        QCOMPARE(Find<QAction>(*main, "mOptionsSpeakSlowly")->text(), QString("Speak slowly"));
        QVERIFY(!Find<QAction>(*main, "mOptionsSayAfterVerdict")->isChecked());
        QVERIFY(!Find<QAction>(*main, "mOptionsSpeakSlowly")->isChecked());
        // The voice starts as the one default has it.
        QVERIFY(Find<QAction>(*main, "mOptionsSpeechVoiceSpain")->isChecked());
        QVERIFY(!Find<QAction>(*main, "mOptionsSpeechVoiceLatin")->isChecked());
        // Ties the checked item to the constant: if DefaultVoice changes, this line or the two
        // above must change with it.
        QCOMPARE(main->Speech().SpeechVoice(), quil::speech::DefaultVoice);
        // Nothing is asked of the speech unit before the menu is opened.
        QCOMPARE(speaker->Asked, 0);
        OpenOptions(*main);
        QVERIFY(speaker->Asked > 0);
    }

    // Walks the command through the states of a question: ready, pending, answered, asked again,
    // answered correctly, and a new exercise. It may be enabled only while a verdict is on show.
    void theAnswerIsHeardOnlyOnceItsVerdictIsShown() {
        OpenOptions(*main);
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")->isEnabled()); // ready: nothing answered yet
        Click(Find<QPushButton>(*main, "btQuestion"));
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")
                     ->isEnabled()); // pending: it would give the answer away
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")->toolTip().isEmpty());
        // Triggering a disabled QAction emits nothing, so Heard stays empty even when the action
        // is called directly.
        Find<QAction>(*main, "mOptionsSay")->trigger();
        QVERIFY(speaker->Heard.isEmpty());

        Answer(*main, "wrong");
        QVERIFY(Find<QAction>(*main, "mOptionsSay")->isEnabled());
        // A QAction without a tooltip of its own returns its text, so equality here means that no
        // reason is set any more.
        QCOMPARE(Find<QAction>(*main, "mOptionsSay")->toolTip(),
                 Find<QAction>(*main, "mOptionsSay")->text()); // no reason shown
        Find<QAction>(*main, "mOptionsSay")->trigger();
        QCOMPARE(speaker->Heard.size(), 1);
        QCOMPARE(speaker->Heard[0].Text, QString::fromStdString(main->Exercise().ExpectedAnswer()));
        QCOMPARE(speaker->Heard[0].SpeechVoice, Voice::Spain);
        QVERIFY(!speaker->Heard[0].Slow);
        // The pronoun is part of it.
        QVERIFY(speaker->Heard[0].Text.contains(' '));

        // Both settings are changed without opening the menu again; they have to hold for the very
        // next utterance. The two voices exclude each other, so checking one clears the other.
        Find<QAction>(*main, "mOptionsSpeechVoiceLatin")->trigger();
        Find<QAction>(*main, "mOptionsSpeakSlowly")->trigger();
        QVERIFY(Find<QAction>(*main, "mOptionsSpeechVoiceLatin")->isChecked());
        QVERIFY(!Find<QAction>(*main, "mOptionsSpeechVoiceSpain")->isChecked());
        // This time the command comes by its shortcut, which must use the same voice and rate as
        // the menu item.
        QTest::keyClick(main.get(), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(speaker->Heard.size(), 2);
        QCOMPARE(speaker->Heard[1].SpeechVoice, Voice::LatinAmerica);
        QVERIFY(speaker->Heard[1].Slow);

        // The next question is pending again, so the command closes. A right answer then opens it
        // just as the wrong one did.
        Click(Find<QPushButton>(*main, "btQuestion"));
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")->isEnabled());
        Answer(*main, QString::fromStdString(main->Exercise().ExpectedAnswer()));
        QVERIFY(Find<QAction>(*main, "mOptionsSay")->isEnabled());
        Activate(main.get()); // a new exercise clears the verdict
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")->isEnabled());
    }

    // The first click asks question 1. The nine passes of the loop answer questions 1 to 9 and ask
    // 2 to 10, and the last Answer closes the tenth. Even after the closing message the tenth
    // answer must remain available to be heard.
    void theLastVerdictCanBeHeardToo() {
        Click(Find<QPushButton>(*main, "btQuestion"));
        for (int n = 1; n < 10; ++n) {
            Answer(*main, "");
            Click(Find<QPushButton>(*main, "btQuestion"));
        }
        Answer(*main, "");
        QCOMPARE(dialogs->Messages.last().Caption, QString("End of exercise"));
        QVERIFY(Find<QAction>(*main, "mOptionsSay")->isEnabled());
        Find<QAction>(*main, "mOptionsSay")->trigger();
        QCOMPARE(speaker->Heard.size(), 1);
        QCOMPARE(speaker->Heard[0].Text, QString::fromStdString(main->Exercise().ExpectedAnswer()));
    }

    void afterEachVerdictWhenAsked() {
        Click(Find<QPushButton>(*main, "btQuestion"));
        Answer(*main, "wrong");
        QVERIFY(speaker->Heard.isEmpty()); // off by default

        // Switched on while a verdict is already showing; the check after the next question proves
        // that this verdict is not spoken belatedly.
        Find<QAction>(*main, "mOptionsSayAfterVerdict")->trigger();
        QVERIFY(Find<QAction>(*main, "mOptionsSayAfterVerdict")->isChecked());
        Click(Find<QPushButton>(*main, "btQuestion"));
        // Taken while the question is pending, so it can serve both as the answer typed and as the
        // text that should be heard.
        const QString expected = QString::fromStdString(main->Exercise().ExpectedAnswer());
        QVERIFY(speaker->Heard.isEmpty()); // not on the question
        Answer(*main, expected);
        QCOMPARE(speaker->Heard.size(), 1);
        QCOMPARE(speaker->Heard[0].Text, expected);
        // The first click asks a question and the second passes over it unanswered. The count
        // stays at 1, from the verdict before.
        Click(Find<QPushButton>(*main, "btQuestion")); // skipping shows no verdict
        Click(Find<QPushButton>(*main, "btQuestion"));
        QCOMPARE(speaker->Heard.size(), 1);
    }

    void withoutASoundDeviceTheCommandsSayWhy() {
        speaker->WhyNot[0] = speaker->WhyNot[1] = NoDevice;
        // Switched on before the menu is opened, because opening it disables the item and a
        // disabled action cannot be triggered. The answer given further down then also tests that
        // automatic speech keeps silent.
        Find<QAction>(*main, "mOptionsSayAfterVerdict")->trigger();
        OpenOptions(*main);
        // A submenu is enabled and given a tooltip through its menuAction, the entry that stands
        // for it in the parent menu.
        for (QAction* item :
             {Find<QAction>(*main, "mOptionsSay"), Find<QAction>(*main, "mOptionsSayAfterVerdict"),
              Find<QAction>(*main, "mOptionsSpeakSlowly"),
              Find<QMenu>(*main, "mOptionsSpeechVoice")->menuAction()}) {
            QVERIFY2(!item->isEnabled(), qPrintable(item->text()));
            QCOMPARE(item->toolTip(), NoDevice);
        }
        // QMenu does not show the tooltips of its actions by default; without this property the
        // learner would never see the reason.
        QVERIFY(Find<QMenu>(*main, "mOptions")->toolTipsVisible());
        // The exercise goes on as before, and nothing is said.
        Click(Find<QPushButton>(*main, "btQuestion"));
        Answer(*main, "wrong");
        QVERIFY(Find<QPushButton>(*main, "btQuestion")->isEnabled());
        // A verdict is on show here, which would normally enable the command; the missing device
        // must win over it.
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")->isEnabled());
        QTest::keyClick(main.get(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(speaker->Heard.isEmpty());
        // An item that has nothing to do with speech stays usable.
        QVERIFY(Find<QAction>(*main, "mOptionsDisplayConjSep")->isEnabled());
    }

    // Ctrl+L may come before the menu was ever opened: it asks the speech unit then.
    void theShortcutAsksFirst() {
        speaker->WhyNot[0] = speaker->WhyNot[1] = NoDevice;
        Click(Find<QPushButton>(*main, "btQuestion"));
        Answer(*main, "wrong");
        // Answering with automatic speech off asks nothing, so the command is enabled by the
        // verdict alone, before anyone knows whether sound works.
        QCOMPARE(speaker->Asked, 0);
        QVERIFY(Find<QAction>(*main, "mOptionsSay")->isEnabled());
        // The key press does the asking that the menu would have done: it finds the reason, says
        // nothing, and leaves the command disabled with that reason as its tooltip.
        QTest::keyClick(main.get(), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(speaker->Asked > 0);
        QVERIFY(speaker->Heard.isEmpty());
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")->isEnabled());
        QCOMPARE(Find<QAction>(*main, "mOptionsSay")->toolTip(), NoDevice);
    }

    void aMissingVoiceLeavesTheOther() {
        const QString missing = "The Spanish voice \"es\" of espeak-ng is not installed.";
        // Slot 0 is Spain, the voice chosen at the start, so the current voice is the missing one.
        speaker->WhyNot[0] = missing;
        Click(Find<QPushButton>(*main, "btQuestion"));
        Answer(*main, "wrong");
        OpenOptions(*main);
        QVERIFY(!Find<QAction>(*main, "mOptionsSay")->isEnabled());
        QCOMPARE(Find<QAction>(*main, "mOptionsSay")->toolTip(), missing);
        QVERIFY(!Find<QAction>(*main, "mOptionsSpeechVoiceSpain")->isEnabled());
        QVERIFY(Find<QAction>(*main, "mOptionsSpeechVoiceLatin")->isEnabled());
        // The submenu has to stay open to the learner while one voice works, since it is the way
        // to reach that voice.
        QVERIFY(Find<QMenu>(*main, "mOptionsSpeechVoice")->menuAction()->isEnabled());
        // Choosing the working voice enables the command at once, without opening the menu again.
        Find<QAction>(*main, "mOptionsSpeechVoiceLatin")->trigger();
        QVERIFY(Find<QAction>(*main, "mOptionsSay")->isEnabled());
        Find<QAction>(*main, "mOptionsSay")->trigger();
        QCOMPARE(speaker->Heard.size(), 1);
        QCOMPARE(speaker->Heard[0].SpeechVoice, Voice::LatinAmerica);
    }

    // The table: "Say" on a cell speaks its form without markers, with its pronoun.
    void aCellSaysItsForm() {
        quil::ui::NeedConj();
        // Each row gives the verb, the kind and gender of the forms, the pronoun option for
        // imperatives, the cell, and the words expected. Gender picks the pronoun: the feminine
        // edSubjPres23 gives "ellas no hablen". The option decides the imperative: without it
        // edImperative12 gives "habla", with it edImperative13 gives "usted no hable".
        const struct {
            const char* Verb;
            const char* FormKind;
            const char* Gender;
            bool ImpPron;
            const char* Cell;
            const char* Said;
        } cases[] = {
            {"hablar", "affirmative", "masculine", false, "edIndPres11", "yo hablo"},
            {"hablar", "affirmative", "masculine", false, "edIndPret13", "él habló"},
            {"hablar", "negative", "feminine", false, "edSubjPres23", "ellas no hablen"},
            {"hablar", "affirmative", "masculine", false, "edInfinitive", "hablar"},
            {"hablar", "affirmative", "masculine", false, "edImperative12", "habla"},
            {"hablar", "negative", "masculine", true, "edImperative13", "usted no hable"},
            {"pensar", "affirmative", "feminine", false, "edIndPres23", "ellas piensan"},
            {"buscar", "affirmative", "masculine", false, "edIndPret11", "yo busqué"},
        };
        for (const auto& c : cases) {
            // The list is replaced, not extended, so the dialog opened by mConjConjClick can take
            // only this row's verb.
            dialogs->Answers = QStringList{c.Verb};
            // The action is a toggle, so it is triggered only when the setting differs from the
            // row. The "usted no hable" row switches it on and the "pensar" row switches it off
            // again.
            if (c.ImpPron != main->Exercise().Settings().UseImpPron) {
                Find<QAction>(*main, "mOptionsUseImpPron")->trigger();
            }
            main->mConjConjClick();
            // Kind and gender are set before FormActivate so that the cells are filled with them.
            fConj()->ConjFormKind = c.FormKind;
            fConj()->ConjGender = c.Gender;
            fConj()->FormActivate();
            auto* cell = fConj()->findChild<QLineEdit*>(c.Cell);
            // findChild returns null for an unknown name; the message then tells which cell of the
            // table was meant.
            QVERIFY2(cell, c.Cell);
            // The caller owns the menu that CellMenu returns, so the pointer deletes it at the end
            // of every pass.
            std::unique_ptr<QMenu> menu(fConj()->CellMenu(cell));
            QVERIFY2(menu, c.Cell);
            QCOMPARE(menu->objectName(), QString("pmCell"));
            QAction* say = menu->actions().first();
            QCOMPARE(say->objectName(), QString("mCellSay"));
            QCOMPARE(say->text(), QString("Say"));
            QVERIFY(say->isEnabled());
            say->trigger();
            QVERIFY2(!speaker->Heard.isEmpty(), c.Cell);
            // Heard grows over all rows, so the last entry belongs to this one. Neighbouring rows
            // expect different words, so a row that said nothing would fail on the text of the row
            // before.
            QCOMPARE(speaker->Heard.last().Text, QString::fromUtf8(c.Said));
        }
        // The voice and the rate are the main window's.
        Find<QAction>(*main, "mOptionsSpeechVoiceLatin")->trigger();
        std::unique_ptr<QMenu> menu(
            fConj()->CellMenu(fConj()->findChild<QLineEdit*>("edIndPres11")));
        menu->actions().first()->trigger();
        QVERIFY(!speaker->Heard.isEmpty());
        QCOMPARE(speaker->Heard.last().SpeechVoice, Voice::LatinAmerica);
    }

    // CellMenu returns null where there is no form to say: an unfilled cell, a "-----" cell and a
    // disabled cell. A filled cell beside them still gets its menu.
    void anEmptyCellOffersNothing() {
        quil::ui::NeedConj();
        auto cell = [](const char* name) { return fConj()->findChild<QLineEdit*>(name); };
        QVERIFY(!fConj()->CellMenu(cell("edIndPres11"))); // not filled yet
        // A form that does not exist is shown as "-----".
        QFile amar(data->Path() + "/verbs/amar.ini");
        QVERIFY(amar.open(QIODevice::ReadOnly));
        QByteArray ini = amar.readAll();
        amar.close();
        // The edit is made in the file of amar, yet the table below is that of hablar, which shows
        // the gap too. It has to be written before mConjConjClick asks for the verb.
        ini.replace("P12=am--as", "P12=n/a");
        data->Write("verbs/amar.ini", ini);
        dialogs->Answers = QStringList{"hablar"};
        main->mConjConjClick();
        fConj()->FormActivate();
        QCOMPARE(cell("edIndPres12")->text(), QString("-----"));
        QVERIFY(!fConj()->CellMenu(cell("edIndPres12")));
        QVERIFY(!fConj()->CellMenu(cell("edImperative11"))); // the disabled one
        QVERIFY(fConj()->CellMenu(cell("edIndPres11")) != nullptr);
        // The cells stay out of the tab order but take the focus by a click.
        QCOMPARE(cell("edIndPres11")->focusPolicy(), Qt::ClickFocus);
        // With this policy Qt sends a signal for the right click instead of opening the line
        // edit's own menu of editing commands.
        QCOMPARE(cell("edIndPres11")->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    void aCellWithoutSoundSaysWhy() {
        speaker->WhyNot[0] = speaker->WhyNot[1] = NoDevice;
        quil::ui::NeedConj();
        dialogs->Answers = QStringList{"hablar"};
        main->mConjConjClick();
        fConj()->FormActivate();
        std::unique_ptr<QMenu> menu(
            fConj()->CellMenu(fConj()->findChild<QLineEdit*>("edIndPres11")));
        // Unlike an empty cell, a filled cell keeps its menu when there is no sound; the entry is
        // disabled and its tooltip carries the reason.
        QVERIFY(menu);
        QAction* say = menu->actions().first();
        QVERIFY(!say->isEnabled());
        QCOMPARE(say->toolTip(), NoDevice);
        QVERIFY(menu->toolTipsVisible());
    }
};

// Supplies main with a QApplication and runs the slots above. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSpeechCommands)
#include "test_speech_commands.moc"
