// The program's colours on a light and on a dark palette, and after a switch of the
// palette while the windows are open.
#include "colors.h"
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_main.h"
#include "quil_review.h"
#include "windows.h"

#include "conj_file.h"
#include "contrast.h"
#include "verbs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace quil;

namespace {

// The checks below compare against the Base (0x1e) and Text (0xee) of this palette as literal
// values, so a change here has to be made there as well.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    return p;
}

// Gives the hue in degrees. For a grey, hsvHueF() returns -1 and the result is -360, so a colour
// that has faded to grey fails the closeness checks against a coloured one.
double Hue(const QColor& c) {
    return c.hsvHueF() * 360;
}

TColor T(const QColor& c) {
    return ui::ToTColor(c);
}

// Reads the palette the edit box has at the moment of the call, so the same call measures the new
// colours after a palette switch or a change of the option.
double Contrast(QLineEdit* ed) {
    return ContrastRatio(T(ed->palette().color(QPalette::Text)),
                         T(ed->palette().color(QPalette::Base)));
}

// Every text colour and every box colour the program uses.
const TColor TextColors[] = {clRed, clDeepPink, clOrange, clBlue, clLime};
const TColor BoxColors[] = {clRed, clYellow, clLime};

} // namespace

// These tests change two settings shared by the whole process, the application palette and the
// readable colours flag. Each test starts from the light palette with the flag off and may leave
// both changed, because cleanup() puts them back.
class TestColors : public WindowTest {
    Q_OBJECT
    QPalette light;

private slots:
    // Runs once, before the first test has touched the palette. The copy is both what cleanup()
    // restores and what the tests compare the unswitched colours with.
    void initTestCase() { light = QApplication::palette(); }
    // Runs after a failed test too. QCOMPARE and QVERIFY return from the test at the first
    // failure, possibly with the dark palette or the flag still set, and the next test would then
    // start from the wrong colours.
    void cleanup() {
        TearDown();
        QApplication::setPalette(light);
        ui::SetReadableColours(false);
    }

    void textColours() {
        for (TColor c : TextColors) {
            QLineEdit ed;
            ui::SetTextColor(&ed, c);
            QCOMPARE(ed.palette().color(QPalette::Text), ui::ToQColor(c));

            // No call to ui:: and no event processing stands between the switch and the checks.
            // The box has to take its new colour from the palette change itself, before
            // setPalette() returns.
            QApplication::setPalette(DarkPalette());
            const QColor shown = ed.palette().color(QPalette::Text);
            // The background must remain the palette's, so the contrast has to come from changing
            // the text colour.
            QCOMPARE(ed.palette().color(QPalette::Base), QColor(0x1e, 0x1e, 0x1e));
            QVERIFY2(Contrast(&ed) >= MinContrast, qPrintable(shown.name()));
            // Lightness and saturation may change, the hue may not. Deep pink (255, 20, 147) has a
            // hue of about 327.6 degrees, so what is shown must lie between about 325.6 and 329.6.
            QVERIFY2(std::abs(Hue(shown) - Hue(ui::ToQColor(c))) < 2.0, qPrintable(shown.name()));

            // Back to the light palette: the colour exactly as the program chose it.
            QApplication::setPalette(light);
            QCOMPARE(ed.palette().color(QPalette::Text), ui::ToQColor(c));
        }
    }

    // The reverse of textColours(): here the background is the program's colour and stays exact on
    // both palettes, while the text gives way. The dark palette's light grey text would not read
    // on yellow, hence the check for a dark text.
    void boxColours() {
        for (TColor c : BoxColors) {
            QLineEdit ed;
            ui::SetBoxColor(&ed, c);
            QCOMPARE(ed.palette().color(QPalette::Base), ui::ToQColor(c));
            QCOMPARE(ed.palette().color(QPalette::Text), light.color(QPalette::Text));

            QApplication::setPalette(DarkPalette());
            QCOMPARE(ed.palette().color(QPalette::Base), ui::ToQColor(c));
            QVERIFY(Contrast(&ed) >= MinContrast);
            QVERIFY(ed.palette().color(QPalette::Text).lightnessF() < 0.5); // a dark text

            QApplication::setPalette(light);
            QCOMPARE(ed.palette().color(QPalette::Text), light.color(QPalette::Text));
        }
    }

