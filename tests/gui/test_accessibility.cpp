// What a screen reader hears: every edit box and every button of the four windows has a
// name, given by the caption beside it or by its own accessible name.
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QTextEdit>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// A widget without an accessible interface gives an empty name, which the tests report as a
// missing one. The interface belongs to Qt and must not be deleted here.
QString AccessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

// One set of windows serves all the tests, unlike MainWindowTest, which starts afresh for each. A
// test therefore cannot rely on what a field holds and sets the text it needs itself.
class TestAccessibility : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUp();
        main = std::make_unique<TfQuillora>();
        // The main window must exist by now: OpenMain is not used here, so the other windows would
        // otherwise never be made.
        MakeOtherWindows();
    }
    void cleanupTestCase() { TearDown(); }

    // Collects line edits, text edits and buttons of each window, at any depth, and asks each for
    // its name. Only line edits must also differ from one another.
    void everyBoxAndButtonIsNamed() {
        for (QWidget* window : {static_cast<QWidget*>(fQuillora), static_cast<QWidget*>(fConj),
                                static_cast<QWidget*>(fSelectEx), static_cast<QWidget*>(fHelp)}) {
            QList<QWidget*> widgets;
            for (QLineEdit* ed : window->findChildren<QLineEdit*>()) {
                widgets << ed;
            }
            for (QTextEdit* memo : window->findChildren<QTextEdit*>()) {
                widgets << memo;
            }
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
                widgets << b;
            }
            // An empty list would let the loop below pass without checking anything.
            QVERIFY(!widgets.isEmpty());
            QSet<QString> names;
            int edits = 0;
            for (QWidget* w : widgets) {
                const QString name = AccessibleName(w);
                // The name is trimmed first, so one made only of blanks counts as missing; the
                // failure shows the widget's object name.
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName()));
                if (qobject_cast<QLineEdit*>(w)) {
                    ++edits;
                    // The set drops repeated names while edits counts each box, so two boxes with
                    // the same name leave the set one short of the count.
                    names.insert(name);
                }
            }
            // No two edit boxes of a window sound alike.
            QCOMPARE(names.size(), edits);
        }
        // 3 non-finite forms, 6 imperatives and 7 tenses of 6 persons: 3 + 6 + 42 = 51, the same
        // number a conjugation file holds.
        QCOMPARE(fConj->findChildren<QLineEdit*>().size(), 51);
    }

    // Each row names a window by a short key, a widget by its object name, and the exact name to
    // be heard.
    void namesAsTheQuestionsSayThem_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("name");
        QTest::newRow("question") << "main"
                                  << "edExercise"
                                  << "Question";
        QTest::newRow("answer") << "main"
                                << "edAnswer"
                                << "Your answer";
        QTest::newRow("verdict") << "main"
                                 << "edEvaluation"
                                 << "Verdict";
        QTest::newRow("questions") << "main"
                                   << "edQuestion"
                                   << "Questions";
        QTest::newRow("correct") << "main"
                                 << "edCorrect"
                                 << "Correct";
        QTest::newRow("false") << "main"
                               << "edFalse"
                               << "False";
        QTest::newRow("success") << "main"
                                 << "edSuccess"
                                 << "Success";
        // A letter button is heard as the letter it types.
        QTest::newRow("letter") << "main"
                                << "btLetter6"
                                << "ñ";
        QTest::newRow("infinitive") << "conj"
                                    << "edInfinitive"
                                    << "infinitive";
        QTest::newRow("gerund") << "conj"
                                << "edGerund"
                                << "gerund";
        QTest::newRow("participle") << "conj"
                                    << "edParticiple"
                                    << "past participle";
        // The two digits at the end of a cell's name are number, then person: 11 is the first
        // person singular, 22 the second plural, 13 the third singular. The spoken name gives them
        // the other way round, after the tense.
        QTest::newRow("first cell") << "conj"
                                    << "edIndPres11"
                                    << "indicative present, 1st pers sg";
        QTest::newRow("conditional") << "conj"
                                     << "edIndCond22"
                                     << "indicative conditional, 2nd pers pl";
        QTest::newRow("subjunctive") << "conj"
                                     << "edSubjImpf23"
                                     << "subjunctive imperfect, 3rd pers pl";
        QTest::newRow("imperative") << "conj"
                                    << "edImperative13"
                                    << "imperative, 3rd pers sg";
        // This person has no imperative form, yet its box is there and needs a name like the
        // others.
        QTest::newRow("no imperative") << "conj"
                                       << "edImperative11"
                                       << "imperative, 1st pers sg";
        QTest::newRow("feminine") << "conj"
                                  << "btFeminine"
                                  << "Feminine";
        QTest::newRow("ok") << "select"
                            << "btOK"
                            << "OK";
        // A check box is heard with its group in front, as its caption alone does not say what it
        // belongs to; the rows for mood, gender and tense check the same for the other groups.
        QTest::newRow("box") << "select"
                             << "cbSemiIrregular"
                             << "Verbs: Semi-irregular verbs";
        QTest::newRow("mood box") << "select"
                                  << "cbImp"
                                  << "Mood: Imperative";
        QTest::newRow("gender box") << "select"
                                    << "cbFem"
                                    << "Gender: Feminine";
        QTest::newRow("tense box") << "select"
                                   << "cbIndConditional"
                                   << "Indicative: Conditional";
        QTest::newRow("help text") << "help"
                                   << "memoHelp"
                                   << "Help text";
        QTest::newRow("close") << "help"
                               << "btClose"
                               << "Close";
    }
    void namesAsTheQuestionsSayThem() {
        QFETCH(QString, window);
        QFETCH(QString, widget);
        QFETCH(QString, name);
        // Any key other than main, conj and help means the selection window. The casts give all
        // branches the one type that the conditional operator needs.
        QWidget* w = window == "main"   ? static_cast<QWidget*>(fQuillora)
                     : window == "conj" ? static_cast<QWidget*>(fConj)
                     : window == "help" ? static_cast<QWidget*>(fHelp)
                                        : static_cast<QWidget*>(fSelectEx);
        // Looked up as a plain QWidget, so the same line finds edit boxes, buttons and check
        // boxes.
        auto* target = w->findChild<QWidget*>(widget);
        QVERIFY2(target, qPrintable(widget));
        QCOMPARE(AccessibleName(target), name);
    }

    // Qt 6.4 gives each attribute run as the one offset asked, and Orca, joining the runs,
    // drops the last character: every box gives one run over its whole text, accents and
    // all, and is otherwise read as Qt reads a line edit.
    void lineEditsAreReadToTheirLastCharacter_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");
        // The word a reader should get at offset 3, counted from 0.
        QTest::addColumn<QString>("wordAt3");
        // Offset 3 is the "h" behind "yo ", and the word ends at the hyphen, so the ending is not
        // part of it.
        QTest::newRow("cell") << "conj"
                              << "edIndPret11" << QString::fromUtf8("yo habl-é") << true << "habl";
        QTest::newRow("non-finite") << "conj"
                                    << "edInfinitive"
                                    << "habl-ar" << true << "habl";
        // The accented letter must not split the word: all ten characters come back as one.
        QTest::newRow("answer") << "main"
                                << "edAnswer" << QString::fromUtf8("habláramos") << false
                                << QString::fromUtf8("habláramos");
        // With no text there is still one offset to ask, 0, and the run must go from 0 to 0.
        QTest::newRow("empty answer") << "main"
                                      << "edAnswer" << QString() << false << QString();
        // Offset 3 is the "a" of the verb; the comma ends the word.
        QTest::newRow("question") << "main"
                                  << "edExercise"
                                  << QString::fromUtf8("soñar, subjunctive imperfect, 1st pers pl")
                                  << true << QString::fromUtf8("soñar");
    }
    void lineEditsAreReadToTheirLastCharacter() {
        QFETCH(QString, window);
        QFETCH(QString, widget);
        QFETCH(QString, text);
        QFETCH(bool, readOnly);
        QFETCH(QString, wordAt3);
        // The rows use only these two windows, so anything but main is the table.
        QWidget* w = window == "main" ? static_cast<QWidget*>(fQuillora) : fConj;
        auto* edit = w->findChild<QLineEdit*>(widget);
        QVERIFY2(edit, qPrintable(widget));
        // setText also works on a read-only box, which refuses typing but not the program.
        edit->setText(text);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        // A read-only box must say so while keeping the role of editable text checked above; the
        // editable state must be the exact opposite.
        QCOMPARE(bool(iface->state().readOnly), readOnly);
        QCOMPARE(bool(iface->state().editable), !readOnly);
        QAccessibleTextInterface* t = iface->textInterface();
        QVERIFY(t);
        QCOMPARE(t->characterCount(), text.size());
        QCOMPARE(t->text(0, t->characterCount()), text);
        QCOMPARE(iface->text(QAccessible::Value), text);
        // Runs up to and including the length, since the cursor can stand behind the last
        // character and a reader may ask there too.
        for (int offset = 0; offset <= text.size(); ++offset) {
            // -1 is no valid offset, so a call that leaves start or end unset fails the
            // comparison.
            int start = -1;
            int end = -1;
            t->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
        }
        int start = -1;
        int end = -1;
        QCOMPARE(t->textAtOffset(3, QAccessible::WordBoundary, &start, &end), wordAt3);
        // The interface for editing is offered by every box, the read-only ones included.
        QVERIFY(iface->editableTextInterface());
    }
    // Flat review finds a character where it is shown, also in a box scrolled to its end.
    void charactersAreFoundWhereTheyAreShown() {
        auto* edit = fQuillora->findChild<QLineEdit*>("edAnswer");
        // Three copies make 147 characters, meant to be far more than the box can show, so that
        // part of the text is scrolled away.
        edit->setText(
            QString::fromUtf8("nosotros habláramos y vosotros hablarais con él, ").repeated(3));
        // Moves the cursor to the end without selecting, which scrolls the box to its end.
        edit->end(false);
        QAccessibleTextInterface* t = QAccessible::queryAccessibleInterface(edit)->textInterface();
        int found = 0;
        for (int offset = 0; offset < t->characterCount(); ++offset) {
            const QRect r = t->characterRect(offset);
            QVERIFY(!r.isEmpty());
            // The rectangle is in screen coordinates; to tell whether it lies within the box it
            // must be brought into the box's own.
            const QPoint atLeft = edit->mapFromGlobal(r.topLeft());
            if (atLeft.x() < 0 || r.width() < 3 || atLeft.x() + r.width() > edit->width()) {
                continue; // scrolled out of sight, or too narrow to aim at
            }
            ++found;
            // Rectangle and point must be inverse to each other. The point is one pixel inside the
            // left edge, at half height; with a width of at least 3 it stays clear of the next
            // character.
            QCOMPARE(t->offsetAtPoint(r.topLeft() + QPoint(1, r.height() / 2)), offset);
        }
        // Guards against a pass in which nearly all characters were skipped.
        QVERIFY(found > 5);
        // The window is shared, so the long text is not left for another test.
        edit->clear();
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
