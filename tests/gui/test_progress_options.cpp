// The options "Remember my progress" and "Keep the exercise while I look things up", and
// "Practise what is due", each over a home folder of the test's own: nothing written while
// the option is off, the settings brought back while it is on, every answer stored, the
// history's messages through the dialog seam, a learner who comes back a day later, and
// the exercise kept or reset after a look-up.
#include "gui_fixture.h"
#include "progress_keeper.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"
#include "quil_progress.h"
#include "quil_review.h"

#include "history.h"
#include "review.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <ctime>
#include <memory>
#include <set>
#include <sstream>

using namespace quil;

namespace {

constexpr TMillis Day1 = 1'773'144'000'000; // 2026-03-10 12:00 UTC
TMillis now = Day1;

void Ask(TfQuillora& w) {
    Find<QPushButton>(w, "btQuestion")->click();
}

// The stored answers: their forms and outcomes, in order.
struct TStored {
    TMillis Time;
    TItemKey Item;
    TOutcome Outcome;
};
std::vector<TStored> StoredLog(const QString& file) {
    THistory h(file.toStdString());
    std::vector<TStored> stored;
    if (h.OpenToRead() == THistoryRead::Ok) {
        const TAnswerLog log = h.Log();
        for (const TAnswerLog::TAnswer& a : log.Answers()) {
            stored.push_back({a.Time, log.FormOf(a), a.Outcome});
        }
    }
    return stored;
}

TItemKey KeyOf(const TAskedQuestion& q) {
    return {q.Verb.Infinitive, ItemSlotKey(q.Slot)};
}

} // namespace

class TestProgressOptions : public WindowTest {
    Q_OBJECT
    std::unique_ptr<TempHome> home;

    std::unique_ptr<TfQuillora> OpenMain() { return ::OpenMain(5); }

private slots:
    void initTestCase() {
        qputenv("TZ", "UTC");
        ::tzset();
        QApplication::setApplicationName("Quillora");
        ui::SetProgressClock([] { return now; });
    }
    void cleanupTestCase() { ui::SetProgressClock(nullptr); }
    void init() {
        now = Day1;
        SetUp();
        data->Write("conj.txt", "grammar\n");
        data->Write("help.txt", "help\n");
        home = std::make_unique<TempHome>();
    }
    void cleanup() {
        TearDown();
        home.reset();
    }

    void theOptionsInTheMenu() {
        auto w = OpenMain();
        const QList<QAction*> options = Find<QMenu>(*w, "mOptions")->actions();
        QAction* remember = Find<QAction>(*w, "mOptionsRemember");
        QAction* keep = Find<QAction>(*w, "mOptionsKeepExercise");
        QCOMPARE(remember->text(), QString("Remember my progress"));
        QCOMPARE(keep->text(), QString("Keep the exercise while I look things up"));
        for (QAction* a : {remember, keep}) {
            QVERIFY(a->isCheckable());
            QVERIFY(!a->isChecked());
        }
        // After the existing items.
        QCOMPARE(options[options.size() - 2], remember);
        QCOMPARE(options.last(), keep);
        QVERIFY(options[options.size() - 3]->isSeparator());
        QVERIFY(options.indexOf(Find<QAction>(*w, "mOptionsSpeakSlowly")) <
                options.indexOf(remember));
    }