    // Readable colours on the light palette: each colour keeps its hue and reads; off again,
    // the colours are exactly the program's.
    void readableColours() {
        // Makes sure the starting palette counts as light. On a dark one the colours would be
        // adapted with the option off as well, and the exact comparisons below would fail for the
        // wrong reason.
        const TColor base = T(light.color(QPalette::Base));
        QVERIFY(!IsDarkPalette(T(light.color(QPalette::Text)), base));
        for (TColor c : TextColors) {
            QLineEdit ed;
            ui::SetTextColor(&ed, c);
            QCOMPARE(ed.palette().color(QPalette::Text), ui::ToQColor(c));
            // The colour was set before the option was switched, so the switch has to reach boxes
            // that are already coloured.
            ui::SetReadableColours(true);
            const QColor shown = ed.palette().color(QPalette::Text);
            QVERIFY2(Contrast(&ed) >= MinContrast, qPrintable(shown.name()));
            QVERIFY2(std::abs(Hue(shown) - Hue(ui::ToQColor(c))) < 2.0, qPrintable(shown.name()));
            ui::SetReadableColours(false);
            QCOMPARE(ed.palette().color(QPalette::Text), ui::ToQColor(c));
        }
        // The other order from the loop above: the option is on before the colours are set. It
        // stays on at the end of the test, and cleanup() switches it off.
        ui::SetReadableColours(true);
        for (TColor c : BoxColors) {
            QLineEdit ed;
            ui::SetBoxColor(&ed, c);
            QCOMPARE(ed.palette().color(QPalette::Base), ui::ToQColor(c));
            QVERIFY(Contrast(&ed) >= MinContrast);
        }
    }

    // The option of the Options menu, off at start, reaches the verdict, the success box,
    // an open table and an open review.
    void readableColoursInTheWindows() {
        SetUp();
        main = std::make_unique<TfQuillora>();
        QAction* option = Find<QAction>(*main, "mOptionsReadableColours");
        QVERIFY(option->isCheckable() && !option->isChecked());
        QCOMPARE(option->text(), QString("Readable colours"));
        ui::NeedConj();
        TVerbs verbs;
        int n = 0;
        ReadVerbs(std::filesystem::current_path(), verbs, n);
        // One cell for each of the three colours of irregular forms: the verb to show, the edit
        // box to look at, and the colour the program chooses with the option off.
        const struct {
            const char* Verb;
            const char* Cell;
            TColor Colour;
        } cells[] = {{"estar", "edIndPres11", clRed},       // estoy: a form of its own
                     {"pensar", "edIndPres11", clDeepPink}, // pienso: stem change
                     {"explicar", "edIndPret11", clBlue}};  // expliqué: spelling change
        main->show();
        QLineEdit* verdict = Find<QLineEdit>(*main, "edEvaluation");
        QLineEdit* success = Find<QLineEdit>(*main, "edSuccess");
        // Off comes first and on last, because the review part after the loop needs the option to
        // be on still.
        for (bool on : {false, true}) {
            // trigger() toggles, so it is called just when the state differs: not in the first
            // pass, once in the second.
            if (option->isChecked() != on) {
                option->trigger();
            }
            QCOMPARE(ui::ReadableColours(), on);
            for (TColor c : {clRed, clLime}) {
                ui::SetTextColor(verdict, c);
                if (on) {
                    QVERIFY(Contrast(verdict) >= MinContrast);
                } else {
                    QCOMPARE(verdict->palette().color(QPalette::Text), ui::ToQColor(c));
                }
            }
            for (int correct : {0, 2, 3}) { // red, yellow, lime
                // Of 4 questions, 0, 2 or 3 are correct. This box must read in both passes, so the
                // check does not depend on the option.
                main->DisplaySuccess(4, correct);
                QVERIFY(Contrast(success) >= MinContrast);
            }
            for (const auto& cell : cells) {
                // The order matters: the model is looked up from the verb, and the file is loaded
                // by the infinitive of the model. FormActivate() then fills the table from the
                // three fields.
                fConj()->ConjVerb = FindVerb(cell.Verb, verbs, n);
                fConj()->ConjModel = GetModelVerb(verbs, n, fConj()->ConjVerb);
                fConj()->ConjIni =
                    LoadConjFile(std::filesystem::current_path(), fConj()->ConjModel.Infinitive);
                fConj()->FormActivate();
                auto* ed = fConj()->findChild<QLineEdit*>(cell.Cell);
                if (on) {
                    QVERIFY2(Contrast(ed) >= MinContrast, cell.Verb);
                    QVERIFY(std::abs(Hue(ed->palette().color(QPalette::Text)) -
                                     Hue(ui::ToQColor(cell.Colour))) < 2.0);
                } else {
                    QCOMPARE(ed->palette().color(QPalette::Text), ui::ToQColor(cell.Colour));
                }
            }
        }
        // The review's marks of a wrong answer, on and then off while it is open.
        main->Exercise().SetNQuestions(10);
        main->NewExercise();
        // A wrong answer is needed to get a marked row. "x" is no verb form, so the first row of
        // the review carries the mark that is examined below.
        Find<QPushButton>(*main, "btQuestion")->click();
        Find<QLineEdit>(*main, "edAnswer")->setText("x");
        Find<QPushButton>(*main, "btAnswer")->click();
        main->ShowReview();
        auto* list = fReview()->findChild<QTreeWidget*>("lvQuestions");
        const TColor listBase = T(list->palette().color(QPalette::Base));
        QVERIFY(ContrastRatio(T(list->topLevelItem(0)->foreground(1).color()), listBase) >=
                MinContrast);

        // Switched off while the table and the review are open: the program's colours again.
        option->trigger();
        // The table still shows explicar, the last verb of the loop, so the cell to look at is its
        // blue preterite.
        QCOMPARE(fConj()->findChild<QLineEdit*>("edIndPret11")->palette().color(QPalette::Text),
                 ui::ToQColor(clBlue));
        QCOMPARE(list->topLevelItem(0)->foreground(1).color(), ui::ToQColor(clRed));
    }

