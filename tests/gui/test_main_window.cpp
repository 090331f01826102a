// The main window: a whole exercise, scoring, the options, the letter buttons, the
// commands that open the other windows, and what happens when no question can be made.
#include "design.h"
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"

#include "conj_file.h"
#include "question.h"
#include "table.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>
#include <memory>

#include <sys/stat.h>

using quil::ui::MessageKind;

namespace {

// QCOMPARE on QColor compares exactly, so these must be the very colours the window uses. Lime and
// Red serve for the text of the verdict and for the background of the success box. Yellow is
// expected only as a background, for rates from 50% to just under 60%.
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);

// Reads the palette held by the widget, so a colour set on this one field shows up here.
// NormalText and NormalBack below ask the application instead, which ignores whatever was set on
// the field. Comparing the two is how a test tells that a colour was put back.
QColor TextColor(QLineEdit* ed) {
    return ed->palette().color(QPalette::Text);
}
QColor BackColor(QLineEdit* ed) {
    return ed->palette().color(QPalette::Base);
}
// QApplication::palette(ed) gives the palette meant for this kind of widget, not the field's own
// one. The expected normal colour is therefore right under a light or a dark desktop theme, with
// no fixed colour in the tests.
QColor NormalText(QLineEdit* ed) {
    return QApplication::palette(ed).color(QPalette::Text);
}
QColor NormalBack(QLineEdit* ed) {
    return QApplication::palette(ed).color(QPalette::Base);
}

// The event Qt sends when the window becomes the active one again, e.g. after a box.
void Activate(QWidget* w) {
    // sendEvent delivers synchronously, so the window's handler has finished when this returns and
    // the next line of a test can check its effect. No real focus moves. Sending the event from a
    // local object is fine because sendEvent, unlike postEvent, does not take it over.
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(w, &e);
}

// A simulated press and release goes through the widget's normal event handling, so a disabled
// button ignores it. Tests depend on that: clicking btAnswer before a question was asked would do
// nothing.
void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

// The caller owns the window, and it goes when the test function returns. The catalogue is read by
// the time this returns, so a test that wants other data files must write or remove them first;
// settings on Exercise() must come afterwards, as a new window begins with its defaults.
std::unique_ptr<TfQuillora> OpenMain() {
    auto w = std::make_unique<TfQuillora>();
    w->show();
    // A window that does not become active gives a warning and no failure, so tests that need no
    // real focus can still run on such a desktop. Tests that check focusWidget() do depend on the
    // activation.
    if (!QTest::qWaitForWindowActive(w.get())) {
        qWarning("main window not active");
    }
    // The fixed argument comes after the window is built, so that whatever happened during
    // construction does not matter. Tests still do not count on particular questions: they read
    // ExpectedAnswer, overwrite it, or ask some hundreds of questions when they need variety.
    quil::Randomize(7);
    return w;
}

// An exercise of n questions, started the way the learner's activation starts one.
void StartExercise(TfQuillora& w, int n) {
    // NQuestions is just the wish for the next exercise; the activation copies it to ExTotal and
    // resets the counters. Setting it without Activate would leave the running exercise at its old
    // length, for example 20, and a test asking 300 questions would hit the end message.
    w.Exercise().NQuestions = n;
    Activate(&w);
}

// Needs a question on screen, since btAnswer is disabled otherwise and the click would be lost.
// setText replaces whatever the field held, so nothing is left over from an earlier answer.
void Answer(TfQuillora& w, const QString& typed) {
    Find<QLineEdit>(w, "edAnswer")->setText(typed);
    Click(Find<QPushButton>(w, "btAnswer"));
}

// The counters as "questions/correct/false/success".
QString Counts(TfQuillora& w) {
    // Before the first result the four boxes are empty and the string is "///", which differs from
    // "0/0/0/0%". After one right and two wrong answers it is "3/1/2/33.33%", with the decimal
    // sign of the system locale.
    return Find<QLineEdit>(w, "edQuestion")->text() + "/" +
           Find<QLineEdit>(w, "edCorrect")->text() + "/" + Find<QLineEdit>(w, "edFalse")->text() +
           "/" + Find<QLineEdit>(w, "edSuccess")->text();
}

// Expected rates are written with a dot in the tests, while the window shows the decimal sign of
// the system locale. Where that is a comma, "33.33%" becomes "33,33%". Whole rates such as "50%"
// have no sign to replace and need no call. The copy is needed because replace works in place.
QString Rate(const QString& dotted) {
    QString s = dotted;
    return s.replace('.', QLocale::system().decimalPoint());
}

// A conjugation file whose 51 values are all "n/a".
QByteArray NoForms() {
    // The number adds up as 3 single values plus 8 sections of 6 persons, 3 + 48 = 51. With this
    // as the file of the sole verb in the catalogue, each place a question could come from holds
    // "n/a", which is how the "no form" row of impossibleSettings gets its case.
    QByteArray s = "[infinitive]\nP00=n/a\n[gerund]\nP00=n/a\n[past_participle]\nP00=n/a\n";
    for (const char* sec : {"imperative", "indicative_present", "indicative_imperfect",
                            "indicative_preterite", "indicative_future", "indicative_conditional",
                            "subjunctive_present", "subjunctive_imperfect"}) {
        s += QByteArray("[") + sec + "]\n";
        for (const char* key : {"P11", "P12", "P13", "P21", "P22", "P23"}) {
            s += QByteArray(key) + "=n/a\n";
        }
    }
    return s;
}

// Runs fn once fSelectEx is open modally (exec), so that it can set boxes and close it;
// the timers end with the returned guard.
std::unique_ptr<QObject> WhileSelectionOpen(const std::function<void()>& fn) {
    // Must be called before the command that opens the dialog, because exec blocks the caller
    // until the dialog closes. The zero timer is then handled by the dialog's own event loop. The
    // guard is the timers' context object: if the result is not kept in a variable, it dies at
    // once and fn does not run.
    auto guard = std::make_unique<QObject>();
    QTimer::singleShot(0, guard.get(), fn);
    // Never let a test hang on a dialog that did not close.
    QTimer::singleShot(5000, guard.get(), [] {
        // Rejecting makes exec return, so the test goes on and fails at its own checks. The
        // visibility test matters because the guard may outlive a dialog that has closed in good
        // time, and done must then not be called.
        if (fSelectEx->isVisible()) {
            fSelectEx->done(QDialog::Rejected);
        }
    });
    return guard;
}

// Looks in the shared dialog, not in the main window. The name has to match an object name there,
// since findChild gives null for an unknown one and the callers use the result directly.
QCheckBox* SelectBox(const char* name) {
    return fSelectEx->findChild<QCheckBox*>(name);
}
QPushButton* SelectButton(const char* name) {
    return fSelectEx->findChild<QPushButton*>(name);
}

} // namespace

// QtTest runs each private slot as a test, in the order of declaration, and a slot ending in _data
// supplies the rows for its namesake. A test opens its own main window with OpenMain, while fConj,
// fSelectEx and fHelp are shared by the whole run. What a test sets in those three therefore lasts
// into later tests, so tests that change the selection dialog's boxes put its defaults back or set
// the boxes they need.
class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeDialogs> dialogs;
    // Both are made anew by init and dropped by cleanup, and QtTest calls those around every row
    // of a data-driven test too. A file removed or a message collected in one row is thus gone in
    // the next.
    std::unique_ptr<FixtureData> data;

