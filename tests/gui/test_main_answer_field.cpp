// Typing an answer: the letter buttons and keys, and the drill by Return, Space and Tab.
#include "gui_fixture.h"
#include "quil_main.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

class TestMainAnswerField : public MainWindowTest {
    Q_OBJECT

private slots:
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
            QCOMPARE(ed->text(), "ab" + l.Letter);
            QCOMPARE(QApplication::focusWidget(), ed);
        }
        ed->clear();
        for (int i = 0; i < 3; ++i) {
            Click(Find<QPushButton>(*w, "btLetter6"));
        }
        QCOMPARE(ed->text(), QString("ñññ"));
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(), QString());
        QCOMPARE(w->Exercise().ExQuestion(), 0);
    }

    // Return answers from the answer field, and asks the next question when there is
    // nothing to answer; a focused button is pressed by Return or Space.
    void keyboardDrill() {
        auto w = OpenMain();
        // A new exercise leaves the focus in the empty answer field: Return asks question 1.
        Find<QLineEdit>(*w, "edAnswer")->setFocus();
        QTest::keyClick(Find<QLineEdit>(*w, "edAnswer"), Qt::Key_Return);
        QCOMPARE(w->Exercise().ExQuestion(), 1);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));
        // Key by key with its text, as a keyboard types accented letters too.
        for (const QChar c : QString::fromStdString(w->Exercise().ExpectedAnswer())) {
            QTest::sendKeyEvent(QTest::Click, Find<QLineEdit>(*w, "edAnswer"), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        }
        QTest::keyClick(Find<QLineEdit>(*w, "edAnswer"), Qt::Key_Return);
        QCOMPARE(w->Exercise().ExCorrect(), 1);
        QCOMPARE(w->Exercise().ExQuestion(), 1); // answered, not skipped
        QCOMPARE(QApplication::focusWidget(), Find<QPushButton>(*w, "btQuestion"));
        // Answer is disabled now: Return in the field asks the next question.
        QTest::keyClick(Find<QLineEdit>(*w, "edAnswer"), Qt::Key_Return);
        QCOMPARE(w->Exercise().ExQuestion(), 2);
        QCOMPARE(Find<QLineEdit>(*w, "edQuestion")->text(), QString("1"));
        QCOMPARE(w->Exercise().ExCorrect(), 1);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));
        Answer(*w, "no");
        QCOMPARE(w->Exercise().ExQuestion(), 2);

        QTest::keyClick(Find<QPushButton>(*w, "btQuestion"), Qt::Key_Space);
        QCOMPARE(w->Exercise().ExQuestion(), 3);
        QCOMPARE(QApplication::focusWidget(), Find<QLineEdit>(*w, "edAnswer"));
        QTest::keyClicks(Find<QLineEdit>(*w, "edAnswer"), "no");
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

        Click(btAnswer);
        QVERIFY(!btAnswer->isEnabled());
        QCOMPARE(QApplication::focusWidget(), btQuestion);
        QTest::keyClick(btQuestion, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), answer);
        QTest::keyClick(answer, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), btQuestion);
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
};

QTEST_MAIN(TestMainAnswerField)
#include "test_main_answer_field.moc"
