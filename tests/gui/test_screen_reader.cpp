// What a screen reader is told as the learner drills: the question and the verdict in the
// description of the control that takes the focus, the finding as text, the counters with
// their captions, the menu items with their shortcut and mark, and the review's score,
// figures and marks. Qt sends its events only to an active bridge; the events themselves
// are heard by a real client in the test under tests/atspi.
#include "accessible.h"
#include "bar_chart.h"
#include "gui_fixture.h"
#include "quil_main.h"
#include "quil_review.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

QAccessibleInterface* Iface(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

QString Name(QObject* o) {
    return Iface(o)->text(QAccessible::Name);
}

QString Description(QObject* o) {
    return Iface(o)->text(QAccessible::Description);
}

} // namespace

class TestScreenReader : public WindowTest {
    Q_OBJECT

    QLineEdit* Ed(const char* name) { return Find<QLineEdit>(*main, name); }
    QPushButton* Bt(const char* name) { return Find<QPushButton>(*main, name); }
    QString Expected() const { return ::Expected(*main); }
    QString Asked() const { return QString::fromStdString(main->Exercise().QuestionText()); }

private slots:
    void init() {
        SetUp();
        main = OpenMain(11);
        QVERIFY(main->isActiveWindow());
        StartExercise(*main, 10);
    }
    void cleanup() { TearDown(); }

    // The question goes with the answer field, the verdict with Question, each as the
    // control takes the focus; the names stay.
    void whatIsHeardWhen() {
        QLineEdit* answer = Ed("edAnswer");
        QPushButton* question = Bt("btQuestion");
        QCOMPARE(Description(question), QString());

        // Asked from the Question button: the focus moves to the answer field.
        question->setFocus();
        QTest::keyClick(question, Qt::Key_Space);
        QCOMPARE(QApplication::focusWidget(), answer);
        QCOMPARE(Description(answer), "Question 1 / 10: " + Asked());
        QCOMPARE(Name(answer), QString("Your answer"));

        // A wrong answer with a finding: verdict and finding, with Question.
        answer->setText(Expected().toUpper());
        QTest::keyClick(answer, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), question);
        auto* finding = Find<QLabel>(*main, "laFinding");
        QVERIFY(!finding->text().isEmpty());
        QCOMPARE(Description(question),
                 "False! Correct answer is: " + Expected() + ". " + finding->text());
        QCOMPARE(Name(question), QString("Question"));
        // The finding is text in the tree: what it says.
        QCOMPARE(Name(finding), finding->text());

