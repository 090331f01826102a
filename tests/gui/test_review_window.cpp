// The finding under the verdict, and the review of the last exercise: its score, charts
// and list, the save through the file dialog, the practice of the mistakes, the option
// that opens it at the end, and that coming back from it keeps the exercise.
#include "bar_chart.h"
#include "design.h"
#include "gui_fixture.h"
#include "quil_main.h"
#include "quil_review.h"

#include "review.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The main window with an exercise of that many questions started.
std::unique_ptr<TfQuillora> OpenExercise(int questions) {
    auto w = OpenMain();
    StartExercise(*w, questions);
    return w;
}

template <typename T> T* InReview(const char* name) {
    return fReview() ? fReview()->findChild<T*>(name) : nullptr;
}

// Ten questions: right, wrong in capitals, skipped, and so on in turn; the last is
// answered, so the end message follows. 4 right, 3 wrong, 3 skipped.
void RunMixedExercise(TfQuillora& w) {
    for (int q = 0; q < 10; ++q) {
        Click(Find<QPushButton>(w, "btQuestion"));
        if (q % 3 == 0) {
            Answer(w, Expected(w));
        } else if (q % 3 == 1) {
            Answer(w, Expected(w).toUpper());
        }
    }
}

} // namespace

class TestReviewWindow : public WindowTest {
    Q_OBJECT

private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    // The finding has its own line; the verdict keeps its text and colour; the line is
    // cleared with the verdict.
    void findingUnderTheVerdict() {
        auto w = OpenExercise(10);
        Click(Find<QPushButton>(*w, "btQuestion"));
        const QString expected = Expected(*w);
        const QColor red = Find<QLineEdit>(*w, "edEvaluation")->palette().color(QPalette::Text);
        Answer(*w, expected.toUpper());
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(),
                 "False! Correct answer is: " + expected);
        QVERIFY(Find<QLineEdit>(*w, "edEvaluation")->palette().color(QPalette::Text) != red);
        QCOMPARE(Find<QLabel>(*w, "laFinding")->text(), QString("only the capital letters differ"));
        QVERIFY(Find<QLabel>(*w, "laFinding")->y() >=
                Find<QLineEdit>(*w, "edEvaluation")->geometry().bottom());
        QVERIFY(Find<QLabel>(*w, "laFinding")->geometry().bottom() <
                Find<QPushButton>(*w, "btQuestion")->y());
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString());
        QCOMPARE(Find<QLabel>(*w, "laFinding")->text(), QString());
        // A right answer has no finding.
        Answer(*w, Expected(*w));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString("Correct answer!"));
        QCOMPARE(Find<QLabel>(*w, "laFinding")->text(), QString());
        // A new exercise clears it too.
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, Expected(*w) + " ");
        QVERIFY(!Find<QLabel>(*w, "laFinding")->text().isEmpty());
        Activate(w.get());
        QCOMPARE(Find<QLabel>(*w, "laFinding")->text(), QString());
    }

    void commandAndOption() {
        auto w = OpenExercise(10);
        auto* review = w->findChild<QAction*>("mConjReview");
        QVERIFY(review);
        QCOMPARE(review->text(), QString("Review last exercise ..."));
        QCOMPARE(review->shortcut(), QKeySequence("Ctrl+R"));
        QVERIFY(Find<QMenu>(*w, "mConj")->actions().contains(review));
        auto* option = w->findChild<QAction*>("mOptionsShowReview");
        QCOMPARE(option->text(), QString("Show the review at the end of an exercise"));
        QVERIFY(option->isCheckable());
        QVERIFY(!option->isChecked());
        QVERIFY(Find<QMenu>(*w, "mOptions")->actions().contains(option));
        // Off by default: the end of an exercise shows only its message.
        RunMixedExercise(*w);
        QCOMPARE(dialogs->Messages.size(), 1);
        QVERIFY(!fReview() || !fReview()->isVisible());
        // Ctrl+R opens it.
        QTest::keySequence(w.get(), QKeySequence("Ctrl+R"));
        QVERIFY(fReview() && fReview()->isVisible());
    }

    // Every question with its result, answers and finding; the score and the charts.
    void listsTheLastExercise() {
        auto w = OpenExercise(10);
        RunMixedExercise(*w);
        const std::vector<quil::TAskedQuestion> asked = w->Exercise().Asked();
        Activate(w.get()); // the end message closed: a new exercise, the record stays
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        Find<QAction>(*w, "mConjReview")->trigger();
        QVERIFY(fReview()->isVisible());
        QCOMPARE(InReview<QLabel>("laScore")->text(), QString("4 of 10 correct, 40%"));
        auto* list = InReview<QTreeWidget>("lvQuestions");
        QCOMPARE(list->topLevelItemCount(), 10);
        QCOMPARE(list->headerItem()->text(3), QString("Your answer"));
        for (int i = 0; i < 10; ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            const quil::TAskedQuestion& q = asked[static_cast<std::size_t>(i)];
            QCOMPARE(item->text(0), QString::number(i + 1));
            QCOMPARE(item->text(2), QString::fromStdString(q.Text));
            QCOMPARE(item->text(4), QString::fromStdString(q.Expected));
            const char* result[] = {"✓ correct", "✗ false", "✗ skipped"};
            QCOMPARE(item->text(1), QString::fromUtf8(result[i % 3]));
            if (i % 3 == 1) {
                QCOMPARE(item->text(3), QString::fromStdString(q.Expected).toUpper());
                QCOMPARE(item->text(5), QString("only the capital letters differ"));
            } else if (i % 3 == 2) {
                QCOMPARE(item->text(3), QString());
            }
        }
        auto* byKind = InReview<TBarChart>("chByKind");
        QCOMPARE(byKind->Counts().size(), 2u);
        QCOMPARE(byKind->Counts()[0].Label, std::string("capital letters"));
        QCOMPARE(byKind->Counts()[0].Count, 3);
        QCOMPARE(byKind->Counts()[1].Label, std::string("skipped"));
        QCOMPARE(byKind->Counts()[1].Count, 3);
        QVERIFY(byKind->accessibleDescription().contains("capital letters: 3"));
        int tenseTotal = 0;
        for (const quil::TCount& c : InReview<TBarChart>("chByTense")->Counts()) {
            tenseTotal += c.Count;
        }
        QCOMPARE(tenseTotal, 6);
        // The charts take the room their bars need; the list takes the rest, above the
        // detail line.
        auto* byTense = InReview<TBarChart>("chByTense");
        const int bars = static_cast<int>(std::max(byTense->Counts().size(), std::size_t{3}));
        QCOMPARE(byTense->height(), byTense->HeightFor(bars));
        QCOMPARE(byKind->height(), byTense->height());
        QVERIFY(InReview<QLabel>("laQuestions")->y() > byTense->geometry().bottom());
        QVERIFY(list->y() > InReview<QLabel>("laQuestions")->geometry().bottom());
        QVERIFY(list->geometry().bottom() < InReview<QLabel>("laDetail")->y());
        QVERIFY(list->height() > quil::ui::Dp(250));

        // The next exercise's first question replaces the record.
        fReview()->close();
        Click(Find<QPushButton>(*w, "btQuestion"));
        Find<QAction>(*w, "mConjReview")->trigger();
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(InReview<QLabel>("laScore")->text(), QString("No question counted yet."));
        QCOMPARE(list->topLevelItem(0)->text(1), QString::fromUtf8("… waiting"));
    }

    // At "Question 4" with "yo gradu" typed, Ctrl+R: the question waits, its answer is not
    // shown, and the score is the main window's counters. After Escape the learner finishes
    // typing and it counts; only the next question makes an unanswered one skipped.
    void aWaitingQuestionGivesNothingAway() {
        auto w = OpenExercise(10);
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, Expected(*w));
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, Expected(*w));
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, "no");
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 4 / 10"));
        const QString expected = Expected(*w);
        QTest::keyClicks(Find<QLineEdit>(*w, "edAnswer"), expected.left(expected.size() - 3));
        QTest::keySequence(w.get(), QKeySequence("Ctrl+R"));
        QVERIFY(fReview() && fReview()->isVisible());
        auto* list = InReview<QTreeWidget>("lvQuestions");
        QCOMPARE(list->topLevelItemCount(), 4);
        const QTreeWidgetItem* waiting = list->topLevelItem(3);
        QCOMPARE(waiting->text(1), QString::fromUtf8("… waiting"));
        for (int c = 0; c < list->columnCount(); ++c) {
            QVERIFY2(!waiting->text(c).contains(expected), qPrintable(waiting->text(c)));
            QVERIFY(!waiting->toolTip(c).contains(expected));
        }
        QCOMPARE(InReview<QLabel>("laScore")->text(), "2 of 3 correct, " + Rate("66.66%"));
        QCOMPARE(Find<QLineEdit>(*w, "edQuestion")->text(), QString("3"));
        QCOMPARE(Find<QLineEdit>(*w, "edCorrect")->text(), QString("2"));
        QVERIFY(InReview<QLabel>("laScore")->text().endsWith(
            ", " + Find<QLineEdit>(*w, "edSuccess")->text()));
        // Not a mistake yet: neither in the charts nor practised.
        QCOMPARE(InReview<TBarChart>("chByKind")->Counts().size(), 1u);
        QCOMPARE(InReview<TBarChart>("chByKind")->Counts()[0].Count, 1);

        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!fReview()->isVisible());
        QTRY_VERIFY(w->isActiveWindow());
        QTest::keyClicks(Find<QLineEdit>(*w, "edAnswer"), expected.right(3));
        QCOMPARE(Find<QLineEdit>(*w, "edAnswer")->text(), expected);
        Click(Find<QPushButton>(*w, "btAnswer"));
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString("Correct answer!"));
        QTest::keySequence(w.get(), QKeySequence("Ctrl+R"));
        QCOMPARE(list->topLevelItem(3)->text(1), QString::fromUtf8("✓ correct"));
        QCOMPARE(list->topLevelItem(3)->text(4), expected);
        QCOMPARE(InReview<QLabel>("laScore")->text(), QString("3 of 4 correct, 75%"));

        // Passed over, question 5 becomes skipped once question 6 replaces it.
        fReview()->close();
        Click(Find<QPushButton>(*w, "btQuestion"));
        const QString fifth = Expected(*w);
        Click(Find<QPushButton>(*w, "btQuestion"));
        QTest::keySequence(w.get(), QKeySequence("Ctrl+R"));
        QCOMPARE(list->topLevelItem(4)->text(1), QString::fromUtf8("✗ skipped"));
        QCOMPARE(list->topLevelItem(4)->text(4), fifth);
        QCOMPARE(list->topLevelItem(5)->text(1), QString::fromUtf8("… waiting"));
        QCOMPARE(list->topLevelItem(5)->text(4), QString());
        QCOMPARE(InReview<QLabel>("laScore")->text(), QString("3 of 5 correct, 60%"));
        QCOMPARE(Find<QLineEdit>(*w, "edSuccess")->text(), QString("60%"));
    }

    // Question without an answer names the skipped question's answer in the finding line,
    // until the next verdict.
    void aSkippedQuestionShowsItsAnswer() {
        auto w = OpenExercise(10);
        auto* finding = Find<QLabel>(*w, "laFinding");
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(finding->text(), QString());
        const QString first = Expected(*w);
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(finding->text(), "Skipped: " + first);
        QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(), QString());
        // The next verdict replaces it: a right answer clears it, a wrong one names its own.
        Answer(*w, Expected(*w));
        QCOMPARE(finding->text(), QString());
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(finding->text(), QString()); // question 2 was answered
        const QString third = Expected(*w);
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(finding->text(), "Skipped: " + third);
        Answer(*w, Expected(*w).toUpper());
        QCOMPARE(finding->text(), QString("only the capital letters differ"));
        // The last question skipped ends the exercise with its answer named.
        for (int q = 5; q <= 10; ++q) {
            Click(Find<QPushButton>(*w, "btQuestion"));
        }
        const QString last = Expected(*w);
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(finding->text(), "Skipped: " + last);
        QVERIFY(!Find<QPushButton>(*w, "btQuestion")->isEnabled());
    }

    // The line under the list shows the first row's finding whenever the review opens,
    // at the end of an exercise as after Ctrl+R, also when that row was current before.
    void theDetailLineShowsTheFirstRowOnOpening() {
        auto w = OpenExercise(10);
        Find<QAction>(*w, "mOptionsShowReview")->trigger();
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, Expected(*w).toUpper());
        QTest::keySequence(w.get(), QKeySequence("Ctrl+R"));
        const QString detail("1. only the capital letters differ");
        QCOMPARE(InReview<QLabel>("laDetail")->text(), detail);
        fReview()->close();
        QTest::keySequence(w.get(), QKeySequence("Ctrl+R"));
        QCOMPARE(InReview<QLabel>("laDetail")->text(), detail);
        fReview()->close();
        for (int q = 2; q <= 10; ++q) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            Answer(*w, Expected(*w));
        }
        QVERIFY(fReview()->isVisible());
        auto* list = InReview<QTreeWidget>("lvQuestions");
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
        QCOMPARE(InReview<QLabel>("laDetail")->text(), detail);
        // Opened again by Ctrl+R, the same.
        fReview()->close();
        QTest::keySequence(w.get(), QKeySequence("Ctrl+R"));
        QCOMPARE(InReview<QLabel>("laDetail")->text(), detail);
    }

    // The columns fit their contents and the list takes the window's width. It needs a
    // screen with room for the window as designed and wider (gui_test_review_window_wide).
    void theListShowsWholeQuestions() {
        auto w = OpenExercise(10);
        RunMixedExercise(*w);
        w->ShowReview();
        QVERIFY(QTest::qWaitForWindowExposed(fReview()));
        const QRect screen = fReview()->screen()->availableGeometry();
        if (screen.width() < quil::ui::Dp(1300) + 400 || screen.height() < quil::ui::Dp(760) + 200) {
            QSKIP("the screen is too small for the review as designed and wider");
        }
        auto* list = InReview<QTreeWidget>("lvQuestions");
        auto* area = fReview()->findChild<QScrollArea*>("scrollArea");
        const auto contentsFit = [list] {
            for (int c = 0; c < list->columnCount(); ++c) {
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* item = list->topLevelItem(i);
                    const int text = QFontMetrics(item->font(c)).horizontalAdvance(item->text(c));
                    if (text > list->columnWidth(c)) {
                        qWarning("column %d, row %d: %d > %d", c, i, text, list->columnWidth(c));
                        return false;
                    }
                }
            }
            return true;
        };
        QCOMPARE(area->widget()->size(), QSize(quil::ui::Dp(1300), quil::ui::Dp(760)));
        QVERIFY(contentsFit());
        // Wider and taller, the list takes the room, and the buttons keep to the corner.
        const int before = list->width();
        const int height = list->height();
        auto* close = InReview<QPushButton>("btClose");
        const QPoint fromCorner = QPoint(area->widget()->width(), area->widget()->height()) -
                                  close->geometry().bottomRight();
        fReview()->resize(fReview()->width() + 300, fReview()->height() + 100);
        QTRY_COMPARE(area->widget()->width(), quil::ui::Dp(1300) + 300);
        QCOMPARE(list->width(), before + 300);
        QCOMPARE(list->height(), height + 100);
        QCOMPARE(QPoint(area->widget()->width(), area->widget()->height()) -
                     close->geometry().bottomRight(),
                 fromCorner);
        QVERIFY(InReview<QLabel>("laDetail")->geometry().bottom() < close->y());
        QVERIFY(contentsFit());
        // The finding takes the rest of the row.
        int total = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            total += list->columnWidth(c);
        }
        QCOMPARE(total, list->viewport()->width());
    }

    // Too long for any window, a question gives up room first, down to half, then the
    // finding is cut; each cell still tells its text whole.
    void aCutCellKeepsItsTooltip() {
        auto w = OpenExercise(10);
        RunMixedExercise(*w);
        w->ShowReview();
        auto* list = InReview<QTreeWidget>("lvQuestions");
        std::vector<quil::TAskedQuestion> record = w->Exercise().Asked();
        record[1].Text = "hablar, " + std::string(100, 'x');
        record[1].Finding.Text = std::string(300, 'y');
        fReview()->Fill(record);
        const QTreeWidgetItem* cut = list->topLevelItem(1);
        const int textWidth = QFontMetrics(list->font()).horizontalAdvance(cut->text(2));
        QVERIFY(list->columnWidth(2) < textWidth);
        QVERIFY(list->columnWidth(2) >= textWidth / 2);
        int total = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            total += list->columnWidth(c);
        }
        QVERIFY(total <= list->width());
        QCOMPARE(cut->toolTip(2), QString::fromStdString(record[1].Text));
        QCOMPARE(cut->toolTip(5), QString::fromStdString(record[1].Finding.Text));
    }

    // The list is read and the window closed from the keyboard.
    void keyboard() {
        auto w = OpenExercise(10);
        RunMixedExercise(*w);
        w->ShowReview();
        auto* list = InReview<QTreeWidget>("lvQuestions");
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentItem(), list->topLevelItem(0));
        QCOMPARE(InReview<QLabel>("laDetail")->text(), QString());
        QTest::keyClick(list, Qt::Key_Down);
        // The current question's finding in full under the list.
        QCOMPARE(InReview<QLabel>("laDetail")->text(),
                 QString("2. only the capital letters differ"));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentItem(), list->topLevelItem(2));
        QCOMPARE(InReview<QLabel>("laDetail")->text(), QString());
        QCOMPARE(list->accessibleName(), QString("Questions"));
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(InReview<QPushButton>("btPractise")->hasFocus());
        // Alt+Q, the mnemonic of the list's caption, brings the focus back to it.
        QTest::keyClick(fReview(), Qt::Key_Q, Qt::AltModifier);
        QVERIFY(list->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!fReview()->isVisible());
    }

    // In the middle of an exercise the review shows it so far, and coming back from it
    // goes on with the same question.
    void backFromTheReviewKeepsTheExercise() {
        auto w = OpenExercise(10);
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, Expected(*w));
        Click(Find<QPushButton>(*w, "btQuestion"));
        w->ShowReview();
        QTRY_VERIFY(fReview()->isActiveWindow());
        QCOMPARE(InReview<QTreeWidget>("lvQuestions")->topLevelItemCount(), 2);
        QCOMPARE(InReview<QTreeWidget>("lvQuestions")->topLevelItem(1)->text(1),
                 QString::fromUtf8("… waiting"));
        QCOMPARE(InReview<QTreeWidget>("lvQuestions")->topLevelItem(1)->text(4), QString());
        // An open review follows the exercise, keeping its current row.
        InReview<QTreeWidget>("lvQuestions")
            ->setCurrentItem(InReview<QTreeWidget>("lvQuestions")->topLevelItem(1));
        Answer(*w, Expected(*w).toUpper());
        QCOMPARE(InReview<QTreeWidget>("lvQuestions")->topLevelItem(1)->text(1),
                 QString::fromUtf8("✗ false"));
        QCOMPARE(InReview<QLabel>("laDetail")->text(),
                 QString("2. only the capital letters differ"));
        QCOMPARE(InReview<QLabel>("laScore")->text(), QString("1 of 2 correct, 50%"));
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(InReview<QTreeWidget>("lvQuestions")->topLevelItemCount(), 3);
        const QString question = Find<QLineEdit>(*w, "edExercise")->text();
        Click(InReview<QPushButton>("btClose"));
        QTRY_VERIFY(w->isActiveWindow()); // the activation came back from the review
        QCOMPARE(w->Exercise().ExQuestion(), 3);
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(), question);
        QVERIFY(Find<QPushButton>(*w, "btAnswer")->isEnabled());
    }

    // The practice: exactly the missed questions, then exercises as before.
    void practiseTheMistakes() {
        auto w = OpenExercise(10);
        RunMixedExercise(*w);
        QStringList missed;
        for (const quil::TAskedQuestion& q : w->Exercise().Asked()) {
            if (quil::IsMistake(q)) {
                missed << QString::fromStdString(q.Text);
            }
        }
        Activate(w.get());
        w->ShowReview();
        QTRY_VERIFY(fReview()->isActiveWindow());
        auto* practise = InReview<QPushButton>("btPractise");
        QCOMPARE(practise->text(), QString("Practise these again"));
        QVERIFY(practise->isEnabled());
        Click(practise);
        QVERIFY(!fReview()->isVisible());
        QTRY_VERIFY(w->isActiveWindow()); // back from the review: no new exercise
        QCOMPARE(w->Exercise().ExTotal(), 6);
        QCOMPARE(w->Exercise().Settings().NQuestions, 10);
        QStringList asked;
        for (int q = 1; q <= 6; ++q) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question %1 / 6").arg(q));
            asked << Find<QLineEdit>(*w, "edExercise")->text();
            Answer(*w, q <= 5 ? Expected(*w) : QString("no"));
        }
        QCOMPARE(dialogs->Messages.size(), 2);
        QCOMPARE(dialogs->Messages.last().Text, QString("All exercise questions have been done."));
        QCOMPARE(Find<QLineEdit>(*w, "edSuccess")->text(), Rate("83.33%"));
        asked.sort();
        missed.sort();
        QCOMPARE(asked, missed);
        // Its review shows the practice.
        w->ShowReview();
        QCOMPARE(InReview<QLabel>("laScore")->text(), "5 of 6 correct, " + Rate("83.33%"));
        // With nothing missed there is nothing to practise.
        fReview()->close();
        Activate(w.get());
        QCOMPARE(w->Exercise().ExTotal(), 10);
        Click(Find<QPushButton>(*w, "btQuestion"));
        Answer(*w, Expected(*w));
        w->ShowReview();
        QVERIFY(!InReview<QPushButton>("btPractise")->isEnabled());
    }

    void showAtTheEndWhenAsked() {
        auto w = OpenExercise(10);
        Find<QAction>(*w, "mOptionsShowReview")->trigger();
        QVERIFY(Find<QAction>(*w, "mOptionsShowReview")->isChecked());
        RunMixedExercise(*w);
        QCOMPARE(dialogs->Messages.size(), 1);
        QVERIFY(fReview() && fReview()->isVisible());
        QCOMPARE(InReview<QLabel>("laScore")->text(), QString("4 of 10 correct, 40%"));
        // The exercise after it is ready, and coming back from the review keeps it so.
        Click(InReview<QPushButton>("btClose"));
        Activate(w.get());
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));
    }

    // Save writes the CSV only where the learner chose, starting outside the data folder.
    void saveWritesCsvWhereChosen() {
        auto w = OpenExercise(10);
        RunMixedExercise(*w);
        w->ShowReview();
        auto* save = InReview<QPushButton>("btSave");
        QCOMPARE(save->text(), QString("Save ..."));
        const QStringList before = QDir(data->Path()).entryList(QDir::Files);
        Click(save); // cancelled
        QCOMPARE(dialogs->SaveProposals.size(), 1);
        const QString proposed = dialogs->SaveProposals[0];
        QVERIFY(proposed.endsWith("quillora-review.csv"));
        QVERIFY(QFileInfo(proposed).absolutePath() != QDir(data->Path()).absolutePath());
        QCOMPARE(QDir(data->Path()).entryList(QDir::Files), before);

        QTemporaryDir out;
        const QString path = out.filePath("my review.csv");
        dialogs->SaveAnswers << path;
        Click(save);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), "\xEF\xBB\xBF" + QByteArray::fromStdString(
                                                   quil::ReviewCsv(w->Exercise().Asked())));
        QCOMPARE(dialogs->Messages.size(), 1); // only the end message
        // The window says where it went.
        auto* saved = InReview<QLabel>("laSaved");
        QCOMPARE(saved->text(), "Saved to " + QDir::toNativeSeparators(path));
        QCOMPARE(saved->toolTip(), saved->text());
        // A folder that cannot be written is said so, and why.
        dialogs->SaveAnswers << out.filePath("no such folder/review.csv");
        Click(save);
        QCOMPARE(dialogs->Messages.size(), 2);
        QVERIFY(dialogs->Messages.last().Text.startsWith("The review could not be saved to"));
        QVERIFY(dialogs->Messages.last().Text.contains("\": "));
        QCOMPARE(dialogs->Messages.last().Kind, quil::ui::MessageKind::Error);
        QCOMPARE(saved->text(), QString());
        // A long path is cut in its middle to fit, and told whole in the tooltip.
        QTemporaryDir deep;
        QString folder = deep.path();
        for (int i = 0; i < 12; ++i) {
            folder += "/a folder with a long name " + QString::number(i);
        }
        QVERIFY(QDir().mkpath(folder));
        dialogs->SaveAnswers << folder + "/review.csv";
        Click(save);
        QCOMPARE(saved->toolTip(), "Saved to " + QDir::toNativeSeparators(folder + "/review.csv"));
        QVERIFY(saved->text().startsWith("Saved to "));
        QVERIFY(saved->text().endsWith("review.csv"));
        QVERIFY(saved->fontMetrics().horizontalAdvance(saved->text()) <= saved->width());
        // Opened again, the line starts empty.
        w->ShowReview();
        QCOMPARE(saved->text(), QString());
    }

    void saveStartsInDocumentsOrHome() {
        QTemporaryDir docs, home, dataDir;
        struct Case {
            QString documents;
            QString dataFolder;
            QString folder;
        } cases[] = {
            {docs.path(), dataDir.path(), docs.path()},
            {docs.path(), docs.path(), home.path()},              // documents is the data folder
            {QString(), dataDir.path(), home.path()},             // no documents folder
            {docs.filePath("gone"), dataDir.path(), home.path()}, // one that does not exist
        };
        for (const Case& c : cases) {
            QCOMPARE(ReviewSaveProposal(c.documents, home.path(), c.dataFolder),
                     QDir(c.folder).filePath("quillora-review.csv"));
        }
    }
};

QTEST_MAIN(TestReviewWindow)
#include "test_review_window.moc"