private slots:
    void initTestCase() {
        QApplication::setApplicationName("Quillora");
        // The main window's commands reach these windows through the global pointers, so they must
        // exist before any test triggers one. They have no parent here, which leaves
        // cleanupTestCase to delete them, in the reverse order.
        fConj = new TfConj;
        fSelectEx = new TfSelectEx;
        fHelp = new TfHelp;
    }
    void cleanupTestCase() {
        delete fHelp;
        delete fSelectEx;
        delete fConj;
    }
    void init() {
        // The fake dialogs come first, so that a message shown from here on is recorded in
        // Messages and no real box waits for a click. cleanup drops the two in the opposite order.
        dialogs = std::make_unique<FakeDialogs>();
        data = std::make_unique<FixtureData>();
        data->WriteStandard();
    }
    void cleanup() {
        // Hidden, not deleted, as later tests use the same objects. A table left open would break
        // conjugationTableRefused, which expects fConj to be invisible after a refusal, and
        // helpCommands checks the visibility of fHelp in the same way.
        fConj->hide();
        fHelp->hide();
        data.reset();
        dialogs.reset();
    }

    void layoutAndStartState() {
        auto w = OpenMain();
        // Building the window sets the global pointer. Code that gets no window passed, such as
        // DisplaySuccess, has its effect in this window, so a test must have one open before
        // calling it.
        QCOMPARE(fQuillora, w.get());
        QCOMPARE(w->windowTitle(), QString("Spanish grammar"));
        // The size is that of the central widget, so the menu bar and the window frame do not
        // count. Dp is applied to the expected numbers as well, which keeps the check valid when
        // the window is scaled.
        QCOMPARE(w->centralWidget()->size(), QSize(quil::ui::Dp(882), quil::ui::Dp(298)));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->findChild<QMenuBar*>("mMenu"));

        const struct {
            const char* Name;
            QString Text;
        } texts[] = {{"stTitle", "Conjugation of Spanish verbs in -ar."},
                     {"laQuestion", "Question"},
                     {"Label2", "Questions"},
                     {"Label3", "Correct"},
                     {"Label4", "False"},
                     {"Label5", "Success"}};
        for (const auto& t : texts) {
            auto* l = w->findChild<QLabel*>(t.Name);
            QVERIFY2(l, t.Name);
            QCOMPARE(l->text(), t.Text);
        }
        // Of the boxes only the answer field is reached with Tab, beside Answer and Question.
        for (const char* name : {"edExercise", "edAnswer", "edEvaluation", "edQuestion",
                                 "edCorrect", "edFalse", "edSuccess"}) {
            auto* ed = w->findChild<QLineEdit*>(name);
            QVERIFY2(ed, name);
            // focusPolicy is a set of flags, so the Tab bit is tested by itself; a box that takes
            // the focus by mouse only still counts as not reachable with Tab. The other boxes are
            // output, hence the matching demand that all but edAnswer be read-only.
            QCOMPARE(bool(ed->focusPolicy() & Qt::TabFocus), QString(name) == "edAnswer");
            QCOMPARE(ed->isReadOnly(), QString(name) != "edAnswer");
        }
        for (const char* name : {"edQuestion", "edCorrect", "edFalse", "edSuccess"}) {
            QVERIFY(w->findChild<QLineEdit*>(name)->alignment() & Qt::AlignRight);
        }
        const struct {
            const char* Name;
            QString Text;
            bool Tab;
        } buttons[] = {{"btAnswer", "Answer", true}, {"btQuestion", "Question", true},
                       {"btLetter1", "á", false},    {"btLetter2", "é", false},
                       {"btLetter3", "í", false},    {"btLetter4", "ó", false},
                       {"btLetter5", "ú", false},    {"btLetter6", "ñ", false}};
        for (const auto& b : buttons) {
            auto* bt = w->findChild<QPushButton*>(b.Name);
            QVERIFY2(bt, b.Name);
            QCOMPARE(bt->text(), b.Text);
            QCOMPARE(bool(bt->focusPolicy() & Qt::TabFocus), b.Tab);
        }
        // Counter captions must not run under their edit boxes.
        for (QLabel* l : {Find<QLabel>(*w, "Label2"), Find<QLabel>(*w, "Label3"),
                          Find<QLabel>(*w, "Label4"), Find<QLabel>(*w, "Label5")}) {
            // Measures the text itself, not the label's width, which may be larger than its words
            // need. The left edge of edQuestion stands for the whole column of counter boxes, so
            // Label3 to Label5 are compared with it too.
            QVERIFY(l->x() + l->fontMetrics().horizontalAdvance(l->text()) <
                    Find<QLineEdit>(*w, "edQuestion")->x());
        }

        const struct {
            const char* Name;
            QString Text;
            int Check; // -1 no check mark, 0 unchecked, 1 checked
        } items[] = {{"mConjExercise", "New exercise", -1},
                     {"mConjConj", "Conjugation table", -1},
                     {"mConjExit", "Exit", -1},
                     {"mOptionsQuestions", "Number of questions ...", -1},
                     {"mOptionsDisplayConjSep", "Separation between root and suffix", 1},
                     {"mOptionsDisplayConjSep2", "Separation between root and rest of stem", 1},
                     {"mOptionsDisplayConjColorIrreg", "Mark irregular verb forms by color", 1},
                     {"mOptionsDisplayConjColorSame", "Use same color for all irregularities", 0},
                     {"mOptionsDisplayExNoInd", "Do not display \"indicative\"", 1},
                     {"mOptionsDisplayExNoAff", "Do not display \"affirmative\"", 1},
                     {"mOptionsUseImpPron", "Use imperative pronouns", 0},
                     {"mOptionsAcceptSe", "Accept the -se imperfect subjunctive", 0},
                     {"mOptionsNoVosotros", "Leave out vosotros", 0},
                     {"mHelpGrammar", "Grammar", -1},
                     {"mHelpHelp", "Help", -1},
                     {"mHelpAbout", "About", -1}};
        for (const auto& it : items) {
            auto* a = w->findChild<QAction*>(it.Name);
            QVERIFY2(a, it.Name);
            // One number covers two properties. With -1 both comparisons expect false, 0 expects a
            // checkable item without its mark, and 1 a checkable item with it. These are the marks
            // of a new window, on which questionTexts and optionToggles build.
            QCOMPARE(a->text(), it.Text);
            QCOMPARE(a->isCheckable(), it.Check >= 0);
            QCOMPARE(a->isChecked(), it.Check == 1);
            QVERIFY(a->isEnabled());
        }
        const struct {
            const char* Name;
            QString Title;
        } menus[] = {{"mConj", "Conjugation"},
                     {"mOptions", "Options"},
                     {"mOptionsDisplayConj", "Conjugation display options"},
                     {"mOptionsDisplayEx", "Exercise display options"},
                     {"mHelp", "Help"}};
        for (const auto& m : menus) {
            auto* menu = w->findChild<QMenu*>(m.Name);
            QVERIFY2(menu, m.Name);
            // The mnemonic's ampersand is not shown; the words stay.
            QCOMPARE(QString(menu->title()).remove('&'), m.Title);
        }

        // The six verbs are those of the standard catalogue, the same six that the pattern in
        // questionTexts allows. ExTotal is 20 already, without a question being asked, because
        // opening the window prepares an exercise.
        QCOMPARE(w->Exercise().NVerbs, 6);
        QCOMPARE(w->Exercise().NQuestions, 20);
        QCOMPARE(w->Exercise().ExTotal, 20);
        QCOMPARE(w->Exercise().VerbClasses, std::string("ar_all"));
        QVERIFY(w->Exercise().ExInd && w->Exercise().ExSubj && w->Exercise().ExAff &&
                w->Exercise().ExMasc);
        QVERIFY(!w->Exercise().ExImp && !w->Exercise().ExPart && !w->Exercise().ExNeg &&
                !w->Exercise().ExFem && !w->Exercise().UseImpPron);
        QCOMPARE(w->Exercise().ExQuestion + w->Exercise().ExCorrect + w->Exercise().ExFalse, 0);
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QVERIFY(dialogs->Messages.isEmpty());
    }

    // Ten questions answered right, wrong and skipped, then the end and a fresh exercise.
    void wholeExercise() {
        auto w = OpenMain();
        // The fake input box takes its replies from this list, so the reply must be queued before
        // the command is triggered. An empty list stands for Cancel.
        dialogs->Answers << "10";
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        QCOMPARE(w->Exercise().ExTotal, 20); // the running exercise keeps its length
        Activate(w.get());                   // the input box has closed
        QCOMPARE(w->Exercise().ExTotal, 10);

        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 1 / 10"));
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(),
                 QString::fromStdString(w->Exercise().QuestionText));
        QVERIFY(!w->Exercise().QuestionText.empty());
        // The counters stay blank while question 1 is open; they are filled in by the first
        // result. From question 2 on they are shown again as soon as a question appears.
        QCOMPARE(Counts(*w), QString("///"));
        QVERIFY(Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));

        // 1: right
        Answer(*w, QString::fromStdString(w->Exercise().ExpectedAnswer));
        // A right answer does several things at once: verdict, counters, colour of the rate, and
        // the swap of the enabled button. The focus goes to btQuestion, so that the next key press
        // can ask the next question.
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString("Correct answer!"));
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")), Lime);
        QCOMPARE(Counts(*w), QString("1/1/0/100%"));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Lime);
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(*w, "btQuestion"));

        // 2: wrong
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 2 / 10"));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString());
        QCOMPARE(Counts(*w), QString("1/1/0/100%")); // shown again, unchanged
        const QString expected2 = QString::fromStdString(w->Exercise().ExpectedAnswer);
        Answer(*w, "xyz");
        QCOMPARE(w->Exercise().TypedAnswer, std::string("xyz"));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(),
                 "False! Correct answer is: " + expected2);
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")), Red);
        QCOMPARE(Counts(*w), QString("2/1/1/50%"));
        // One of two is 50%, the lowest rate shown in yellow. Further down the same exercise
        // passes through red with 1 of 3 and back to lime with 7 of 9, so all three backgrounds
        // occur in one run.
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Yellow);

        // 3: skipped, counted as false when the next question is asked
        Click(Find<QPushButton>(*w, "btQuestion"));
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 4 / 10"));
        QCOMPARE(Counts(*w), QString("3/1/2/" + Rate("33.33%")));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Red);
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString());
        QCOMPARE(w->Exercise().ExFalse, 2);

        // 4 to 9: right
        for (int q = 4; q <= 9; ++q) {
            // Question 4 is on the screen already, asked by the click that skipped question 3.
            // Pressing Question again in the first round would skip it as well and throw off all
            // the numbers that follow.
            if (q > 4) {
                Click(Find<QPushButton>(*w, "btQuestion"));
            }
            QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question %1 / 10").arg(q));
            Answer(*w, QString::fromStdString(w->Exercise().ExpectedAnswer));
            QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString("Correct answer!"));
        }
        // Six right answers, 4 to 9, join the one from question 1: 7 of 9. That is 77.777...%,
        // shown as 77.77%, so the digits after the second decimal are cut off, not rounded up to
        // 77.78%.
        QCOMPARE(Counts(*w), QString("9/7/2/" + Rate("77.77%")));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Lime);
        QVERIFY(dialogs->Messages.isEmpty());

        // 10: wrong, and the exercise ends
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 10 / 10"));
        // An empty answer is an answer, and a wrong one. It brings the exercise to 7 of 10,
        // exactly 70%, and as the tenth question it ends it: both buttons are disabled and the
        // message appears without another press.
        Answer(*w, "");
        QCOMPARE(Counts(*w), QString("10/7/3/70%"));
        QVERIFY(!Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Caption, QString("End of exercise"));
        QCOMPARE(dialogs->Messages[0].Text, QString("All exercise questions have been done."));
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Information);

        // Closing the message makes the window active again: a fresh exercise.
        Activate(w.get());
        // The new exercise must wipe all traces of the old one: label, counters, the three text
        // fields and both colours. The colours are compared with the application's palette, since
        // a leftover lime background behind an empty rate would be easy to miss.
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));
        QCOMPARE(Counts(*w), QString("///"));
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text() +
                     Find<QLineEdit>(*w, "edAnswer")->text() +
                     Find<QLineEdit>(*w, "edEvaluation")->text(),
                 QString());
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")),
                 NormalText(Find<QLineEdit>(*w, "edEvaluation")));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")),
                 NormalBack(Find<QLineEdit>(*w, "edSuccess")));
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QCOMPARE(w->Exercise().ExQuestion + w->Exercise().ExCorrect + w->Exercise().ExFalse, 0);
        // The length chosen by the learner outlives the exercise. A fresh one takes 10 again, not
        // the 20 the window started with.
        QCOMPARE(w->Exercise().ExTotal, 10);
    }

    // Question pressed instead of answering the last question also ends the exercise.
    void exerciseEndedBySkipping() {
        auto w = OpenMain();
        StartExercise(*w, 10);
        // Ten presses ask ten questions and skip the first nine. The tenth is still open, so there
        // is no message yet and btAnswer is enabled.
        for (int q = 1; q <= 10; ++q) {
            Click(Find<QPushButton>(*w, "btQuestion"));
        }
        QVERIFY(dialogs->Messages.isEmpty());
        QVERIFY(Find<QPushButton>(*w, "btAnswer")->isEnabled());
        // The eleventh press counts question 10 as false and finds no further one to ask.
        // ExQuestion goes to 11, one past the total, while the label stays at "Question 10 / 10"
        // and the counters show 10 questions, none right.
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Counts(*w), QString("10/0/10/0%"));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Red);
        QCOMPARE(w->Exercise().ExQuestion, 11);
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 10 / 10"));
        QVERIFY(!Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Text, QString("All exercise questions have been done."));
    }

    // The answer is compared exactly: case, accents and blanks count.
    void answerComparedExactly_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("correct");
        QTest::newRow("same") << "yo amo"
                              << "yo amo" << true;
        // A blank at either end makes the answer wrong, so the typed text must reach the
        // comparison untrimmed. The number of questions is treated differently: there " 12 " is
        // accepted.
        QTest::newRow("trailing blank") << "yo amo"
                                        << "yo amo " << false;
        QTest::newRow("leading blank") << "yo amo"
                                       << " yo amo" << false;
        QTest::newRow("capital") << "yo amo"
                                 << "Yo amo" << false;
        QTest::newRow("accent missing") << "tú amas"
                                        << "tu amas" << false;
        QTest::newRow("accent right") << "tú amas"
                                      << "tú amas" << true;
        QTest::newRow("empty") << "yo amo"
                               << "" << false;
    }
    void answerComparedExactly() {
        QFETCH(QString, expected);
        QFETCH(QString, typed);
        QFETCH(bool, correct);
        auto w = OpenMain();
        Click(Find<QPushButton>(*w, "btQuestion"));
        // Replacing the expected answer after the question was asked makes each row independent of
        // the verb drawn. The window compares with this field at the moment of answering, so the
        // replacement takes effect, and the verdict must quote it.
        w->Exercise().ExpectedAnswer = expected.toStdString();
        Answer(*w, typed);
        QCOMPARE(w->Exercise().ExCorrect, correct ? 1 : 0);
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(),
                 correct ? QString("Correct answer!") : "False! Correct answer is: " + expected);
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")), correct ? Lime : Red);
    }

    void successRate_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        // The rows pin down both borders and the way a rate is written. Below 50 is red, from 50
        // to below 60 yellow, from 60 on lime. Two decimals at most are shown, and zeros at the
        // end are left out: 62.5%, not 62.50%.
        QTest::newRow("1 of 3") << 3 << 1 << Rate("33.33%") << Red;
        QTest::newRow("1 of 2") << 2 << 1 << "50%" << Yellow;
        QTest::newRow("11 of 20") << 20 << 11 << "55%" << Yellow;
        QTest::newRow("3 of 5") << 5 << 3 << "60%" << Lime;
        QTest::newRow("2 of 3") << 3 << 2 << Rate("66.66%") << Lime;
        QTest::newRow("5 of 8") << 8 << 5 << Rate("62.5%") << Lime;
        QTest::newRow("0 of 4") << 4 << 0 << "0%" << Red;
        // In double arithmetic 29 / 100 * 100 gives 28.999999999999996, and cutting that after two
        // decimals yields 28.99. The row holds the display to cutting; a change to rounding would
        // show 29% here and 66.67% for 2 of 3.
        QTest::newRow("29 of 100 is cut") << 100 << 29 << Rate("28.99%") << Red;
        // The next two rows lie just under a border. 99 of 200 is 49.5% and must stay red, 119 of
        // 200 is 59.5% and must stay yellow. A rate rounded to a whole number before choosing the
        // colour would get both wrong.
        QTest::newRow("99 of 200 below 50") << 200 << 99 << Rate("49.5%") << Red;
        QTest::newRow("119 of 200 below 60") << 200 << 119 << Rate("59.5%") << Yellow;
        QTest::newRow("all") << 7 << 7 << "100%" << Lime;
    }
    void successRate() {
        QFETCH(int, questions);
        QFETCH(int, correct);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        auto w = OpenMain();
        // Called directly, as reaching 99 of 200 by real answers would take two hundred questions.
        // It is a free function without a window argument, and its result appears in the window
        // opened on the line above.
        DisplaySuccess(questions, correct);
        QCOMPARE(Find<QLineEdit>(*w, "edSuccess")->text(), text);
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), color);
    }

    void numberOfQuestions_data() {
        QTest::addColumn<QStringList>("answers"); // empty: Cancel
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("error");
        // Numbers under 10 are raised to 10 without a message, also zero and negative ones. Ten
        // itself and anything above is taken as typed, up to 2147483647, the largest 32-bit signed
        // integer.
        QTest::newRow("5") << QStringList{"5"} << 10 << "";
        QTest::newRow("0") << QStringList{"0"} << 10 << "";
        QTest::newRow("-3") << QStringList{"-3"} << 10 << "";
        QTest::newRow("10") << QStringList{"10"} << 10 << "";
        QTest::newRow("11") << QStringList{"11"} << 11 << "";
        QTest::newRow("1000") << QStringList{"1000"} << 1000 << "";
        QTest::newRow("largest") << QStringList{"2147483647"} << 2147483647 << "";
        QTest::newRow("blanks around") << QStringList{" 12 "} << 12 << "";
        // An empty reply and Cancel both keep the old number silently. Text that is no integer
        // keeps it too, but with an error box that quotes what was typed.
        QTest::newRow("empty") << QStringList{""} << 15 << "";
        QTest::newRow("cancel") << QStringList{} << 15 << "";
        QTest::newRow("abc") << QStringList{"abc"} << 15 << "\"abc\" is an invalid integer";
        // 99999999999 needs more than 32 bits. It must be refused like any text that is not a
        // number, and not be wrapped round to some smaller value.
        QTest::newRow("beyond 32 bits")
            << QStringList{"99999999999"} << 15 << "\"99999999999\" is an invalid integer";
        QTest::newRow("fraction") << QStringList{"12.5"} << 15 << "\"12.5\" is an invalid integer";
    }
    void numberOfQuestions() {
        QFETCH(QStringList, answers);
        QFETCH(int, number);
        QFETCH(QString, error);
        auto w = OpenMain();
        // 15 is neither the starting value 20 nor the minimum 10. A result of 15 can therefore
        // mean just one thing, that the number was left alone.
        w->Exercise().NQuestions = 15;
        dialogs->Answers = answers;
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        QCOMPARE(dialogs->Inputs.size(), 1);
        QCOMPARE(dialogs->Inputs[0].Caption, QString("Spanish grammar"));
        QCOMPARE(dialogs->Inputs[0].Prompt, QString("Number of conjugation exercises"));
        QCOMPARE(dialogs->Inputs[0].Preset, QString("15"));
        QCOMPARE(w->Exercise().NQuestions, number);
        // No activation is sent here, so the running exercise keeps its 20 whatever was typed. The
        // new number is taken over when the window is activated, as
        // numberOfQuestionsAppliesToNextExercise shows.
        QCOMPARE(w->Exercise().ExTotal, 20);
        if (error.isEmpty()) {
            QVERIFY(dialogs->Messages.isEmpty());
        } else {
            QCOMPARE(dialogs->Messages.size(), 1);
            QCOMPARE(dialogs->Messages[0].Text, error);
            QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Error);
        }
    }

    void numberOfQuestionsAppliesToNextExercise() {
        auto w = OpenMain();
        Click(Find<QPushButton>(*w, "btQuestion"));
        dialogs->Answers << "11";
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        QCOMPARE(w->Exercise().ExQuestion, 1); // the input box itself does not restart the exercise
        // This stands for the window becoming active once the input box has gone. It is the
        // activation that drops the open question and takes over the 11, so the next press starts
        // again at question 1.
        Activate(w.get());
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 1 / 11"));
    }

    // Each mood alone, under both display marks, and with the negative and feminine.
    void questionTexts_data() {
        // The letters belong to their column. "M" means imperative here but masculine among the
        // genders. questionTexts turns each letter into one flag, and a letter that is absent
        // clears its flag.
        QTest::addColumn<QString>(
            "moods"); // of "ISMP": indicative, subjunctive, imperative, participle
        QTest::addColumn<QString>("forms");    // of "AN"
        QTest::addColumn<QString>("genders");  // of "MF"
        QTest::addColumn<bool>("marks");       // both display marks checked
        QTest::addColumn<QString>("pattern");  // after the infinitive and ","
        QTest::addColumn<QStringList>("seen"); // each of these in some question

        // The pieces are put together into one pattern that must match the whole question. With
        // the marks on, a question reads like "hablar, present, 1st pers sg"; with them off, the
        // same one reads "hablar, indicative present, 1st pers sg (affirmative)".
        const QString ind = "(present|imperfect|preterite|future|conditional)";
        const QString pers = "[123](st|nd|rd) pers (sg|pl)";
        QTest::newRow("indicative, marks on")
            << "I"
            << "A"
            << "M" << true << " " + ind + ", " + pers
            << QStringList{"present", "imperfect", "preterite", "future", "conditional",
                           "sg",      "pl",        "1st",       "2nd",    "3rd"};
        QTest::newRow("indicative, marks off")
            << "I"
            << "A"
            << "M" << false << " indicative " + ind + ", " + pers + " \\(affirmative\\)"
            << QStringList{"present"};
        QTest::newRow("subjunctive, marks on")
            << "S"
            << "A"
            << "M" << true << " subjunctive (present|imperfect), " + pers
            << QStringList{"present", "imperfect"};
        QTest::newRow("subjunctive, marks off")
            << "S"
            << "A"
            << "M" << false << " subjunctive (present|imperfect), " + pers + " \\(affirmative\\)"
            << QStringList{};
        // The imperative has no first person singular, so the persons are spelled out instead of
        // using pers. The list of wanted texts then checks that each of the five remaining persons
        // really turns up.
        QTest::newRow("imperative, marks on")
            << "M"
            << "A"
            << "M" << true << " imperative, ((2nd|3rd) pers sg|[123](st|nd|rd) pers pl)"
            << QStringList{"2nd pers sg", "3rd pers sg", "1st pers pl", "2nd pers pl",
                           "3rd pers pl"};
        QTest::newRow("imperative, marks off")
            << "M"
            << "A"
            << "M" << false
            << " imperative, ((2nd|3rd) pers sg|[123](st|nd|rd) pers pl) \\(affirmative\\)"
            << QStringList{};
        QTest::newRow("participle, marks on") << "P"
                                              << "A"
                                              << "M" << true << " (gerund|past participle)"
                                              << QStringList{"gerund", "past participle"};
        QTest::newRow("participle, marks off")
            << "P"
            << "A"
            << "M" << false << " (gerund|past participle) \\(affirmative\\)" << QStringList{};
        // The marks leave out "indicative" and "(affirmative)" and nothing else. Even with both
        // checked, the feminine and the negative stay visible, as the learner could not know
        // otherwise which form is wanted.
        QTest::newRow("participle, negative feminine")
            << "P"
            << "N"
            << "F" << true << " (gerund|past participle), fem \\(negative\\)" << QStringList{};
        QTest::newRow("indicative, negative feminine")
            << "I"
            << "N"
            << "F" << false << " indicative " + ind + ", " + pers + ", fem \\(negative\\)"
            << QStringList{};
        QTest::newRow("defaults") << "IS"
                                  << "A"
                                  << "M" << true
                                  << " (subjunctive (present|imperfect)|" + ind + "), " + pers
                                  << QStringList{"subjunctive", "preterite"};
        // With every mood, form and gender mixed, the pattern just checks the general shape. The
        // real test of this row is its list: each of the five texts must occur somewhere in the
        // 300 questions.
        QTest::newRow("both forms and genders")
            << "ISMP"
            << "AN"
            << "MF" << true
            << "( subjunctive| indicative)? [a-z ]+(, [^,()]+)?(, fem)?( \\(negative\\))?"
            << QStringList{"(negative)", ", fem", "gerund", "imperative", "subjunctive"};
    }
    void questionTexts() {
        QFETCH(QString, moods);
        QFETCH(QString, forms);
        QFETCH(QString, genders);
        QFETCH(bool, marks);
        QFETCH(QString, pattern);
        QFETCH(QStringList, seen);
        auto w = OpenMain();
        w->Exercise().ExInd = moods.contains('I');
        w->Exercise().ExSubj = moods.contains('S');
        w->Exercise().ExImp = moods.contains('M');
        w->Exercise().ExPart = moods.contains('P');
        w->Exercise().ExAff = forms.contains('A');
        w->Exercise().ExNeg = forms.contains('N');
        w->Exercise().ExMasc = genders.contains('M');
        w->Exercise().ExFem = genders.contains('F');
        // A new window has both marks checked, so one trigger each clears them. This goes through
        // the menu items, which tests the path from the item to the question text along with the
        // text itself.
        if (!marks) {
            Find<QAction>(*w, "mOptionsDisplayExNoInd")->trigger();
            Find<QAction>(*w, "mOptionsDisplayExNoAff")->trigger();
        }
        // The exercise has to be as long as the loop. The 300th press asks the last question and
        // leaves it open, so no end message appears and the final check for an empty message list
        // holds.
        StartExercise(*w, 300);
        const QRegularExpression re("^(amar|buscar|estar|explicar|hablar|pensar)," + pattern + "$");
        QVERIFY(re.isValid());
        QString all;
        for (int i = 0; i < 300; ++i) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            const QString q = Find<QLineEdit>(*w, "edExercise")->text();
            QVERIFY2(re.match(q).hasMatch(), qPrintable(q));
            const QString a = QString::fromStdString(w->Exercise().ExpectedAnswer);
            // "n/a" marks a form that does not exist, so it must not be asked. The characters - $
            // # * + have no place in an answer either: the learner would be expected to type them,
            // since answers are compared exactly.
            QVERIFY2(a != "n/a" && !a.contains(QRegularExpression("[-$#*+]")), qPrintable(a));
            all += q + "\n";
        }
        for (const QString& s : seen) {
            QVERIFY2(all.contains(s), qPrintable(s));
        }
        QVERIFY(dialogs->Messages.isEmpty());
    }

    // The display marks are read whenever a question is made, in the middle of an exercise too.
    void displayMarksReadPerQuestion() {
        auto w = OpenMain();
        // With the subjunctive off just the indicative is left of the default moods. Each question
        // then belongs to the mood whose name the mark hides, and one question per state is enough
        // to see the difference.
        w->Exercise().ExSubj = false;
        StartExercise(*w, 20);
        Click(Find<QPushButton>(*w, "btQuestion"));
        QVERIFY(!Find<QLineEdit>(*w, "edExercise")->text().contains("indicative"));
        Find<QAction>(*w, "mOptionsDisplayExNoInd")->trigger();
        QCOMPARE(w->Exercise().ExQuestion, 1); // no restart
        Click(Find<QPushButton>(*w, "btQuestion"));
        QVERIFY(Find<QLineEdit>(*w, "edExercise")->text().contains(", indicative "));
        QVERIFY(!Find<QLineEdit>(*w, "edExercise")->text().contains("(affirmative)"));
        Find<QAction>(*w, "mOptionsDisplayExNoAff")->trigger();
        Click(Find<QPushButton>(*w, "btQuestion"));
        QVERIFY(Find<QLineEdit>(*w, "edExercise")->text().endsWith(" (affirmative)"));
    }

    // "New exercise": the dialog's boxes become the settings, and a new exercise starts.
    void newExerciseVerbClasses_data() {
        QTest::addColumn<QString>("boxes"); // the eleven boxes as 0/1
        QTest::addColumn<QString>("classes");
        QTest::addColumn<QStringList>("verbs");
        // The last eight digits are the same in each row: cbInd, cbSubj, cbAff and cbMasc on, the
        // other four off. These equal the settings of a new window, so the rows differ in the verb
        // classes alone.
        const QString rest = "11001010";
        QTest::newRow("all") << "111" + rest << "ar_all"
                             << QStringList{"amar",     "buscar", "estar",
                                            "explicar", "hablar", "pensar"};
        QTest::newRow("regular") << "100" + rest << "ar_regall" << QStringList{"amar", "hablar"};
        QTest::newRow("irregular")
            << "010" + rest << "ar_irregall" << QStringList{"estar", "pensar"};
        QTest::newRow("semi-irregular")
            << "001" + rest << "ar_semirregall" << QStringList{"buscar", "explicar"};
        QTest::newRow("regular and semi-irregular")
            << "101" + rest << "ar_regall+ar_semirregall"
            << QStringList{"amar", "buscar", "explicar", "hablar"};
        QTest::newRow("regular and irregular") << "110" + rest << "ar_regall+ar_irregall"
                                               << QStringList{"amar", "estar", "hablar", "pensar"};
        // The class names are joined in the order regular, semi-irregular, irregular, which is not
        // the order of the boxes. With all three ticked the single name "ar_all" is used instead
        // of a sum of three.
        QTest::newRow("semi-irregular and irregular")
            << "011" + rest << "ar_semirregall+ar_irregall"
            << QStringList{"buscar", "estar", "explicar", "pensar"};
    }
    void newExerciseVerbClasses() {
        QFETCH(QString, boxes);
        QFETCH(QString, classes);
        QFETCH(QStringList, verbs);
        auto w = OpenMain();
        const char* names[] = {"cbRegular", "cbIrregular", "cbSemiIrregular", "cbInd", "cbSubj",
                               "cbImp",     "cbPart",      "cbAff",           "cbNeg", "cbMasc",
                               "cbFem"};
        // The lambda refers to local variables. That holds because trigger returns after the
        // dialog has closed, while boxes and names still exist. All eleven boxes are set, so a row
        // does not depend on what the row before left in the shared dialog.
        auto open = WhileSelectionOpen([&] {
            for (int i = 0; i < 11; ++i) {
                SelectBox(names[i])->setChecked(boxes[i] == '1');
            }
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        QCOMPARE(w->Exercise().VerbClasses, classes.toStdString());

        StartExercise(*w, 200);
        QSet<QString> asked;
        for (int i = 0; i < 200; ++i) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            asked.insert(QString::fromStdString(w->Exercise().CurVerb.Infinitive));
        }
        // Comparing whole sets catches errors on both sides: a verb of a class that was not
        // chosen, and a verb of a chosen class that does not come up. The 200 questions are there
        // to give each of at most six verbs ample chance.
        QCOMPARE(asked, QSet<QString>(verbs.begin(), verbs.end()));
    }

    void newExerciseFlags() {
        auto w = OpenMain();
        dialogs->Answers << "12";
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        // Set before the dialog is used, so that it can be checked afterwards that the dialog
        // leaves this option as it was. The same goes for the number 12.
        Find<QAction>(*w, "mOptionsUseImpPron")->trigger();
        Activate(w.get());
        // Two questions put ExQuestion at 2. Without them the check for 0 after the dialog would
        // hold even if no new exercise had been started.
        Click(Find<QPushButton>(*w, "btQuestion"));
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(w->Exercise().ExQuestion, 2);

        // Imperative, participle, negative and feminine on; indicative, affirmative and
        // masculine off: every flag must come from its own box.
        auto open = WhileSelectionOpen([] {
            // Starting from the defaults matters because fSelectEx is shared and may still hold
            // the boxes of an earlier test. What is then ticked or cleared is the opposite of the
            // defaults, except for cbSubj, which stays on.
            Click(SelectButton("btDefaults"));
            SelectBox("cbInd")->setChecked(false);
            SelectBox("cbImp")->setChecked(true);
            SelectBox("cbPart")->setChecked(true);
            SelectBox("cbAff")->setChecked(false);
            SelectBox("cbNeg")->setChecked(true);
            SelectBox("cbMasc")->setChecked(false);
            SelectBox("cbFem")->setChecked(true);
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        QVERIFY(!w->Exercise().ExInd && w->Exercise().ExSubj && w->Exercise().ExImp &&
                w->Exercise().ExPart);
        QVERIFY(!w->Exercise().ExAff && w->Exercise().ExNeg && !w->Exercise().ExMasc &&
                w->Exercise().ExFem);
        QCOMPARE(w->Exercise().VerbClasses, std::string("ar_all"));
        QVERIFY(w->Exercise().UseImpPron); // not the dialog's business
        QCOMPARE(w->Exercise().NQuestions, 12);
        QCOMPARE(w->Exercise().ExQuestion, 0);
        QCOMPARE(w->Exercise().ExTotal, 12);
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));

        // Cancel after changes keeps the settings but still starts a new exercise.
        Click(Find<QPushButton>(*w, "btQuestion"));
        open = WhileSelectionOpen([] {
            // btAll is pressed so that there is a change to throw away. The three flags checked
            // after Cancel are those cleared in the first part, so they show that the changed
            // boxes did not reach the exercise.
            Click(SelectButton("btAll"));
            Click(SelectButton("btCancel"));
        });
        // Assigning the new guard to open has destroyed the earlier one, and with it its
        // five-second timer. That timer could otherwise fire while this later dialog is open and
        // reject it too early.
        Find<QAction>(*w, "mConjExercise")->trigger();
        QVERIFY(!w->Exercise().ExInd && !w->Exercise().ExAff && !w->Exercise().ExMasc);
        QCOMPARE(w->Exercise().ExQuestion, 0);
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());

        // Puts the defaults back into the shared dialog. tensesAndVarietyOptions changes just a
        // few boxes and takes the others as they are.
        open = WhileSelectionOpen([] {
            Click(SelectButton("btDefaults"));
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
    }

    // Only the preterite: the dialog's tense boxes reach the questions, and the two
    // Spanish-variety options are read at each question and each answer.
    void tensesAndVarietyOptions() {
        auto w = OpenMain();
        QVERIFY(w->Exercise().QuestionOptions().AllowedTenses == quil::AllTenses);
        QVERIFY(!w->Exercise().QuestionOptions().NoVosotros &&
                !w->Exercise().QuestionOptions().AcceptSe);
        auto open = WhileSelectionOpen([] {
            SelectBox("cbSubj")->setChecked(false);
            // These four are the indicative tenses apart from the preterite. A click turns a box
            // over, so this counts on their being ticked when the dialog opens. With the
            // subjunctive off as well, the preterite is the one tense left to ask.
            for (const char* name :
                 {"cbIndPresent", "cbIndImperfect", "cbIndFuture", "cbIndConditional"}) {
                Click(SelectBox(name));
            }
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        // One entry is cleared while the other two stay set, so the boxes act on single tenses and
        // not on the whole table. The questions asked below then confirm the effect.
        QVERIFY(!w->Exercise().ExTenses[4][1] && w->Exercise().ExTenses[4][3] &&
                w->Exercise().ExTenses[5][1]);
        Find<QAction>(*w, "mOptionsNoVosotros")->trigger();
        QVERIFY(Find<QAction>(*w, "mOptionsNoVosotros")->isChecked());
        StartExercise(*w, 40);
        for (int i = 0; i < 40; ++i) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            const QString text = Find<QLineEdit>(*w, "edExercise")->text();
            // The pattern allows any person in either number, so that a vosotros question gets
            // past it and is reported by the check that follows, with the question's text. CurSlot
            // is checked too, as the text alone could be right while the record behind it is not.
            QVERIFY2(QRegularExpression("^[a-zñ]+, preterite, (1st|2nd|3rd) pers (sg|pl)$")
                         .match(text)
                         .hasMatch(),
                     qPrintable(text));
            QVERIFY2(!text.contains("2nd pers pl"), qPrintable(text));
            QVERIFY(w->Exercise().CurSlot.Tense == quil::TTense::Preterite);
        }
        Find<QAction>(*w, "mOptionsNoVosotros")->trigger();
        QVERIFY(!Find<QAction>(*w, "mOptionsNoVosotros")->isChecked());

        // Restores the defaults in the shared dialog, and the check after it doubles as a test
        // that the cleared tenses come back.
        open = WhileSelectionOpen([] {
            Click(SelectButton("btDefaults"));
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        QVERIFY(w->Exercise().ExTenses == quil::AllTenses);
    }

    void seFormAcceptedOnlyWithItsOption() {
        auto w = OpenMain();
        // Both states are tried in one window. The option is switched on before the second round,
        // and starting an exercise must not switch it off again, or the second round would fail.
        for (bool accept : {false, true}) {
            if (accept) {
                Find<QAction>(*w, "mOptionsAcceptSe")->trigger();
                QVERIFY(Find<QAction>(*w, "mOptionsAcceptSe")->isChecked());
            }
            StartExercise(*w, 20);
            Click(Find<QPushButton>(*w, "btQuestion"));
            // The expected answer and the slot have to be replaced together. Whether a -se form
            // may stand for the -ra form depends on the slot, here the imperfect subjunctive, and
            // the slot of the question really drawn could be any other.
            w->Exercise().ExpectedAnswer = "nosotros habláramos";
            w->Exercise().CurSlot = {*quil::FindSlot(quil::TMood::Subjunctive,
                                                     quil::TTense::Imperfect, quil::TNumber::Plural,
                                                     quil::TPerson::First),
                                     quil::TForm::Affirmative, quil::TGender::Masculine};
            Answer(*w, "nosotros hablásemos");
            QCOMPARE(w->Exercise().ExCorrect, accept ? 1 : 0);
            QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(),
                     accept ? QString("Correct answer!")
                            : QString("False! Correct answer is: nosotros habláramos"));
            // Not in another tense, whatever the option.
            Click(Find<QPushButton>(*w, "btQuestion"));
            // "para" ends in -ra like a subjunctive, and swapping its ending gives "pase". A rule
            // that looked at the ending alone would accept that. The slot says indicative present,
            // so it must be refused, and ExCorrect stays at what the first answer gave: 0 without
            // the option, 1 with it.
            w->Exercise().ExpectedAnswer = "él para";
            w->Exercise().CurSlot = {*quil::FindSlot(quil::TMood::Indicative, quil::TTense::Present,
                                                     quil::TNumber::Singular, quil::TPerson::Third),
                                     quil::TForm::Affirmative, quil::TGender::Masculine};
            Answer(*w, "él pase");
            QCOMPARE(w->Exercise().ExCorrect, accept ? 1 : 0);
        }
        Find<QAction>(*w, "mOptionsAcceptSe")->trigger();
        QVERIFY(!Find<QAction>(*w, "mOptionsAcceptSe")->isChecked());
    }

    void optionToggles() {
        auto w = OpenMain();
        QAction* sep = Find<QAction>(*w, "mOptionsDisplayConjSep");
        QAction* sep2 = Find<QAction>(*w, "mOptionsDisplayConjSep2");
        QAction* irreg = Find<QAction>(*w, "mOptionsDisplayConjColorIrreg");
        QAction* same = Find<QAction>(*w, "mOptionsDisplayConjColorSame");
        // The first item of a pair takes the second one with it.
        const struct {
            QAction* First;
            QAction* Second;
        } pairs[] = {{sep, sep2}, {irreg, same}};
        for (const auto& p : pairs) {
            // The second item is checked by hand first, as the colour option starts without its
            // mark. Only then does its being unchecked after the first item's trigger show that
            // the first one cleared it.
            p.Second->setChecked(true);
            p.First->trigger();
            QVERIFY(!p.First->isChecked());
            QVERIFY(!p.Second->isChecked());
            QVERIFY(!p.Second->isEnabled());
            p.Second->trigger(); // a disabled item cannot be chosen
            QVERIFY(!p.Second->isChecked());
            // Switching the first item on again makes the second one available but does not bring
            // its mark back. The learner has to choose it anew.
            p.First->trigger();
            QVERIFY(p.First->isChecked());
            QVERIFY(p.Second->isEnabled());
            QVERIFY(!p.Second->isChecked());
            p.Second->trigger();
            QVERIFY(p.Second->isChecked());
            p.Second->trigger();
            QVERIFY(!p.Second->isChecked());
        }
        for (QAction* a : {Find<QAction>(*w, "mOptionsDisplayExNoInd"),
                           Find<QAction>(*w, "mOptionsDisplayExNoAff")}) {
            a->trigger();
            QVERIFY(!a->isChecked());
            a->trigger();
            QVERIFY(a->isChecked());
        }
        QAction* pron = Find<QAction>(*w, "mOptionsUseImpPron");
        pron->trigger();
        QVERIFY(pron->isChecked());
        QVERIFY(w->Exercise().UseImpPron);
        pron->trigger();
        QVERIFY(!pron->isChecked());
        QVERIFY(!w->Exercise().UseImpPron);
        QVERIFY(dialogs->Messages.isEmpty());
    }

    // Qt sets the mark; each click reports the new state once, and the exercise's copies of
    // the marks follow it.
    void eachToggleReportsOnce() {
        auto w = OpenMain();
        int checkable = 0;
        for (QAction* a : w->findChildren<QAction*>()) {
            // "Remember my progress" writes files: it is tested on its own, over a home of
            // the test's own.
            if (!a->isCheckable() || !a->isEnabled() ||
                a->objectName().startsWith("mOptionsSpeechVoice") ||
                a->objectName() == "mOptionsRemember") {
                continue;
            }
            ++checkable;
            // Two clicks bring each item back to where it began. That matters for the pairs in
            // optionToggles: after the second click on a first item its partner is enabled again,
            // so it is still counted in the loop.
            for (int click = 0; click < 2; ++click) {
                const bool before = a->isChecked();
                // A new spy for each click keeps the counts apart. Two signals from a single click
                // would mean the mark was set by Qt and once more by the program, which shows here
                // as size 2.
                QSignalSpy toggled(a, &QAction::toggled);
                a->trigger();
                QCOMPARE(toggled.size(), 1);
                QCOMPARE(toggled[0][0].toBool(), !before);
                QCOMPARE(a->isChecked(), !before);
            }
        }
        // The seven options, the review at the end, readable colours, the two
        // Spanish-variety marks, speaking after the verdict, slowly, keeping the exercise
        // while looking things up.
        QCOMPARE(checkable, 14);
        QAction* noInd = Find<QAction>(*w, "mOptionsDisplayExNoInd");
        // Checks the copy kept in the exercise, not just the mark on the menu item. The questions
        // are made from the copy, so a mark that changes alone would have no effect on them.
        noInd->trigger();
        QCOMPARE(w->Exercise().NoInd, false);
        noInd->trigger();
        QCOMPARE(w->Exercise().NoInd, true);

        // The two voices are one choice: one at a time, and choosing the checked one again
        // changes nothing and reports nothing.
        QAction* spain = Find<QAction>(*w, "mOptionsSpeechVoiceSpain");
        QAction* latin = Find<QAction>(*w, "mOptionsSpeechVoiceLatin");
        QVERIFY(spain->actionGroup() && spain->actionGroup() == latin->actionGroup());
        QVERIFY(spain->actionGroup()->isExclusive());
        QSignalSpy spainToggled(spain, &QAction::toggled);
        QSignalSpy latinToggled(latin, &QAction::toggled);
        // Choosing one voice takes the mark from the other, so each of them reports one change.
        // The counts stay at 1 through the second trigger, which changes nothing.
        latin->trigger();
        QCOMPARE(latinToggled.size(), 1);
        QCOMPARE(spainToggled.size(), 1);
        QVERIFY(latin->isChecked() && !spain->isChecked());
        latin->trigger();
        QCOMPARE(latinToggled.size(), 1);
        QCOMPARE(spainToggled.size(), 1);
        QVERIFY(latin->isChecked() && !spain->isChecked());
        spain->trigger();
        QVERIFY(spain->isChecked() && !latin->isChecked());
    }

    void letterButtons() {
        auto w = OpenMain();
        QLineEdit* ed = Find<QLineEdit>(*w, "edAnswer");
        const struct {
            QPushButton* Button;
            QString Letter;
        } letters[] = {
            {Find<QPushButton>(*w, "btLetter1"), "á"}, {Find<QPushButton>(*w, "btLetter2"), "é"},
            {Find<QPushButton>(*w, "btLetter3"), "í"}, {Find<QPushButton>(*w, "btLetter4"), "ó"},
            {Find<QPushButton>(*w, "btLetter5"), "ú"}, {Find<QPushButton>(*w, "btLetter6"), "ñ"}};
        for (const auto& l : letters) {
            ed->setText("ab");
            ed->setFocus();
            ed->setSelection(0, 1); // a selection and a caret away from the end
            Click(l.Button);
            // The letter goes to the end whatever the selection or caret: "ab" with the "a"
            // selected becomes "abá", not "áb" or "áab". The focus is back in the field
            // afterwards, so typing can go on.
            QCOMPARE(ed->text(), "ab" + l.Letter);
            QCOMPARE(QApplication::focusWidget(), ed);
        }
        ed->clear();
        for (int i = 0; i < 3; ++i) {
            Click(Find<QPushButton>(*w, "btLetter6"));
        }
        QCOMPARE(ed->text(), QString("ñññ"));
        // The letter buttons work before any question is asked, and pressing them neither asks one
        // nor counts as an answer.
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(), QString());
        QCOMPARE(w->Exercise().ExQuestion, 0);
    }

    void about() {
        auto w = OpenMain();
        Find<QAction>(*w, "mHelpAbout")->trigger();
        QCOMPARE(dialogs->Messages.size(), 1);
        const auto& m = dialogs->Messages[0];
        QCOMPARE(m.Caption, QString("About \"Quillora\""));
        QCOMPARE(m.Kind, MessageKind::Information);
        QVERIFY(m.Text.startsWith("Spanish grammar:\r\nConjugation of verbs in -ar.\r\n\r\n"));
        // Takes what follows the last line break, the 2 being the length of "\r\n". The checks
        // after it want that line to hold the version and to be free of a bare "\n", which would
        // mean that two kinds of line break are mixed.
        const QString last = m.Text.mid(m.Text.lastIndexOf("\r\n") + 2);
        QVERIFY(last.contains("1.0.1"));
        QVERIFY(!last.isEmpty() && !last.contains('\n'));
    }

    // Return answers from the answer field, and asks the next question when there is
    // nothing to answer; a focused button is pressed by Return or Space.
    void keyboardDrill() {
        auto w = OpenMain();
        // A new exercise leaves the focus in the empty answer field: Return asks question 1.
        Find<QLineEdit>(*w, "edAnswer")->setFocus();
        QTest::keyClick(Find<QLineEdit>(*w, "edAnswer"), Qt::Key_Return);
        QCOMPARE(w->Exercise().ExQuestion, 1);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));
        // Key by key with its text, as a keyboard types accented letters too.
        for (const QChar c : QString::fromStdString(w->Exercise().ExpectedAnswer)) {
            QTest::sendKeyEvent(QTest::Click, Find<QLineEdit>(*w, "edAnswer"), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        }
        QTest::keyClick(Find<QLineEdit>(*w, "edAnswer"), Qt::Key_Return);
        QCOMPARE(w->Exercise().ExCorrect, 1);
        QCOMPARE(w->Exercise().ExQuestion, 1); // answered, not skipped
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(*w, "btQuestion"));
        // Answer is disabled now: Return in the field asks the next question.
        QTest::keyClick(Find<QLineEdit>(*w, "edAnswer"), Qt::Key_Return);
        QCOMPARE(w->Exercise().ExQuestion, 2);
        QCOMPARE(Find<QLineEdit>(*w, "edQuestion")->text(), QString("1"));
        QCOMPARE(w->Exercise().ExCorrect, 1);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));
        // A wrong answer leaves ExQuestion at 2. The number goes up when a question is asked, not
        // when it is answered.
        Answer(*w, "no");
        QCOMPARE(w->Exercise().ExQuestion, 2);

        QTest::keyClick(Find<QPushButton>(*w, "btQuestion"), Qt::Key_Space);
        QCOMPARE(w->Exercise().ExQuestion, 3);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));
        QTest::keyClicks(Find<QLineEdit>(*w, "edAnswer"), "no");
        // Return on a focused btAnswer must press it once and do no more. If the key were also
        // taken as Return in the answer field, question 4 would follow at once and the focus would
        // not rest on btQuestion.
        Find<QPushButton>(*w, "btAnswer")->setFocus();
        QTest::keyClick(Find<QPushButton>(*w, "btAnswer"), Qt::Key_Return);
        QCOMPARE(Counts(*w), "3/1/2/" + Rate("33.33%"));
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(*w, "btQuestion"));
        QTest::keyClick(Find<QPushButton>(*w, "btQuestion"), Qt::Key_Return);
    }

    // Tab goes round answer, Answer, Question and back to the answer, which keeps what was
    // typed; Shift+Tab goes the other way. A disabled Answer is passed over.
    void tabComesBackToTheAnswer() {
        auto w = OpenMain();
        auto* answer = Find<QLineEdit>(*w, "edAnswer");
        auto* btAnswer = Find<QPushButton>(*w, "btAnswer");
        auto* btQuestion = Find<QPushButton>(*w, "btQuestion");
        Click(btQuestion);
        QCOMPARE(QApplication::focusWidget(), answer);
        QTest::keyClicks(answer, "yo habl");
        // The first three steps go once round forwards and the last three once round backwards,
        // both starting and ending in the answer field. The key goes to whichever widget has the
        // focus, so each step carries on from the one before.
        const struct {
            Qt::Key Key;
            QWidget* Next;
        } steps[] = {{Qt::Key_Tab, btAnswer},     {Qt::Key_Tab, btQuestion},
                     {Qt::Key_Tab, answer},       {Qt::Key_Backtab, btQuestion},
                     {Qt::Key_Backtab, btAnswer}, {Qt::Key_Backtab, answer}};
        for (const auto& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), step.Key);
            QCOMPARE(QApplication::focusWidget(), step.Next);
        }
        // Back in the field, typing goes on at the end of the typed text.
        QVERIFY(!answer->hasSelectedText());
        QTest::keyClicks(answer, "o");
        QCOMPARE(answer->text(), QString("yo hablo"));

        // Answering disables btAnswer, which shortens the round to two stops. Tab from btQuestion
        // leads to the answer field, and Tab from there goes straight back to btQuestion.
        Click(btAnswer);
        QVERIFY(!btAnswer->isEnabled());
        QCOMPARE(QApplication::focusWidget(), btQuestion);
        QTest::keyClick(btQuestion, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), answer);
        QTest::keyClick(answer, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), btQuestion);
    }

    // Only activations from inside the program start a new exercise.
    void activationsFromOutsideKeepTheExercise() {
        auto w = OpenMain();
        Click(Find<QPushButton>(*w, "btQuestion"));
        // One answered question and a half-typed second one give the test something to lose: a
        // restart would clear the number, the counters and the typed text.
        Answer(*w, "xyz");
        Click(Find<QPushButton>(*w, "btQuestion"));
        Find<QLineEdit>(*w, "edAnswer")->setText("nosotros ha");
        QCOMPARE(w->Exercise().ExQuestion, 2);

        // Another application had the focus, then the window is active again.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        // The signal emitted just before tells the window that the whole application lost the
        // focus, so this activation counts as coming from outside. Without that signal the same
        // event starts a new exercise, which is what StartExercise uses.
        Activate(w.get());
        QCOMPARE(w->Exercise().ExQuestion, 2);
        QCOMPARE(Find<QLineEdit>(*w, "edAnswer")->text(), QString("nosotros ha"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 2 / 20"));

        // Minimised and restored.
        w->showMinimized();
        QApplication::processEvents();
        w->showNormal();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // A second activation event after the real one. It must leave the exercise alone too, in
        // case the desktop sends more than one when a window is restored.
        Activate(w.get());
        QCOMPARE(w->Exercise().ExQuestion, 2);
        QCOMPARE(Find<QLineEdit>(*w, "edCorrect")->text(), QString("0"));

        // Elsewhere, then the table window, then back: a new exercise, as coming back from
        // the table always starts one.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        // Here real windows change places, as it matters which window was active in between. Once
        // the table has been active, the earlier loss of focus no longer protects the exercise,
        // and the return to the main window starts a new one.
        fConj->show();
        fConj->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fConj));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->Exercise().ExQuestion, 0);
        QCOMPARE(Find<QLineEdit>(*w, "edAnswer")->text(), QString());
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));
    }

    // Without a window manager the window may never be activated: Question still asks 1.
    void readyBeforeAnyActivation() {
        // Built directly and not shown, so no activation event arrives. That ExTotal is 20 and the
        // first press asks question 1 proves that the constructor prepares the exercise by itself.
        TfQuillora w;
        QCOMPARE(w.Exercise().ExTotal, 20);
        Click(Find<QPushButton>(w, "btQuestion"));
        QCOMPARE(Find<QLabel>(w, "laQuestion")->text(), QString("Question 1 / 20"));
        QVERIFY(dialogs->Messages.isEmpty());
        // The error box opens over the main window while no window is active.
        QCOMPARE(quil::ui::ErrorParent(), static_cast<QWidget*>(&w));
    }

    void letterKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("button");
        const int alt = Qt::AltModifier;
        QTest::newRow("á") << int(Qt::Key_A) << alt << "á"
                           << "btLetter1";
        QTest::newRow("é") << int(Qt::Key_E) << alt << "é"
                           << "btLetter2";
        QTest::newRow("í") << int(Qt::Key_I) << alt << "í"
                           << "btLetter3";
        QTest::newRow("ó") << int(Qt::Key_O) << alt << "ó"
                           << "btLetter4";
        QTest::newRow("ú") << int(Qt::Key_U) << alt << "ú"
                           << "btLetter5";
        QTest::newRow("ñ") << int(Qt::Key_N) << alt << "ñ"
                           << "btLetter6";
        // Shares its key with ú and differs by Shift alone. The window has no button for this
        // letter, so the button column is empty and letterKeys looks for the hint in the tool tip
        // of the answer field.
        QTest::newRow("ü") << int(Qt::Key_U) << int(Qt::AltModifier | Qt::ShiftModifier) << "ü"
                           << "";
    }
    void letterKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, letter);
        QFETCH(QString, button);
        auto w = OpenMain();
        QLineEdit* ed = Find<QLineEdit>(*w, "edAnswer");
        ed->setFocus();
        ed->setText("averig");
        ed->setSelection(0, 2); // appended at the end all the same
        QTest::keyClick(ed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(ed->text(), "averig" + letter);
        QCOMPARE(QApplication::focusWidget(), ed);
        // The native text is how the platform writes the combination, which is how a tool tip
        // should show it. Building it from the row's own key and modifiers ties the hint to the
        // key that was just tried.
        const QString keyName = QKeySequence(modifiers | key).toString(QKeySequence::NativeText);
        if (button.isEmpty()) {
            QVERIFY2(ed->toolTip().contains(keyName), qPrintable(ed->toolTip()));
            QVERIFY(ed->toolTip().contains(letter));
        } else {
            auto* b = w->findChild<QPushButton*>(button);
            QVERIFY2(b->toolTip().contains(keyName), qPrintable(b->toolTip()));
            QVERIFY(b->toolTip().contains(letter));
        }
    }

    // One table of keys: no two alike, and none an editing key of the answer field.
    void shortcutsClashWithNothing() {
        auto w = OpenMain();
        const struct {
            const char* Action;
            const char* Key;
        } commands[] = {{"mConjExercise", "Ctrl+N"}, {"mConjConj", "Ctrl+T"},
                        {"mConjReview", "Ctrl+R"},   {"mConjExit", "Ctrl+Q"},
                        {"mHelpGrammar", "Ctrl+G"},  {"mHelpHelp", "F1"},
                        {"mOptionsSay", "Ctrl+L"},   {"mConjDue", "Ctrl+D"},
                        {"mConjProgress", "Ctrl+P"}};
        for (const auto& c : commands) {
            QCOMPARE(w->findChild<QAction*>(c.Action)->shortcut(), QKeySequence(c.Key));
        }
        // Gathers keys from three sources, since Qt keeps them apart: shortcuts of actions,
        // separate QShortcut objects, and the letters after & in the menu titles. Those letters
        // open a menu with Alt, so they can collide with the Alt keys of the accented letters.
        QList<QKeySequence> keys;
        for (QAction* a : w->findChildren<QAction*>()) {
            if (!a->shortcut().isEmpty()) {
                keys << a->shortcut();
            }
        }
        for (QShortcut* s : w->findChildren<QShortcut*>()) {
            keys << s->key();
        }
        for (QMenu* m :
             {Find<QMenu>(*w, "mConj"), Find<QMenu>(*w, "mOptions"), Find<QMenu>(*w, "mHelp")}) {
            const QString title = m->title();
            const int amp = title.indexOf('&');
            QVERIFY2(amp >= 0, qPrintable(title));
            keys << QKeySequence("Alt+" + QString(title[amp + 1]).toUpper());
        }
        // Nine commands from the table above, seven letter keys as in letterKeys_data, and three
        // menus. A new shortcut makes this fail until the sum, and the help text checked below,
        // are brought up to date.
        QCOMPARE(keys.size(), 9 + 7 + 3);
        QSet<QString> seen;
        for (const QKeySequence& k : keys) {
            QVERIFY2(!seen.contains(k.toString()), qPrintable(k.toString()));
            seen.insert(k.toString());
        }
        for (auto editing : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll,
                             QKeySequence::Delete, QKeySequence::DeleteStartOfWord,
                             QKeySequence::DeleteEndOfWord, QKeySequence::MoveToNextWord,
                             QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord,
                             QKeySequence::SelectPreviousWord, QKeySequence::MoveToStartOfLine,
                             QKeySequence::MoveToEndOfLine, QKeySequence::DeleteCompleteLine}) {
            // keyBindings gives each key the platform uses for an editing action, not just the
            // first. A shortcut equal to one of them would take that key away from the answer
            // field.
            for (const QKeySequence& k : QKeySequence::keyBindings(editing)) {
                QVERIFY2(!seen.contains(k.toString()), qPrintable(k.toString()));
            }
        }
        // The shipped help lists every one of them.
        QFile help(QString(QUIL_DATA_DIR) + "/help.txt");
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(help.readAll());
        for (const QKeySequence& k : keys) {
            QVERIFY2(text.contains(k.toString(QKeySequence::PortableText)),
                     qPrintable(k.toString()));
        }
        // The menus show their keys; Ctrl+N starts a new exercise from the keyboard.
        Click(Find<QPushButton>(*w, "btQuestion"));
        // The guard has to stay in a variable until the key sequence has been handled. Ctrl+N
        // opens the dialog, the timer presses Cancel, and even so a new exercise starts, which
        // takes ExQuestion from 1 to 0.
        const auto guard = WhileSelectionOpen([] { SelectButton("btCancel")->click(); });
        QTest::keySequence(w.get(), QKeySequence("Ctrl+N"));
        QCOMPARE(w->Exercise().ExQuestion, 0);
    }

    void missingCatalogue() {
        // Must come before OpenMain, as the window reads the catalogue while it opens. The message
        // is there as soon as OpenMain returns.
        data->Remove("verbs.txt");
        auto w = OpenMain();
        QCOMPARE(dialogs->Messages.size(), 1);
        // The documented text, then where the catalogue was looked for: here the working
        // directory alone, as no search ran before the window.
        QCOMPARE(dialogs->Messages[0].Text,
                 "File not found\n\nQuillora looked for verbs.txt in these folders, in this "
                 "order:\n" +
                     QDir::currentPath());
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Error);
        // Without a catalogue there are no verbs, but the other settings still get their usual
        // values. A failure to read must not cut the setup short.
        QCOMPARE(w->Exercise().NVerbs, 0);
        QCOMPARE(w->Exercise().NQuestions, 20);
        QCOMPARE(w->Exercise().VerbClasses, std::string("ar_all"));
        QVERIFY(w->Exercise().ExInd && w->Exercise().ExSubj && w->Exercise().ExAff &&
                w->Exercise().ExMasc && !w->Exercise().ExImp);

        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(dialogs->Messages.size(), 2);
        // Here the kind is Information: the missing file was reported as an error once, and the
        // press now just explains why no question appears. ExQuestion stays at 0, so the failed
        // attempt does not count.
        QCOMPARE(dialogs->Messages[1].Kind, MessageKind::Information);
        QVERIFY(dialogs->Messages[1].Text.startsWith("No question can be made"));
        QVERIFY(dialogs->Messages[1].Text.contains("empty"));
        QCOMPARE(w->Exercise().ExQuestion, 0);

        // "amar" has the right ending and would be known with the standard catalogue. With an
        // empty one it gets past the check of the ending and is refused by the search in the list.
        dialogs->Answers << "amar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QCOMPARE(dialogs->Messages.size(), 3);
        QCOMPARE(dialogs->Messages[2].Caption, QString("Unknown verb"));
    }

    // A catalogue that exists but cannot be read gives the reason, not "File not found".
    void unreadableCatalogue() {
        data->Remove("verbs.txt");
        // A directory with the catalogue's name exists but cannot be read as a file. The message
        // must then carry the system's reason instead of the list of searched folders.
        std::filesystem::create_directory(data->Path().toStdString() + "/verbs.txt");
        auto w = OpenMain();
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Text, QString("verbs.txt: Is a directory"));
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Error);
        QCOMPARE(w->Exercise().NVerbs, 0);
    }

    // A FIFO as the only model file: Question must neither block nor ask an empty
    // answer, and says which file could not be read.
    void questionWithAFifoAsConjugationFile() {
        data->Write("verbs.txt", "amar           T to love\nhablar         R to speak\n");
        data->Remove("verbs/amar.ini");
        // Opening a named pipe for reading waits until somebody opens it for writing, and nobody
        // does here. The kind of file must be checked before it is opened, or the click below
        // would not return. mkfifo gives 0 on success.
        QCOMPARE(::mkfifo((data->Path() + "/verbs/amar.ini").toLocal8Bit().constData(), 0644), 0);
        auto w = OpenMain();
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Information);
        QCOMPARE(dialogs->Messages[0].Text,
                 QString(quil::NoFormMessage) +
                     "\n\nConjugation files that could not be read:\n"
                     "verbs/amar.ini: Not a regular file (a named pipe)");
        // The failed attempt leaves no half-made question behind, and btQuestion stays enabled so
        // that the learner can try again.
        QCOMPARE(w->Exercise().ExQuestion, 0);
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
    }

    // Settings that admit no question: a message says why, and the exercise stays usable.
    void impossibleSettings_data() {
        QTest::addColumn<QString>("catalogue"); // "" keeps the standard one, "-" is empty
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("why");
        // The rows cover different reasons, and each looks for words that occur in its own
        // message. An answer with a general text alone would not pass.
        QTest::newRow("no verb of the classes")
            << "amar           T to love\nhablar         R to speak\n"
            << "irregular"
            << "no verb of the chosen verb classes";
        QTest::newRow("no class") << ""
                                  << "no class"
                                  << "no verb class is chosen";
        QTest::newRow("neither affirmative nor negative")
            << ""
            << "neither form"
            << "neither the affirmative nor the negative is chosen";
        QTest::newRow("no mood") << ""
                                 << "no mood"
                                 << "no mood";
        QTest::newRow("no gender") << ""
                                   << "no gender"
                                   << "no gender";
        QTest::newRow("empty catalogue") << "-"
                                         << ""
                                         << "empty";
        QTest::newRow("no form") << "estar          I to be\n"
                                 << "no form"
                                 << "has a form";
    }
    void impossibleSettings() {
        QFETCH(QString, catalogue);
        QFETCH(QString, setting);
        QFETCH(QString, why);
        // Files are changed before the window opens, because it reads the catalogue then. The
        // settings follow after OpenMain, as a new window starts with its defaults. "no form" has
        // no branch below: its case lies wholly in the rewritten file.
        if (!catalogue.isEmpty()) {
            data->Write("verbs.txt", catalogue == "-" ? QByteArray() : catalogue.toUtf8());
        }
        if (setting == "no form") {
            data->Write("verbs/estar.ini", NoForms());
        }
        auto w = OpenMain();
        if (setting == "irregular") {
            w->Exercise().VerbClasses = "ar_irregall";
        } else if (setting == "no class") {
            w->Exercise().VerbClasses = "";
        } else if (setting == "no mood") {
            w->Exercise().ExInd = w->Exercise().ExSubj = w->Exercise().ExImp =
                w->Exercise().ExPart = false;
        } else if (setting == "neither form") {
            w->Exercise().ExAff = w->Exercise().ExNeg = false;
        } else if (setting == "no gender") {
            w->Exercise().ExMasc = w->Exercise().ExFem = false;
        }
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Information);
        QVERIFY2(dialogs->Messages[0].Text.startsWith("No question can be made"),
                 qPrintable(dialogs->Messages[0].Text));
        QVERIFY2(dialogs->Messages[0].Text.contains(why), qPrintable(dialogs->Messages[0].Text));
        // A refused question must leave the window as it was: no number, no text, btQuestion
        // enabled and btAnswer disabled. Enabling btAnswer here would let the learner answer a
        // question that does not exist.
        QCOMPARE(w->Exercise().ExQuestion, 0);
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(), QString());
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());

        // Still usable: with workable settings the next press asks a question.
        if (catalogue.isEmpty()) {
            w->Exercise().VerbClasses = "ar_all";
            w->Exercise().ExInd = w->Exercise().ExMasc = w->Exercise().ExAff = true;
            Click(Find<QPushButton>(*w, "btQuestion"));
            QCOMPARE(dialogs->Messages.size(), 1);
            QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 1 / 20"));
        }
    }

    void conjugationTableRefused_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("caption"); // "" for no message
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << QStringList{} << ""
                                << "";
        QTest::newRow("empty") << QStringList{""} << ""
                               << "";
        const QString notAr = "This application can only conjugate verbs in -ar!";
        const QString notKnown = "This application can only conjugate the 101 verbs in the list!";
        // The rows follow the order of the checks: first the ending, then the list, then the
        // model. "comer" fails at the ending, "cantar" passes it and fails at the list, and
        // "enviar" is in the list but finds no model.
        QTest::newRow("not -ar") << QStringList{"comer"} << "Invalid verb" << notAr;
        QTest::newRow("one letter") << QStringList{"r"} << "Invalid verb" << notAr;
        // The blank is not trimmed, so "amar " does not end in -ar and gets the message about the
        // ending. "ar" does end in -ar and therefore falls through to the list, as does "Amar",
        // because the search respects case.
        QTest::newRow("trailing blank") << QStringList{"amar "} << "Invalid verb" << notAr;
        QTest::newRow("ar alone") << QStringList{"ar"} << "Unknown verb" << notKnown;
        QTest::newRow("capital") << QStringList{"Amar"} << "Unknown verb" << notKnown;
        QTest::newRow("not in the list") << QStringList{"cantar"} << "Unknown verb" << notKnown;
        QTest::newRow("no model") << QStringList{"enviar"} << "Unknown verb"
                                  << "Could not determine conjugation type for enviar";
    }
    void conjugationTableRefused() {
        QFETCH(QStringList, answers);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        data->Write("verbs.txt", QByteArray("amar           T to love\n"
                                            "enviar         S to send\n"));
        auto w = OpenMain();
        // A copy taken beforehand, because fConj is shared and may hold a verb from an earlier
        // test. The table must show the same verb after the refusal as before it, whichever that
        // is.
        const quil::TVerb before = fConj->ConjVerb;
        dialogs->Answers = answers;
        Find<QAction>(*w, "mConjConj")->trigger();
        QCOMPARE(dialogs->Inputs.size(), 1);
        QCOMPARE(dialogs->Inputs[0].Caption, QString("Spanish grammar"));
        QCOMPARE(dialogs->Inputs[0].Prompt, QString("Enter verb to be conjugated"));
        QCOMPARE(dialogs->Inputs[0].Preset, QString());
        // The box completes exactly the catalogue's infinitives.
        QCOMPARE(dialogs->Inputs[0].Completions, QStringList({"amar", "enviar"}));
        if (caption.isEmpty()) {
            QVERIFY(dialogs->Messages.isEmpty());
        } else {
            QCOMPARE(dialogs->Messages.size(), 1);
            QCOMPARE(dialogs->Messages[0].Caption, caption);
            QCOMPARE(dialogs->Messages[0].Text, text);
            QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Error);
        }
        // After the ending has been accepted the typed verb becomes CurVerb, even when it is
        // refused later. If it is not in the list its class is '?'; "enviar" is in the list and
        // fails at the model, so the class is not checked for it.
        if (caption == "Unknown verb") {
            QCOMPARE(QString::fromStdString(w->Exercise().CurVerb.Infinitive), answers[0]);
        }
        if (text.startsWith("This application can only conjugate the")) {
            QCOMPARE(w->Exercise().CurVerb.VerbClass, '?');
        }
        QVERIFY(fConj->ConjVerb == before);
        QVERIFY(!fConj->isVisible());
    }

    void conjugationTableOpens() {
        auto w = OpenMain();
        // Options as the table must receive them.
        Find<QAction>(*w, "mOptionsDisplayConjSep2")->trigger();      // off
        Find<QAction>(*w, "mOptionsDisplayConjColorSame")->trigger(); // on
        Find<QAction>(*w, "mOptionsUseImpPron")->trigger();           // on
        // Stands for a table last left on the negative and feminine. Asking for a verb must reset
        // both, so these two lines make the reset visible.
        fConj->ConjFormKind = "negative";
        fConj->ConjGender = "feminine";
        dialogs->Answers << "buscar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QVERIFY(dialogs->Messages.isEmpty());
        QCOMPARE(w->Exercise().CurVerb.Infinitive, std::string("buscar"));
        // "buscar" is conjugated after the pattern of "explicar". The table therefore gets two
        // verbs, the one to show and the one whose file is read, and ConjFileName ends in the
        // model's name.
        QCOMPARE(w->CurModel.Infinitive, std::string("explicar"));
        QCOMPARE(fConj->ConjVerb.Infinitive, std::string("buscar"));
        QCOMPARE(fConj->ConjVerb.VerbClass, 's');
        QCOMPARE(fConj->ConjModel.Infinitive, std::string("explicar"));
        QCOMPARE(fConj->ConjFormKind, std::string("affirmative"));
        QCOMPARE(fConj->ConjGender, std::string("masculine"));
        QVERIFY(fConj->OptUseImpPron);
        QVERIFY(fConj->OptSep);
        QVERIFY(!fConj->OptSep2);
        QVERIFY(fConj->OptColorIrreg);
        QVERIFY(fConj->OptColorSame);
        QVERIFY(fConj->ConjIni);
        QCOMPARE(fConj->ConjIni, w->Exercise().ConjFile);
        QVERIFY(QString::fromStdString(w->Exercise().ConjFileName).endsWith("explicar.ini"));
        QVERIFY(fConj->isVisible());
        auto* affirmative = fConj->findChild<QPushButton*>("btAffirmative");
        QVERIFY(affirmative);
        QVERIFY(affirmative->font().bold());

        auto* title = fConj->findChild<QLabel*>("stTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Conjugation of the verb \"buscar\"."));
        fConj->ConjFormKind = "negative";
        Find<QAction>(*w, "mOptionsDisplayConjSep")->trigger(); // off, Sep2 off too
        dialogs->Answers << "amar";
        Find<QAction>(*w, "mConjConj")->trigger();
        // "amar" is its own model, so both names agree. This second request also replaces
        // everything the first one left in the open table: verb, model, form, options and the
        // conjugation file.
        QCOMPARE(fConj->ConjVerb.Infinitive, std::string("amar"));
        QCOMPARE(fConj->ConjModel.Infinitive, std::string("amar"));
        QCOMPARE(fConj->ConjFormKind, std::string("affirmative"));
        QVERIFY(!fConj->OptSep);
        QVERIFY(!fConj->OptSep2);
        QCOMPARE(fConj->ConjIni, w->Exercise().ConjFile);
        QVERIFY(fConj->isVisible());
        QCOMPARE(title->text(), QString("Conjugation of the verb \"amar\"."));
        // With the separation switched off the form has no hyphen. With it on, the table divides
        // the suffix from the rest, as in "yo est-oy" in theTableAsksForAnotherVerb.
        QCOMPARE(fConj->findChild<QLineEdit*>("edIndPres11")->text(), QString("yo amo"));
    }

    // An open table in negative feminine, asked for another verb: it shows the new verb's
    // affirmative masculine forms at once, without a click into it, and the marked buttons
    // are the ones of the forms shown.
    void anOpenTableShowsTheNewVerbAtOnce() {
        auto w = OpenMain();
        dialogs->Answers << "hablar";
        Find<QAction>(*w, "mConjConj")->trigger();
        // The table has to be on the screen before its buttons are clicked. The two clicks bring
        // it to the negative feminine, which the cell confirms with "ella no habl-a".
        QVERIFY(QTest::qWaitForWindowExposed(fConj));
        Click(fConj->findChild<QPushButton*>("btNegative"));
        Click(fConj->findChild<QPushButton*>("btFeminine"));
        auto* cell = fConj->findChild<QLineEdit*>("edIndPres13");
        QCOMPARE(cell->text(), QString("ella no habl-a"));

        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        dialogs->Answers << "pensar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QCOMPARE(fConj->findChild<QLabel*>("stTitle")->text(),
                 QString("Conjugation of the verb \"pensar\"."));
        // Both separations are on: root "p", rest of the stem "iens", suffix "a". The masculine
        // pronoun and the missing "no" show in the same cell that the gender and the form were
        // reset. The gerund keeps the plain stem, "p-ens-ando".
        QCOMPARE(cell->text(), QString::fromUtf8("él p-iens-a"));
        QCOMPARE(fConj->findChild<QLineEdit*>("edGerund")->text(), QString("p-ens-ando"));
        for (const char* name : {"btAffirmative", "btNegative", "btMasculine", "btFeminine"}) {
            auto* b = fConj->findChild<QPushButton*>(name);
            const bool chosen = QString(name) == "btAffirmative" || QString(name) == "btMasculine";
            // The bold font and the checked state are two separate marks of the chosen button and
            // must agree. Testing all four buttons also finds an old mark that was not taken away.
            QVERIFY2(b->font().bold() == chosen, name);
            QVERIFY2(b->isChecked() == chosen, name);
        }
        // The window system activates a window some time after it is asked to, so the check is
        // repeated until it holds or the time runs out.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(fConj));
    }

    // Ctrl+T in the table window asks for another verb, as in the main window.
    void theTableAsksForAnotherVerb() {
        auto w = OpenMain();
        dialogs->Answers << "hablar";
        QTest::keyClick(w.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(dialogs->Inputs.size(), 1);
        // The table must really be active before the next key goes to it, as this test is about
        // the key working there. The reply is queued before the key, since the input box takes it
        // during the key press.
        QVERIFY(QTest::qWaitForWindowActive(fConj));
        dialogs->Answers << "estar";
        QTest::keyClick(fConj, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(dialogs->Inputs.size(), 2);
        QCOMPARE(dialogs->Inputs[1].Prompt, QString("Enter verb to be conjugated"));
        QCOMPARE(fConj->ConjVerb.Infinitive, std::string("estar"));
        QCOMPARE(fConj->findChild<QLineEdit*>("edIndPres11")->text(), QString("yo est-oy"));
    }

    void helpCommands() {
        auto w = OpenMain();
        // Written after the window has opened and yet found, so these texts are read when the
        // command is chosen. The same holds for the removal further down.
        data->Write("conj.txt", "grammar text\n");
        data->Write("help.txt", "help text\n");
        Find<QAction>(*w, "mHelpGrammar")->trigger();
        QVERIFY(dialogs->Messages.isEmpty());
        QVERIFY(fHelp->isVisible());
        auto* title = fHelp->findChild<QLabel*>("stTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Spanish grammar: Conjugation of verbs in -ar."));
        // The title label found for the grammar is checked again for the help text: one window
        // serves both commands and changes its contents. That is why the pointer can be kept.
        Find<QAction>(*w, "mHelpHelp")->trigger();
        QCOMPARE(title->text(), QString("\"Quillora\" application help."));

        // A missing file is reported in the error box; the program goes on.
        fHelp->hide();
        data->Remove("conj.txt");
        Find<QAction>(*w, "mHelpGrammar")->trigger();
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Error);
        QVERIFY(dialogs->Messages[0].Text.contains("conj.txt"));
        QVERIFY(!fHelp->isVisible());
    }
};

// Provides main with a QApplication, which the widgets need. The .moc file has to be included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
