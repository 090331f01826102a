// An exercise in the main window: questions asked, answered and skipped, the counters and
// the success rate, the number of questions, and which activations start a new exercise.
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using quil::ui::MessageKind;

// Drives the window through clicks and activations and checks both sides: the text and colours of
// the widgets, and the counters in w->Exercise(). An activation from inside the program starts a
// fresh exercise, so the order of Activate() and the clicks matters in each test. Counts() joins
// four fields with "/": questions done, correct, false and success rate.
class TestMainExercise : public MainWindowTest {
    Q_OBJECT

private slots:
    // Ten questions answered right, wrong and skipped, then the end and a fresh exercise.
    void wholeExercise() {
        auto w = OpenMain();
        dialogs->Answers << "10";
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        QCOMPARE(w->Exercise().ExTotal(), 20); // the running exercise keeps its length
        Activate(w.get());                   // the input box has closed
        // The new number takes effect only here, as the activation starts a new exercise from the
        // settings.
        QCOMPARE(w->Exercise().ExTotal(), 10);

        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 1 / 10"));
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(),
                 QString::fromStdString(w->Exercise().QuestionText()));
        QVERIFY(!w->Exercise().QuestionText().empty());
        // Four empty fields: the counters stay blank until a question has been answered or
        // skipped.
        QCOMPARE(Counts(*w), QString("///"));
        QVERIFY(Find<QPushButton>(*w, "btAnswer")->isEnabled());
        // The focus moves to the answer field when a question is asked and to the Question button
        // once it is answered, so the exercise can be done from the keyboard.
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));

        // 1: right
        Answer(*w, QString::fromStdString(w->Exercise().ExpectedAnswer()));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString("Correct answer!"));
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")), Lime);
        QCOMPARE(Counts(*w), QString("1/1/0/100%"));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Lime);
        // A question takes one answer: the button is disabled until the next question is asked, so
        // the counters cannot be raised twice.
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(*w, "btQuestion"));

        // 2: wrong
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 2 / 10"));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString());
        QCOMPARE(Counts(*w), QString("1/1/0/100%")); // shown again, unchanged
        const QString expected2 = QString::fromStdString(w->Exercise().ExpectedAnswer());
        // Matches no conjugated form, so the answer is wrong whichever question came up.
        Answer(*w, "xyz");
        QCOMPARE(w->Exercise().TypedAnswer(), std::string("xyz"));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(),
                 "False! Correct answer is: " + expected2);
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")), Red);
        // One of two is 50%, the lowest rate shown in yellow.
        QCOMPARE(Counts(*w), QString("2/1/1/50%"));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Yellow);

        // 3: skipped, counted as false when the next question is asked
        Click(Find<QPushButton>(*w, "btQuestion"));
        // The first press asks question 3, and this one passes over it and asks question 4. One
        // right out of three gives 33.33%.
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 4 / 10"));
        QCOMPARE(Counts(*w), QString("3/1/2/" + Rate("33.33%")));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Red);
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString());
        QCOMPARE(w->Exercise().ExFalse(), 2);

        // 4 to 9: right
        for (int q = 4; q <= 9; ++q) {
            // Question 4 was already asked by the press that skipped question 3. Another press
            // here would skip it as well.
            if (q > 4) {
                Click(Find<QPushButton>(*w, "btQuestion"));
            }
            QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question %1 / 10").arg(q));
            Answer(*w, QString::fromStdString(w->Exercise().ExpectedAnswer()));
            QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString("Correct answer!"));
        }
        // One right answer from the start plus six from the loop make 7 of 9. That is 77.777...%,
        // which is cut to 77.77 and not rounded to 77.78.
        QCOMPARE(Counts(*w), QString("9/7/2/" + Rate("77.77%")));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Lime);
        QVERIFY(dialogs->Messages.isEmpty());

        // 10: wrong, and the exercise ends
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 10 / 10"));
        // An empty answer counts as wrong, giving 7 of 10. Answering the last question ends the
        // exercise at once, without another press of Question.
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
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));
        QCOMPARE(Counts(*w), QString("///"));
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text() +
                     Find<QLineEdit>(*w, "edAnswer")->text() +
                     Find<QLineEdit>(*w, "edEvaluation")->text(),
                 QString());
        // The evaluation was red and the rate field lime, so these checks prove that the colours
        // are reset together with the texts.
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")),
                 NormalText(Find<QLineEdit>(*w, "edEvaluation")));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")),
                 NormalBack(Find<QLineEdit>(*w, "edSuccess")));
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        QCOMPARE(w->Exercise().ExQuestion() + w->Exercise().ExCorrect() + w->Exercise().ExFalse(),
                 0);
        // The chosen length stays in force for later exercises and does not fall back to 20.
        QCOMPARE(w->Exercise().ExTotal(), 10);
    }

    // Question pressed instead of answering the last question also ends the exercise.
    void exerciseEndedBySkipping() {
        auto w = OpenMain();
        StartExercise(*w, 10);
        // The first press asks question 1 and the other nine each skip one, so question 10 is open
        // and unanswered after the loop.
        for (int q = 1; q <= 10; ++q) {
            Click(Find<QPushButton>(*w, "btQuestion"));
        }
        QVERIFY(dialogs->Messages.isEmpty());
        QVERIFY(Find<QPushButton>(*w, "btAnswer")->isEnabled());
        // Skips question 10, which counts as the tenth false answer and ends the exercise.
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Counts(*w), QString("10/0/10/0%"));
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), Red);
        // The counter runs one past the total, while the label stays at "Question 10 / 10". Code
        // that reads ExQuestion() after the end must expect this value.
        QCOMPARE(w->Exercise().ExQuestion(), 11);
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
        QTest::newRow("trailing blank") << "yo amo"
                                        << "yo amo " << false;
        QTest::newRow("leading blank") << "yo amo"
                                       << " yo amo" << false;
        QTest::newRow("capital") << "yo amo"
                                 << "Yo amo" << false;
        // A missing accent makes the answer wrong; no near match is accepted.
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
        // Questions until one expects the answer of the row.
        StartExercise(*w, 100000);
        // The exercise is far longer than the 20000 presses allowed, so it cannot end during the
        // search. The limit keeps the test from running on if the form never comes up, and the
        // comparison after the loop then reports it.
        for (int i = 0;
             i < 20000 && QString::fromStdString(w->Exercise().ExpectedAnswer()) != expected; ++i) {
            Click(Find<QPushButton>(*w, "btQuestion"));
        }
        QCOMPARE(QString::fromStdString(w->Exercise().ExpectedAnswer()), expected);
        // The difference is taken around the answer itself, so the check does not depend on what
        // the search has counted. The questions passed over were skipped and add to the false
        // ones.
        const int before = w->Exercise().ExCorrect();
        Answer(*w, typed);
        QCOMPARE(w->Exercise().ExCorrect() - before, correct ? 1 : 0);
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(),
                 correct ? QString("Correct answer!") : "False! Correct answer is: " + expected);
        QCOMPARE(TextColor(Find<QLineEdit>(*w, "edEvaluation")), correct ? Lime : Red);
    }

    // Rates are cut to two decimals. The field is red below 50, yellow from 50 to below 60, and
    // lime from 60 on.
    void successRate_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("1 of 3") << 3 << 1 << Rate("33.33%") << Red;
        QTest::newRow("1 of 2") << 2 << 1 << "50%" << Yellow;
        QTest::newRow("11 of 20") << 20 << 11 << "55%" << Yellow;
        QTest::newRow("3 of 5") << 5 << 3 << "60%" << Lime;
        QTest::newRow("2 of 3") << 3 << 2 << Rate("66.66%") << Lime;
        QTest::newRow("5 of 8") << 8 << 5 << Rate("62.5%") << Lime;
        QTest::newRow("0 of 4") << 4 << 0 << "0%" << Red;
        // 0.29 has no exact binary form, so 29 / 100 * 100 in double precision comes out just
        // under 29, and cutting it gives 28.99. Rounding would show 29% and fail this row.
        QTest::newRow("29 of 100 is cut") << 100 << 29 << Rate("28.99%") << Red;
        // The colour follows the rate with its fraction: 49.5 would round to 50 and turn yellow,
        // but it has to stay red. The next row tests the same at 60.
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
        // Called directly, so the pairs of numbers can be tested without playing an exercise
        // through.
        w->DisplaySuccess(questions, correct);
        QCOMPARE(Find<QLineEdit>(*w, "edSuccess")->text(), text);
        QCOMPARE(BackColor(Find<QLineEdit>(*w, "edSuccess")), color);
    }

    // Starting from 15, there are three outcomes: numbers below 10 are raised to 10, larger ones
    // are taken as they are, and input that is empty, cancelled or invalid leaves 15 in place.
    void numberOfQuestions_data() {
        QTest::addColumn<QStringList>("answers"); // empty: Cancel
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("error");
        QTest::newRow("5") << QStringList{"5"} << 10 << "";
        QTest::newRow("0") << QStringList{"0"} << 10 << "";
        QTest::newRow("-3") << QStringList{"-3"} << 10 << "";
        QTest::newRow("10") << QStringList{"10"} << 10 << "";
        QTest::newRow("11") << QStringList{"11"} << 11 << "";
        QTest::newRow("1000") << QStringList{"1000"} << 1000 << "";
        // The largest value of a signed 32-bit integer must be accepted. The row "beyond 32 bits"
        // has to be refused as invalid and not wrapped round to some other number.
        QTest::newRow("largest") << QStringList{"2147483647"} << 2147483647 << "";
        // Blanks around the number are ignored here, unlike blanks in a verb or an answer.
        QTest::newRow("blanks around") << QStringList{" 12 "} << 12 << "";
        // Empty input is treated like Cancel and raises no error, whereas "abc" does.
        QTest::newRow("empty") << QStringList{""} << 15 << "";
        QTest::newRow("cancel") << QStringList{} << 15 << "";
        QTest::newRow("abc") << QStringList{"abc"} << 15 << "\"abc\" is an invalid integer";
        QTest::newRow("beyond 32 bits")
            << QStringList{"99999999999"} << 15 << "\"99999999999\" is an invalid integer";
        QTest::newRow("fraction") << QStringList{"12.5"} << 15 << "\"12.5\" is an invalid integer";
    }

    void numberOfQuestions() {
        QFETCH(QStringList, answers);
        QFETCH(int, number);
        QFETCH(QString, error);
        auto w = OpenMain();
        // 15 differs from both the default of 20 and the minimum of 10, so an unchanged setting
        // cannot be mistaken for either of them.
        w->Exercise().SetNQuestions(15);
        dialogs->Answers = answers;
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        QCOMPARE(dialogs->Inputs.size(), 1);
        QCOMPARE(dialogs->Inputs[0].Caption, QString("Spanish grammar"));
        QCOMPARE(dialogs->Inputs[0].Prompt, QString("Number of conjugation exercises"));
        // The box offers the number from the settings, not the length of the running exercise,
        // which is still 20.
        QCOMPARE(dialogs->Inputs[0].Preset, QString("15"));
        QCOMPARE(w->Exercise().Settings().NQuestions, number);
        // Whatever was entered, the exercise under way keeps its length.
        QCOMPARE(w->Exercise().ExTotal(), 20);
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
        QCOMPARE(w->Exercise().ExQuestion(),
                 1); // the input box itself does not restart the exercise
        Activate(w.get());
        // The activation has discarded question 1 of the old exercise, so this press asks the
        // first question of a new one with 11.
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 1 / 11"));
    }

    // Only activations from inside the program start a new exercise.
    void activationsFromOutsideKeepTheExercise() {
        auto w = OpenMain();
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, "xyz");
        // Leaves a state worth keeping: one wrong answer counted, question 2 open and, with the
        // next line, an answer half typed.
        Click(Find<QPushButton>(*w, "btQuestion"));
        Find<QLineEdit>(*w, "edAnswer")->setText("nosotros ha");
        QCOMPARE(w->Exercise().ExQuestion(), 2);

        // Another application had the focus, then the window is active again.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        // The signal was emitted by hand, so the window was told that the application had lost the
        // focus, and this activation therefore counts as coming from outside.
        Activate(w.get());
        QCOMPARE(w->Exercise().ExQuestion(), 2);
        QCOMPARE(Find<QLineEdit>(*w, "edAnswer")->text(), QString("nosotros ha"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 2 / 20"));

        // Minimised and restored.
        w->showMinimized();
        QApplication::processEvents();
        w->showNormal();
        w->activateWindow();
        // Restoring goes through the window system, so the test waits for the real activation
        // before it checks that nothing was reset.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Activate(w.get());
        QCOMPARE(w->Exercise().ExQuestion(), 2);
        // The count from question 1 is still displayed; a new exercise would have blanked the
        // field.
        QCOMPARE(Find<QLineEdit>(*w, "edCorrect")->text(), QString("0"));

        // Elsewhere, then the table window, then back: a new exercise, as coming back from
        // the table always starts one.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        fConj()->show();
        fConj()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fConj()));
        // The table has been active since the signal, so this activation comes from inside the
        // program. A note of the lost focus that lasted until the main window's next activation
        // would wrongly keep question 2.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        QCOMPARE(Find<QLineEdit>(*w, "edAnswer")->text(), QString());
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));
    }

    // Without a window manager the window may never be activated: Question still asks 1.
    void readyBeforeAnyActivation() {
        // Constructed directly and never shown or activated by the test, so the constructor alone
        // has to leave an exercise ready to run.
        TfQuillora w;
        // The total must be set already; otherwise the first press would have no length to work
        // with.
        QCOMPARE(w.Exercise().ExTotal(), 20);
        Click(Find<QPushButton>(w, "btQuestion"));
        QCOMPARE(Find<QLabel>(w, "laQuestion")->text(), QString("Question 1 / 20"));
        QVERIFY(dialogs->Messages.isEmpty());
        // The error box opens over the main window while no window is active.
        QCOMPARE(quil::ui::ErrorParent(), static_cast<QWidget*>(&w));
    }
};

QTEST_MAIN(TestMainExercise)
#include "test_main_exercise.moc"