    // While the option has never been on, nothing at all is written under the home folder:
    // drills, skipped questions, the progress window, the practice of what is due, the
    // options, the table, the help, the number of questions, the selection.
    void nothingIsWrittenWhileOff() {
        home = std::make_unique<TempHome>(false); // HOME only: the XDG folders fall back to it
        {
            auto w = OpenMain();
            Ask(*w);
            Answer(*w, Expected(*w));
            Ask(*w);
            Answer(*w, "no");
            Ask(*w);
            Ask(*w); // skipped
            Find<QAction>(*w, "mConjProgress")->trigger();
            fProgress()->close();
            Find<QAction>(*w, "mConjDue")->trigger();
            QCOMPARE(dialogs->Questions.size(), 1);
            QCOMPARE(dialogs->Questions[0].Text, QString::fromStdString(NotRememberedText()));
            Find<QAction>(*w, "mOptionsKeepExercise")->setChecked(true);
            Find<QAction>(*w, "mOptionsDisplayExNoInd")->setChecked(false);
            Find<QAction>(*w, "mOptionsSpeechVoiceLatin")->setChecked(true);
            dialogs->Answers << "15";
            Find<QAction>(*w, "mOptionsQuestions")->trigger();
            dialogs->Answers << "hablar";
            Find<QAction>(*w, "mConjConj")->trigger();
            Find<QAction>(*w, "mHelpGrammar")->trigger();
            QTimer::singleShot(0, [] { fSelectEx()->findChild<QPushButton*>("btOK")->click(); });
            Find<QAction>(*w, "mConjExercise")->trigger();
            for (int q = 0; q < 16; ++q) {
                Ask(*w);
            }
        }
        QCOMPARE(home->Entries(), QStringList());
        // A second run starts from the defaults.
        auto w = OpenMain();
        QVERIFY(!Find<QAction>(*w, "mOptionsRemember")->isChecked());
        QVERIFY(Find<QAction>(*w, "mOptionsDisplayExNoInd")->isChecked());
        QCOMPARE(w->Exercise().Settings().NQuestions, 20);
    }