    // The default colour is the palette's own at every moment, also after a colour was
    // set and taken back.
    void defaultFollowsThePalette() {
        // Taking a colour back must leave no trace of it. A box that had stored the light
        // palette's colours as its own would keep them after the switch and fail the comparisons
        // with the dark values.
        QLineEdit ed;
        ui::SetTextColor(&ed, clRed);
        ui::SetTextColor(&ed, clDefault);
        ui::SetBoxColor(&ed, clYellow);
        ui::SetBoxColor(&ed, clDefault);
        QApplication::setPalette(DarkPalette());
        QCOMPARE(ed.palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee));
        QCOMPARE(ed.palette().color(QPalette::Base), QColor(0x1e, 0x1e, 0x1e));
        QApplication::setPalette(light);
        QCOMPARE(ed.palette().color(QPalette::Text), light.color(QPalette::Text));
    }

    // The windows themselves, switched to dark while they are open.
    void windowsFollowASwitch() {
        SetUp();
        main = std::make_unique<TfQuillora>();
        ui::NeedConj();
        TVerbs verbs;
        int n = 0;
        ReadVerbs(std::filesystem::current_path(), verbs, n);
        fConj()->ConjVerb = FindVerb("estar", verbs, n);
        fConj()->ConjModel = GetModelVerb(verbs, n, fConj()->ConjVerb);
        fConj()->ConjIni = LoadConjFile(std::filesystem::current_path(), fConj()->ConjModel.Infinitive);
        fConj()->show();
        fConj()->FormActivate();
        main->show();
        // None of 3 correct gives the red box, which is compared with clRed after the switch.
        main->DisplaySuccess(3, 0);
        Find<QLineEdit>(*main, "edEvaluation")->setText("False! Correct answer is: yo estoy");
        ui::SetTextColor(Find<QLineEdit>(*main, "edEvaluation"), clRed);

        auto* estoy = fConj()->findChild<QLineEdit*>("edIndPres11");   // "$": red
        auto* estamos = fConj()->findChild<QLineEdit*>("edIndPres21"); // regular
        QCOMPARE(estoy->palette().color(QPalette::Text), ui::ToQColor(clRed));

        QApplication::setPalette(DarkPalette());
        // Covers a coloured cell and a plain one, a coloured verdict, a coloured box and an
        // untouched edit box.
        for (QLineEdit* ed :
             {estoy, estamos, Find<QLineEdit>(*main, "edEvaluation"),
              Find<QLineEdit>(*main, "edSuccess"), Find<QLineEdit>(*main, "edAnswer")}) {
            QVERIFY2(Contrast(ed) >= MinContrast, qPrintable(ed->objectName()));
        }
        QCOMPARE(estamos->palette().color(QPalette::Text), QColor(0xee, 0xee, 0xee));
        QCOMPARE(Find<QLineEdit>(*main, "edSuccess")->palette().color(QPalette::Base),
                 ui::ToQColor(clRed));
        // The table's background follows too.
        QApplication::processEvents();
        // Read after the pending events have run, unlike the edit boxes above, which are checked
        // straight after the switch.
        QCOMPARE(fConj()->palette().color(fConj()->backgroundRole()), QColor(0x1e, 0x1e, 0x1e));

        QApplication::setPalette(light);
        QCOMPARE(estoy->palette().color(QPalette::Text), ui::ToQColor(clRed));
        QCOMPARE(estamos->palette().color(QPalette::Text), light.color(QPalette::Text));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its generated moc code has to be
// included here, after the definition.
QTEST_MAIN(TestColors)
#include "test_colors.moc"
