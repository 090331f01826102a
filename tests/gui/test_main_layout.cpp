// The main window as it opens: its layout, texts and start state, its menus with their
// marks, and the keys of its commands.
#include "design.h"
#include "gui_fixture.h"
#include "quil_main.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QtTest>

#include <memory>

// Opens the real main window and compares it with tables of expected values written inside the
// test functions. Each function opens a window of its own with OpenMain, so none relies on what
// another has left behind. The widgets are looked up by object name, which makes those names part
// of what is tested: renaming one in the window fails here. The first function only reads the
// fresh window; the second gathers the window's keys into one list, holds that list against
// itself, the platform's editing keys and the help text, and at last presses one of them.
class TestMainLayout : public MainWindowTest {
    Q_OBJECT

private slots:
    // Works from the outside in: window, labels, boxes, buttons, menus, then the settings and
    // counters of the exercise. A failed check ends the function at once, so the first failure
    // hides later ones.
    void layoutAndStartState() {
        auto w = OpenMain();
        QCOMPARE(fQuillora(), w.get());
        QCOMPARE(w->windowTitle(), QString("Spanish grammar"));
        // The size is compared after Dp, the same scaling helper for width and height, so the
        // expected numbers are 882 by 298 before scaling and not fixed pixels.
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
            // QVERIFY2 returns from the test when the label is missing, so the next step never
            // reads through a null pointer, and the message names the label. The later tables use
            // the same guard.
            QVERIFY2(l, t.Name);
            QCOMPARE(l->text(), t.Text);
        }
        // Of the boxes only the answer field is reached with Tab, beside Answer and Question.
        for (const char* name : {"edExercise", "edAnswer", "edEvaluation", "edQuestion",
                                 "edCorrect", "edFalse", "edSuccess"}) {
            auto* ed = w->findChild<QLineEdit*>(name);
            QVERIFY2(ed, name);
            // The name is wrapped in a QString because comparing two char pointers would compare
            // addresses and not letters. The flag test is turned into a bool so that both sides
            // have one type.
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
            // The letter buttons must stay out of the Tab order, so that Tab goes between the
            // answer field, Answer and Question without six stops on the way.
            QCOMPARE(bool(bt->focusPolicy() & Qt::TabFocus), b.Tab);
        }
        // Counter captions must not run under their edit boxes.
        for (QLabel* l : {Find<QLabel>(*w, "Label2"), Find<QLabel>(*w, "Label3"),
                          Find<QLabel>(*w, "Label4"), Find<QLabel>(*w, "Label5")}) {
            // The caption's right edge is its x plus the width of its text in its own font. With x
            // at 10 and a text 60 wide the edge is 70, so the box must begin at 71 or later. The
            // one box edQuestion serves as the limit for the four captions.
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
            QCOMPARE(a->text(), it.Text);
            // With -1 both comparisons expect false, with 0 the item is checkable but off, and
            // with 1 it is checkable and on.
            QCOMPARE(a->isCheckable(), it.Check >= 0);
            QCOMPARE(a->isChecked(), it.Check == 1);
            // Enabled at the start holds for the dependent display items too, because the items
            // they depend on start checked.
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

        // The checks below fix the defaults that the option tests build on, such as six verbs,
        // twenty questions, and indicative and subjunctive as the moods asked.
        QCOMPARE(w->Exercise().NVerbs(), 6);
        QCOMPARE(w->Exercise().Settings().NQuestions, 20);
        QCOMPARE(w->Exercise().ExTotal(), 20);
        QCOMPARE(w->Exercise().Settings().VerbClasses(), std::string("ar_all"));
        QVERIFY(w->Exercise().Settings().ExInd && w->Exercise().Settings().ExSubj &&
                w->Exercise().Settings().ExAff && w->Exercise().Settings().ExMasc);
        QVERIFY(!w->Exercise().Settings().ExImp && !w->Exercise().Settings().ExPart &&
                !w->Exercise().Settings().ExNeg && !w->Exercise().Settings().ExFem &&
                !w->Exercise().Settings().UseImpPron);
        // One sum stands for three counters: as counts are not negative, it is zero only when each
        // of them is zero.
        QCOMPARE(w->Exercise().ExQuestion() + w->Exercise().ExCorrect() + w->Exercise().ExFalse(),
                 0);
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        // There is no question to answer yet, so Question is the one button of the two that can be
        // pressed.
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());
        // Opening the window must not have produced a message for the user.
        QVERIFY(dialogs->Messages.isEmpty());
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
        // Collects keys from three sources: shortcuts of actions, separate QShortcut objects, and
        // the Alt letters of the menu titles. A clash between two sources would be missed if each
        // were checked alone.
        QList<QKeySequence> keys;
        for (QAction* a : w->findChildren<QAction*>()) {
            // Many actions have no key. Their empty sequences would look like duplicates of each
            // other and spoil the count below.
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
            // Without an ampersand indexOf gives -1, and the next step would take the first letter
            // of the title as the mnemonic. A title written "E&xit" would give Alt+X.
            QVERIFY2(amp >= 0, qPrintable(title));
            keys << QKeySequence("Alt+" + QString(title[amp + 1]).toUpper());
        }
        // Nine command keys from the table above, seven further keys of actions or QShortcut
        // objects, and three menu letters make 19. A key added or dropped anywhere in the window
        // changes the sum, so this number must be changed with it.
        QCOMPARE(keys.size(), 9 + 7 + 3);
        QSet<QString> seen;
        // Sequences are compared by their text, and the same set is used again for the editing
        // keys below.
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
            // The bindings depend on the platform the test runs on, and one editing command can
            // have several or none. With none the inner loop checks nothing for that command.
            for (const QKeySequence& k : QKeySequence::keyBindings(editing)) {
                QVERIFY2(!seen.contains(k.toString()), qPrintable(k.toString()));
            }
        }
        // The shipped help lists every one of them.
        QFile help(QString(QUIL_DATA_DIR) + "/help.txt");
        QVERIFY(help.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(help.readAll());
        for (const QKeySequence& k : keys) {
            // The help must spell a key exactly as Qt's portable text does, for example "Ctrl+N"
            // with no spaces around the plus sign.
            QVERIFY2(text.contains(k.toString(QKeySequence::PortableText)),
                     qPrintable(k.toString()));
        }
        // The menus show their keys; Ctrl+N starts a new exercise from the keyboard.
        Click(Find<QPushButton>(*w, "btQuestion"));
        // The action for the dialog is set up before the key is sent, because the key opens the
        // dialog and the test goes on only once that is closed. Cancel is enough, as it also
        // starts a new exercise.
        const auto guard = WhileSelectionOpen([] { SelectButton("btCancel")->click(); });
        QTest::keySequence(w.get(), QKeySequence("Ctrl+N"));
        QCOMPARE(w->Exercise().ExQuestion(), 0);
    }
};

// Makes the main function, which creates the application object and runs the private slots. The
// moc output is included after it because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestMainLayout)
#include "test_main_layout.moc"