        // The next question: Question forgets the verdict.
        QTest::keyClick(question, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), answer);
        QCOMPARE(Description(answer), "Question 2 / 10: " + Asked());
        QCOMPARE(Description(question), QString());
        QCOMPARE(Name(finding), QString());

        // Right: the verdict alone; no finding is read.
        answer->setText(Expected());
        QTest::keyClick(answer, Qt::Key_Return);
        QCOMPARE(Description(question), QString("Correct answer!"));
        QCOMPARE(Name(finding), QString());

        // Asked from the answer field, which keeps the focus: the screen reader hears the
        // new description of the focused field.
        answer->setFocus();
        QTest::keyClick(answer, Qt::Key_Return);
        QCOMPARE(main->Exercise().ExQuestion(), 3);
        QCOMPARE(QApplication::focusWidget(), answer);
        QCOMPARE(Description(answer), "Question 3 / 10: " + Asked());

        // A new exercise has nothing to tell: the field is described by its tooltip again.
        main->NewExercise();
        QCOMPARE(Description(answer), answer->toolTip());
        QCOMPARE(Description(question), QString());
    }

    // The last answer: the message takes the focus at once, and the verdict is read with it.
    void theLastVerdictIsReadWithTheMessage() {
        Click(Bt("btQuestion"));
        for (int q = 1; q < 10; ++q) {
            Ed("edAnswer")->setText(Expected());
            Click(Bt("btAnswer"));
            Click(Bt("btQuestion"));
        }
        const QString expected = Expected();
        Ed("edAnswer")->setText("x");
        Click(Bt("btAnswer"));
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Text, QString("All exercise questions have been done."));
        QCOMPARE(dialogs->Messages[0].Description, "False! Correct answer is: " + expected);
    }

    // Ended by skipping the last question: no verdict, only what the finding line says.
    void anExerciseEndedBySkippingHasNoVerdict() {
        Click(Bt("btQuestion"));
        for (int q = 1; q <= 10; ++q) {
            Click(Bt("btQuestion"));
        }
        QCOMPARE(dialogs->Messages.size(), 1);
        QVERIFY(Ed("edEvaluation")->text().isEmpty());
        QCOMPARE(dialogs->Messages[0].Description, Find<QLabel>(*main, "laFinding")->text());
    }

    void countersReadWithTheirCaptions() {
        QLineEdit* falses = Ed("edFalse");
        QCOMPARE(Name(falses), QString("False"));
        QCOMPARE(Iface(falses)->role(), QAccessible::StaticText);
        // The caption is read as part of the counter, not again on its own.
        QCOMPARE(Name(Find<QLabel>(*main, "Label4")), QString());
        Click(Bt("btQuestion"));
        Click(Bt("btQuestion")); // the first one skipped: counted false
        QCOMPARE(Name(falses), QString("False: 1"));
        QCOMPARE(Name(Ed("edQuestion")), QString("Questions: 1"));
        QCOMPARE(Name(Ed("edCorrect")), QString("Correct: 0"));
        QCOMPARE(Name(Ed("edSuccess")), "Success: " + Ed("edSuccess")->text());
        // No label relation that would read the caption a second time.
        QVERIFY(Iface(falses)->relations(QAccessible::Label).isEmpty());
    }

    void menuItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("accelerator");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("checked");
        QTest::newRow("command") << "mConjExercise" << int(QAccessible::MenuItem) << "<Control>n"
                                 << false << false;
        QTest::newRow("function key")
            << "mHelpHelp" << int(QAccessible::MenuItem) << "F1" << false << false;
        QTest::newRow("no shortcut")
            << "mHelpAbout" << int(QAccessible::MenuItem) << "" << false << false;
        QTest::newRow("unchecked")
            << "mOptionsUseImpPron" << int(QAccessible::CheckBox) << "" << true << false;
        QTest::newRow("checked") << "mOptionsDisplayConjSep" << int(QAccessible::CheckBox) << ""
                                 << true << true;
        QTest::newRow("readable colours")
            << "mOptionsReadableColours" << int(QAccessible::CheckBox) << "" << true << false;
        QTest::newRow("voice chosen")
            << "mOptionsSpeechVoiceSpain" << int(QAccessible::RadioButton) << "" << true << true;
        QTest::newRow("other voice")
            << "mOptionsSpeechVoiceLatin" << int(QAccessible::RadioButton) << "" << true << false;
    }
    // Shortcut in GTK's form as the third field of the key binding, the mark as a check
    // box's or a radio button's, and the item where its menu says it is.
    void menuItems() {
        QFETCH(QString, item);
        QFETCH(int, role);
        QFETCH(QString, accelerator);
        QFETCH(bool, checkable);
        QFETCH(bool, checked);
        auto* action = Find<QAction>(*main, item.toLatin1().constData());
        QAccessibleInterface* iface = Iface(action);
        QVERIFY(iface);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), action->text());
        QCOMPARE(iface->state().checkable, checkable);
        QCOMPARE(iface->state().checked, checked);
        QAccessibleActionInterface* act = iface->actionInterface();
        QVERIFY(act);
        const QStringList bindings = act->keyBindingsForAction(act->actionNames().value(0));
        QCOMPARE(bindings.join(';'), accelerator.isEmpty() ? QString() : ";;" + accelerator);
        // The menu finds it where it is.
        QAccessibleInterface* menu = iface->parent();
        QVERIFY(menu);
        QCOMPARE(menu->role(), QAccessible::PopupMenu);
        const int index = menu->indexOfChild(iface);
        QVERIFY(index >= 0);
        QCOMPARE(menu->child(index), iface);
        if (checkable) {
            // Choosing it changes the mark read; a chosen voice stays chosen.
            action->trigger();
            QCOMPARE(action->isChecked(), !checked || action->actionGroup() != nullptr);
            QCOMPARE(iface->state().checked, action->isChecked());
        }
    }

    void submenusAreExpandable() {
        QAction* sub = Find<QMenu>(*main, "mOptionsSpeechVoice")->menuAction();
        QAccessibleInterface* iface = Iface(sub);
        QCOMPARE(iface->role(), QAccessible::PopupMenu);
        QVERIFY(iface->state().expandable);
        QVERIFY(iface->state().collapsed);
        QCOMPARE(iface->childCount(), 1);
        QCOMPARE(iface->child(0)->object(), Find<QMenu>(*main, "mOptionsSpeechVoice"));
        QCOMPARE(iface->child(0)->parent(), iface);
        // The drop-down menu's parent is its title in the menu bar, which keeps Qt's own
        // interface; the title's child is the menu.
        QAccessibleInterface* options = Iface(Find<QMenu>(*main, "mOptions"));
        QAccessibleInterface* title = options->parent();
        QVERIFY(title);
        QCOMPARE(title->role(), QAccessible::MenuItem);
        QCOMPARE(title->text(QAccessible::Name), QString("Options"));
        QCOMPARE(title->child(0), options);
    }

    void gtkAccelerators_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("gtk");
        QTest::newRow("ctrl letter") << QKeySequence("Ctrl+N") << "<Control>n";
        QTest::newRow("function key") << QKeySequence("F1") << "F1";
        QTest::newRow("shift and ctrl") << QKeySequence("Ctrl+Shift+U") << "<Shift><Control>u";
        QTest::newRow("alt named key") << QKeySequence("Alt+Return") << "<Alt>Return";
        QTest::newRow("digit") << QKeySequence("Ctrl+1") << "<Control>1";
        QTest::newRow("page key") << QKeySequence("Ctrl+PgDown") << "<Control>Page_Down";
        QTest::newRow("only the first chord") << QKeySequence("Ctrl+K, Ctrl+C") << "<Control>k";
        QTest::newRow("none") << QKeySequence() << "";
    }
    void gtkAccelerators() {
        QFETCH(QKeySequence, key);
        QFETCH(QString, gtk);
        QCOMPARE(quil::ui::GtkAccelerator(key), gtk);
    }

    // A letter is an insertion at the end: what was typed before stays as it was, undo
    // takes back just the letter.
    void lettersAreInsertedAtTheEnd() {
        QLineEdit* answer = Ed("edAnswer");
        answer->setText("yo env");
        answer->setFocus();
        answer->setSelection(0, 2);
        Click(Bt("btLetter3"));
        QCOMPARE(answer->text(), QString("yo enví"));
        QCOMPARE(answer->cursorPosition(), answer->text().size());
        QVERIFY(!answer->hasSelectedText());
        answer->undo();
        QCOMPARE(answer->text(), QString("yo env"));
    }

    // On opening, the score before the list; the bars as texts; the marks as words.
    void theReviewIsReadInWords() {
        Click(Bt("btQuestion"));
        Ed("edAnswer")->setText(Expected());
        Click(Bt("btAnswer"));
        Click(Bt("btQuestion"));
        Ed("edAnswer")->setText("x");
        Click(Bt("btAnswer"));
        Click(Bt("btQuestion"));
        Click(Bt("btQuestion")); // the third skipped
        Ed("edAnswer")->setText(Expected());
        Click(Bt("btAnswer"));
        main->ShowReview();
        QVERIFY(fReview());
        auto* score = fReview()->findChild<QLabel*>("laScore");
        QCOMPARE(score->text(), QString("2 of 4 correct, 50%"));
        QCOMPARE(Description(fReview()), score->text());
        QCOMPARE(Iface(fReview())->role(), QAccessible::Window);
        QCOMPARE(Name(fReview()), QString("Review of the last exercise"));

        auto* chart = fReview()->findChild<TBarChart*>("chByKind");
        QAccessibleInterface* c = Iface(chart);
        QCOMPARE(c->role(), QAccessible::Chart);
        QCOMPARE(c->childCount(), int(chart->Counts().size()));
        QStringList bars;
        for (int i = 0; i < c->childCount(); ++i) {
            QAccessibleInterface* bar = c->child(i);
            QCOMPARE(bar->parent(), c);
            QCOMPARE(c->indexOfChild(bar), i);
            QVERIFY(c->rect().contains(bar->rect()));
            bars << bar->text(QAccessible::Name);
        }
        QCOMPARE(bars, QStringList({"no finding: 1 mistake", "skipped: 1 mistake"}));
        QCOMPARE(Description(chart), bars.join(", "));

        // An exercise without mistakes: the empty text is the one line.
        auto* tense = fReview()->findChild<TBarChart*>("chByTense");
        tense->SetCounts({});
        QCOMPARE(Iface(tense)->childCount(), 1);
        QCOMPARE(Iface(tense)->child(0)->text(QAccessible::Name), QString("No mistakes."));

        auto* list = fReview()->findChild<QTreeWidget*>("lvQuestions");
        QAccessibleTableInterface* table = Iface(list)->tableInterface();
        QVERIFY(table);
        QStringList marks;
        for (int row = 0; row < 4; ++row) {
            marks << table->cellAt(row, 1)->text(QAccessible::Name);
        }
        QCOMPARE(marks, QStringList({"correct", "wrong", "skipped", "correct"}));
    }
};

QTEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"