    // On: this option and the others come back at the next start; off: the settings file
    // goes, the history stays.
    void theSettingsAreRememberedWhileOn() {
        {
            auto w = OpenMain();
            Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
            QVERIFY(QFile::exists(home->SettingsFile()));
            QVERIFY(QFile::exists(home->HistoryFile()));
            Find<QAction>(*w, "mOptionsDisplayExNoInd")->setChecked(false);
            Find<QAction>(*w, "mOptionsUseImpPron")->setChecked(true);
            Find<QAction>(*w, "mOptionsDisplayConjSep")->setChecked(false); // Sep2 goes too
            Find<QAction>(*w, "mOptionsSpeechVoiceLatin")->setChecked(true);
            Find<QAction>(*w, "mOptionsKeepExercise")->setChecked(true);
            Find<QAction>(*w, "mOptionsNoVosotros")->setChecked(true);
            dialogs->Answers << "33";
            Find<QAction>(*w, "mOptionsQuestions")->trigger();
            QTimer::singleShot(0, [] {
                fSelectEx()->findChild<QCheckBox*>("cbImp")->setChecked(true);
                fSelectEx()->findChild<QCheckBox*>("cbIrregular")->setChecked(false);
                fSelectEx()->findChild<QCheckBox*>("cbIndPreterite")->setChecked(false);
                fSelectEx()->findChild<QPushButton*>("btOK")->click();
            });
            Find<QAction>(*w, "mConjExercise")->trigger();
            QSettings file(home->SettingsFile(), QSettings::IniFormat);
            QCOMPARE(file.value("RememberProgress").toString(), QString("true"));
            QCOMPARE(file.value("Exercise/Questions").toString(), QString("33"));
            QCOMPARE(file.value("Options/mOptionsUseImpPron").toString(), QString("true"));
            QCOMPARE(file.value("Options/mOptionsSpeechVoiceLatin").toString(), QString("true"));
        }
        {
            auto w = OpenMain();
            QVERIFY(Find<QAction>(*w, "mOptionsRemember")->isChecked());
            QVERIFY(!Find<QAction>(*w, "mOptionsDisplayExNoInd")->isChecked());
            QVERIFY(Find<QAction>(*w, "mOptionsDisplayExNoAff")->isChecked());
            QVERIFY(Find<QAction>(*w, "mOptionsUseImpPron")->isChecked());
            QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjSep")->isChecked());
            QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjSep2")->isChecked());
            QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjSep2")->isEnabled());
            QVERIFY(Find<QAction>(*w, "mOptionsSpeechVoiceLatin")->isChecked());
            QVERIFY(!Find<QAction>(*w, "mOptionsSpeechVoiceSpain")->isChecked());
            QVERIFY(Find<QAction>(*w, "mOptionsKeepExercise")->isChecked());
            const TExercise& ex = w->Exercise();
            QCOMPARE(ex.Settings().NQuestions, 33);
            QCOMPARE(ex.ExTotal(), 33);
            QVERIFY(ex.Settings().UseImpPron && !ex.Settings().NoInd && ex.Settings().NoVosotros);
            QVERIFY(ex.Settings().ExImp);
            QCOMPARE(ex.Settings().VerbClasses(), std::string("ar_regall+ar_semirregall"));
            QVERIFY(!ex.Settings().ExTenses.Allowed(TMood::Indicative, TTense::Preterite));
            // The dialog opens with that choice.
            QVERIFY(fSelectEx());
            QVERIFY(fSelectEx()->Selection().ExImp);
            QVERIFY(!fSelectEx()->Selection().Irregular);
            QVERIFY(!fSelectEx()->Tenses().Allowed(TMood::Indicative, TTense::Preterite));
            QVERIFY(w->Progress().IsOn());

            // Off: no settings file; the history stays, untouched by later answers.
            Find<QAction>(*w, "mOptionsRemember")->setChecked(false);
            QVERIFY(!QFile::exists(home->SettingsFile()));
            QVERIFY(QFile::exists(home->HistoryFile()));
            const QByteArray before = [&] {
                QFile f(home->HistoryFile());
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }();
            Find<QAction>(*w, "mOptionsUseImpPron")->setChecked(false);
            Ask(*w);
            Answer(*w, Expected(*w));
            QVERIFY(!QFile::exists(home->SettingsFile()));
            QFile f(home->HistoryFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
        auto w = OpenMain();
        QVERIFY(!Find<QAction>(*w, "mOptionsRemember")->isChecked());
        QCOMPARE(w->Exercise().Settings().NQuestions, 20);
        QVERIFY(Find<QAction>(*w, "mOptionsSpeechVoiceSpain")->isChecked());
    }

    // Every answer of an exercise, skipped ones too, with its outcome and grade.
    void eachAnswerIsStored() {
        auto w = OpenMain();
        Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
        w->Exercise().SetNQuestions(10);
        Activate(w.get());
        std::vector<TItemKey> asked;
        Ask(*w);
        asked.push_back(KeyOf(w->Exercise().Asked().back()));
        Answer(*w, Expected(*w));
        now += 60'000;
        Ask(*w);
        asked.push_back(KeyOf(w->Exercise().Asked().back()));
        Answer(*w, Expected(*w).toUpper());
        Ask(*w);
        asked.push_back(KeyOf(w->Exercise().Asked().back()));
        Ask(*w); // the third skipped
        asked.push_back(KeyOf(w->Exercise().Asked().back()));
        QCOMPARE(StoredLog(home->HistoryFile()).size(), 3u); // the fourth still waits
        Activate(w.get()); // a new exercise: the fourth ends skipped
        const std::vector<TStored> log = StoredLog(home->HistoryFile());
        QCOMPARE(log.size(), 4u);
        const TOutcome outcomes[] = {TOutcome::Exact, TOutcome::Wrong, TOutcome::Skipped,
                                     TOutcome::Skipped};
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(log[i].Item, asked[i]);
            QCOMPARE(log[i].Outcome, outcomes[i]);
        }
        QCOMPARE(log[0].Time, Day1);
        QCOMPARE(log[1].Time, Day1 + 60'000);
        QVERIFY(dialogs->Messages.isEmpty());
    }

    // The window follows the answers stored since it was last shown, and what another
    // program (quillora-cli drill --history) wrote meanwhile.
    void theWindowFollowsEveryAnswer() {
        auto w = OpenMain();
        Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
        Activate(w.get());
        Find<QAction>(*w, "mConjProgress")->trigger();
        auto* seen = fProgress()->findChild<QLabel*>("laFormsSeen");
        QVERIFY(seen->text().startsWith("Forms seen: 0 of "));
        fProgress()->close();
        Ask(*w);
        Answer(*w, Expected(*w));
        Ask(*w);
        Answer(*w, "wrong");
        Find<QAction>(*w, "mConjProgress")->trigger();
        const QString two =
            w->Exercise().Asked()[0].Verb.Infinitive == w->Exercise().Asked()[1].Verb.Infinitive &&
                    ItemSlotKey(w->Exercise().Asked()[0].Slot) ==
                        ItemSlotKey(w->Exercise().Asked()[1].Slot)
                ? "1"
                : "2";
        QVERIFY2(seen->text().startsWith("Forms seen: " + two + " of "), qPrintable(seen->text()));
        QCOMPARE(fProgress()->findChild<QLabel*>("laDueNow")->text(), QString("Due now: 0"));
        fProgress()->close();
        {
            THistory other(home->HistoryFile().toStdString());
            QVERIFY(other.TurnOn(now));
            TAnswerRecord a;
            a.Time = now - 3 * MillisPerDay;
            a.Verb = "pensar";
            a.Slot = "gerund/P00";
            a.Outcome = TOutcome::Wrong;
            QVERIFY(other.Store(a));
        }
        Find<QAction>(*w, "mConjProgress")->trigger();
        QVERIFY2(seen->text().startsWith(QString("Forms seen: %1 of ").arg(two.toInt() + 1)),
                 qPrintable(seen->text()));
        QCOMPARE(fProgress()->findChild<QLabel*>("laDueNow")->text(), QString("Due now: 1"));
    }

    // The learner turns the history on, drills, quits, and starts again a day later: the
    // forms answered wrongly or skipped are due and come first, then new ones; those
    // answered right are not due yet.
    void aDayLaterTheDueFormsAreAsked() {
        std::set<TItemKey> missed, right;
        {
            auto w = OpenMain();
            Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
            dialogs->Answers << "10";
            Find<QAction>(*w, "mOptionsQuestions")->trigger();
            Activate(w.get());
            for (int q = 0; q < 10; ++q) {
                Ask(*w);
                const TItemKey key = KeyOf(w->Exercise().Asked().back());
                // A form asked twice is answered as the first time.
                if (missed.count(key) && q != 3) {
                    Answer(*w, "wrong");
                } else if (right.count(key)) {
                    Answer(*w, Expected(*w));
                } else if (q < 3) {
                    Answer(*w, "wrong");
                    missed.insert(key);
                } else if (q == 3) {
                    missed.insert(key); // skipped by the next Question
                } else {
                    Answer(*w, Expected(*w));
                    right.insert(key);
                }
                now += 30'000;
            }
            QCOMPARE(dialogs->Messages.size(), 1); // the end of the exercise
        }
        now += MillisPerDay;
        auto w = OpenMain();
        QVERIFY(Find<QAction>(*w, "mOptionsRemember")->isChecked());
        QTest::keySequence(w.get(), QKeySequence("Ctrl+D"));
        const TExercise& ex = w->Exercise();
        QCOMPARE(ex.ExTotal(), 10);
        QCOMPARE(ex.Practice().size(), 10u);
        for (std::size_t i = 0; i < ex.Practice().size(); ++i) {
            const TItemKey key = KeyOf(ex.Practice()[i]);
            if (i < missed.size()) {
                QVERIFY2(missed.count(key),
                         qPrintable(QString::fromStdString(key.Verb + " " + key.Slot)));
            } else {
                QVERIFY(!missed.count(key) && !right.count(key)); // new forms
            }
        }
        // Asked as any exercise: Question asks the first due form.
        Ask(*w);
        QCOMPARE(KeyOf(ex.Asked().back()), KeyOf(ex.Practice()[0]));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 1 / 10"));
    }

    // Nothing due: when the next form falls due, and an ordinary exercise offered.
    void whenNothingIsDue() {
        auto w = OpenMain();
        Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
        w->Exercise().SetNQuestions(10);
        Activate(w.get());
        Ask(*w);
        Answer(*w, Expected(*w)); // Good: due in two days
        Find<QAction>(*w, "mConjDue")->trigger();
        QCOMPARE(dialogs->Questions.size(), 1);
        const FakeDialogs::Question& q = dialogs->Questions[0];
        QCOMPARE(q.Caption, QString("Practise what is due"));
        QCOMPARE(q.Text, QString("Nothing is due now among the forms you have chosen: the next "
                                 "one falls due on 12 March at 12:00.\n\nStart a new exercise "
                                 "instead?"));
        QCOMPARE(q.Yes, QString("Start a new exercise"));
        QCOMPARE(w->Exercise().ExQuestion(), 1); // Cancel keeps the exercise
        dialogs->ConfirmAnswers << true;
        Find<QAction>(*w, "mConjDue")->trigger();
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        QVERIFY(w->Exercise().Practice().empty());
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
    }

    // The history's messages reach the learner through the seam, and the drill goes on.
    void theHistorysMessagesAndTheDrillGoesOn() {
        // A damaged file: kept aside, a new history, said in plain words.
        QDir().mkpath(QFileInfo(home->HistoryFile()).path());
        {
            QFile f(home->HistoryFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        auto w = OpenMain();
        Ask(*w);
        Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Caption, QString("Remember my progress"));
        QVERIFY(dialogs->Messages[0].Text.contains("is damaged"));
        QVERIFY(dialogs->Messages[0].Text.contains("a new history starts"));
        Activate(w.get()); // back from the box: the question still waits
        QCOMPARE(w->Exercise().ExQuestion(), 1);
        QVERIFY(w->Exercise().QuestionPending());
        Answer(*w, Expected(*w));
        QCOMPARE(StoredLog(home->HistoryFile()).size(), 1u);
        w.reset();

        // A folder that cannot be made: the history is off until the next start. The run
        // starts with the option off this time.
        QVERIFY(QFile::remove(home->SettingsFile()));
        dialogs->Messages.clear();
        qputenv("XDG_DATA_HOME", "/dev/null/no-history");
        w = OpenMain();
        QTRY_VERIFY(w->isActiveWindow());
        QApplication::processEvents();
        Ask(*w);
        Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, ui::MessageKind::Error);
        QVERIFY(dialogs->Messages[0].Text.startsWith("The history is off until the next start"));
        Activate(w.get());
        QVERIFY(w->Exercise().QuestionPending());
        Answer(*w, Expected(*w));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString("Correct answer!"));
        QCOMPARE(dialogs->Messages.size(), 1); // said once
    }

    // Off: back from the table or the grammar a new exercise starts, as always; the
    // question that waited ends skipped.
    void withoutTheOptionALookUpStartsANewExercise() {
        auto w = OpenMain();
        Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
        for (const char* command : {"mConjConj", "mHelpGrammar", "mHelpHelp"}) {
            Activate(w.get());
            Ask(*w);
            QVERIFY(w->Exercise().QuestionPending());
            if (std::string(command) == "mConjConj") {
                dialogs->Answers << "hablar";
            }
            Find<QAction>(*w, command)->trigger();
            QWidget* other = std::string(command) == "mConjConj" ? static_cast<QWidget*>(fConj())
                                                                 : static_cast<QWidget*>(fHelp());
            other->activateWindow();
            QTRY_VERIFY2(other->isActiveWindow(), command);
            w->activateWindow();
            QTRY_VERIFY(w->isActiveWindow());
            QCOMPARE(w->Exercise().ExQuestion(), 0);
            QVERIFY(!w->Exercise().Asked().back().LookedUp);
            QCOMPARE(w->Exercise().Asked().back().Verdict, TVerdict::Skipped);
            other->hide();
        }
        const std::vector<TStored> log = StoredLog(home->HistoryFile());
        QCOMPARE(log.size(), 3u);
        for (const TStored& a : log) {
            QCOMPARE(a.Outcome, TOutcome::Skipped);
        }
    }

    // On: the exercise goes on; a question waiting during a look at the table or the
    // grammar is "looked up" in the review and stored as Again; the help is no look-up.
    void withTheOptionTheExerciseGoesOn() {
        auto w = OpenMain();
        Find<QAction>(*w, "mOptionsRemember")->setChecked(true);
        Find<QAction>(*w, "mOptionsKeepExercise")->setChecked(true);
        w->Exercise().SetNQuestions(10);
        Activate(w.get());
        const struct {
            const char* Command;
            bool LookUp;
        } lookUps[] = {{"mConjConj", true}, {"mHelpGrammar", true}, {"mHelpHelp", false}};
        int number = 0;
        for (const auto& l : lookUps) {
            Ask(*w);
            ++number;
            const QString question = Find<QLineEdit>(*w, "edExercise")->text();
            Find<QLineEdit>(*w, "edAnswer")->setText("half typed");
            if (std::string(l.Command) == "mConjConj") {
                dialogs->Answers << "hablar";
            }
            Find<QAction>(*w, l.Command)->trigger();
            QWidget* other = std::string(l.Command) == "mConjConj" ? static_cast<QWidget*>(fConj())
                                                                   : static_cast<QWidget*>(fHelp());
            other->activateWindow();
            QTRY_VERIFY2(other->isActiveWindow(), l.Command);
            w->activateWindow();
            QTRY_VERIFY(w->isActiveWindow());
            QCOMPARE(w->Exercise().ExQuestion(), number);
            QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(), question);
            QCOMPARE(Find<QLineEdit>(*w, "edAnswer")->text(), QString("half typed"));
            QVERIFY(Find<QPushButton>(*w, "btAnswer")->isEnabled());
            QCOMPARE(w->Exercise().Asked().back().LookedUp, l.LookUp);
            Answer(*w, Expected(*w));
            other->hide();
        }
        QCOMPARE(Find<QLineEdit>(*w, "edCorrect")->text(), QString("3"));
        // A box of the program keeps it too (the number of questions, here its seam).
        Ask(*w);
        dialogs->Answers << "12";
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        Activate(w.get());
        QCOMPARE(w->Exercise().ExQuestion(), 4);
        QCOMPARE(w->Exercise().ExTotal(), 10); // the new number is for the next exercise

        const std::vector<TStored> log = StoredLog(home->HistoryFile());
        QCOMPARE(log.size(), 3u);
        QCOMPARE(log[0].Outcome, TOutcome::LookedUp);
        QCOMPARE(log[1].Outcome, TOutcome::LookedUp);
        QCOMPARE(log[2].Outcome, TOutcome::Exact);
        THistory h(home->HistoryFile().toStdString());
        QCOMPARE(h.OpenToRead(), THistoryRead::Ok);
        std::ostringstream csv;
        h.WriteCsv(csv);
        QVERIFY(csv.str().find(",looked up,1,") != std::string::npos);

        w->ShowReview();
        auto* list = fReview()->findChild<QTreeWidget*>("lvQuestions");
        QVERIFY(list->topLevelItem(0)->text(1).endsWith("correct, looked up"));
        QVERIFY(list->topLevelItem(1)->text(1).endsWith("correct, looked up"));
        QVERIFY(list->topLevelItem(2)->text(1).endsWith("correct"));
        QVERIFY(!list->topLevelItem(2)->text(1).contains("looked up"));
        fReview()->close();

        // The end of the exercise starts a new one all the same.
        Activate(w.get());
        for (int q = 5; q <= 10; ++q) {
            Ask(*w);
        }
        Ask(*w); // ends it
        QVERIFY(!Find<QPushButton>(*w, "btQuestion")->isEnabled());
        Activate(w.get()); // the end message closed
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QCOMPARE(w->Exercise().ExTotal(), 12);
    }
};

QTEST_MAIN(TestProgressOptions)
#include "test_progress_options.moc"
