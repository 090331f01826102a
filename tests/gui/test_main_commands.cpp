// The main window's commands that open the other windows: the conjugation table, the
// help texts, and About.
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_help.h"
#include "quil_main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using quil::ui::MessageKind;

class TestMainCommands : public MainWindowTest {
    Q_OBJECT

private slots:
    // The rows follow the order of the checks a verb passes through: its ending, then the list,
    // then the model for its class. The caption also steers the test body, where an empty one
    // means that no message may appear.
    void conjugationTableRefused_data() {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("caption"); // "" for no message
        QTest::addColumn<QString>("text");
        // With nothing queued the input box counts as cancelled, while the next row confirms an
        // empty text. Both must end the command silently.
        QTest::newRow("cancel") << QStringList{} << ""
                                << "";
        QTest::newRow("empty") << QStringList{""} << ""
                               << "";
        const QString notAr = "This application can only conjugate verbs in -ar!";
        const QString notKnown = "This application can only conjugate the 101 verbs in the list!";
        QTest::newRow("not -ar") << QStringList{"comer"} << "Invalid verb" << notAr;
        // Shorter than the ending it is tested for, so the check has to cope with a single
        // character.
        QTest::newRow("one letter") << QStringList{"r"} << "Invalid verb" << notAr;
        // The input is not trimmed: the last two characters are "r " and not "ar", so the ending
        // check already refuses it.
        QTest::newRow("trailing blank") << QStringList{"amar "} << "Invalid verb" << notAr;
        // Passes the ending check with nothing in front of the ending, and is stopped by the list.
        QTest::newRow("ar alone") << QStringList{"ar"} << "Unknown verb" << notKnown;
        // The lookup respects case: "amar" is in the catalogue, "Amar" is not.
        QTest::newRow("capital") << QStringList{"Amar"} << "Unknown verb" << notKnown;
        QTest::newRow("not in the list") << QStringList{"cantar"} << "Unknown verb" << notKnown;
        // This verb is in the catalogue, so it gets past the first two checks and fails at the
        // third. The caption is the same as for an unlisted verb, but the text names the verb.
        QTest::newRow("no model") << QStringList{"enviar"} << "Unknown verb"
                                  << "Could not determine conjugation type for enviar";
    }

    void conjugationTableRefused() {
        QFETCH(QStringList, answers);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // Must be written before OpenMain(), which loads the catalogue. The short list is what
        // makes "cantar" unknown and leaves "enviar" without a model.
        data->Write("verbs.txt", QByteArray("amar           T to love\n"
                                            "enviar         S to send\n"));
        auto w = OpenMain();
        // A copy, so that the comparison at the end proves a refused verb leaves the table's verb
        // alone, whatever it was before.
        const quil::TVerb before = fConj()->ConjVerb;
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
        // A verb that passes the ending check becomes the exercise's current verb even though the
        // table is then refused. "Amar", for example, is kept exactly as typed.
        if (caption == "Unknown verb") {
            QCOMPARE(QString::fromStdString(w->Exercise().CurVerb().Infinitive), answers[0]);
        }
        // The class '?' marks a verb that the list does not hold. The "enviar" row has another
        // text and is left out here, since that verb was found.
        if (text.startsWith("This application can only conjugate the")) {
            QCOMPARE(w->Exercise().CurVerb().VerbClass, '?');
        }
        QVERIFY(fConj()->ConjVerb == before);
        QVERIFY(!fConj()->isVisible());
    }

    void conjugationTableOpens() {
        auto w = OpenMain();
        // Options as the table must receive them.
        Find<QAction>(*w, "mOptionsDisplayConjSep2")->trigger();      // off
        Find<QAction>(*w, "mOptionsDisplayConjColorSame")->trigger(); // on
        Find<QAction>(*w, "mOptionsUseImpPron")->trigger();           // on
        // Set away from the defaults so that the checks below prove the command resets form and
        // gender on opening.
        fConj()->ConjFormKind = "negative";
        fConj()->ConjGender = "feminine";
        dialogs->Answers << "buscar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QVERIFY(dialogs->Messages.isEmpty());
        // The verb asked for and its model stay apart: "buscar" is the current verb, while its
        // forms are built after "explicar", another verb in -car.
        QCOMPARE(w->Exercise().CurVerb().Infinitive, std::string("buscar"));
        QCOMPARE(w->CurModel.Infinitive, std::string("explicar"));
        QCOMPARE(fConj()->ConjVerb.Infinitive, std::string("buscar"));
        QCOMPARE(fConj()->ConjVerb.VerbClass, 's');
        QCOMPARE(fConj()->ConjModel.Infinitive, std::string("explicar"));
        QCOMPARE(fConj()->ConjFormKind, std::string("affirmative"));
        QCOMPARE(fConj()->ConjGender, std::string("masculine"));
        QVERIFY(fConj()->OptUseImpPron);
        // This option and OptColorIrreg were not touched above, so they arrive switched on by
        // default.
        QVERIFY(fConj()->OptSep);
        QVERIFY(!fConj()->OptSep2);
        QVERIFY(fConj()->OptColorIrreg);
        QVERIFY(fConj()->OptColorSame);
        QVERIFY(fConj()->ConjIni);
        // The table works on the very file object the exercise holds, and that file belongs to the
        // model: its infinitive reads "explic--ar", not a form of "buscar".
        QCOMPARE(fConj()->ConjIni, w->Exercise().ConjFile());
        QCOMPARE(
            QString::fromStdString(w->Exercise().ConjFile()->ReadString("infinitive", "P00", "")),
            QString("explic--ar"));
        QVERIFY(fConj()->isVisible());
        auto* affirmative = fConj()->findChild<QPushButton*>("btAffirmative");
        QVERIFY(affirmative);
        QVERIFY(affirmative->font().bold());

        auto* title = fConj()->findChild<QLabel*>("stTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Conjugation of the verb \"buscar\"."));
        // The table is still open here, so the reset to the affirmative is now tested on a window
        // already in use.
        fConj()->ConjFormKind = "negative";
        Find<QAction>(*w, "mOptionsDisplayConjSep")->trigger(); // off, Sep2 off too
        dialogs->Answers << "amar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QCOMPARE(fConj()->ConjVerb.Infinitive, std::string("amar"));
        QCOMPARE(fConj()->ConjModel.Infinitive, std::string("amar"));
        QCOMPARE(fConj()->ConjFormKind, std::string("affirmative"));
        QVERIFY(!fConj()->OptSep);
        QVERIFY(!fConj()->OptSep2);
        // The model has changed from "explicar" to "amar", so the table must have taken over the
        // new file and not kept the earlier one.
        QCOMPARE(fConj()->ConjIni, w->Exercise().ConjFile());
        QVERIFY(fConj()->isVisible());
        QCOMPARE(title->text(), QString("Conjugation of the verb \"amar\"."));
        // With both separators off the form has no marks, "yo amo". With them on, a stem and its
        // ending are split, as in "yo est-oy".
        QCOMPARE(fConj()->findChild<QLineEdit*>("edIndPres11")->text(), QString("yo amo"));
    }

    // An open table in negative feminine, asked for another verb: it shows the new verb's
    // affirmative masculine forms at once, without a click into it, and the marked buttons
    // are the ones of the forms shown.
    void anOpenTableShowsTheNewVerbAtOnce() {
        auto w = OpenMain();
        dialogs->Answers << "hablar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(fConj()));
        Click(fConj()->findChild<QPushButton*>("btNegative"));
        Click(fConj()->findChild<QPushButton*>("btFeminine"));
        auto* cell = fConj()->findChild<QLineEdit*>("edIndPres13");
        // Confirms that both clicks took effect: feminine pronoun, negation, and the ending set
        // off by a separator. Without this the later check for "él" could pass on a table that
        // never changed.
        QCOMPARE(cell->text(), QString("ella no habl-a"));

        // Puts the main window in front, so that the last check shows the command bringing the
        // open table forward again.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        dialogs->Answers << "pensar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QCOMPARE(fConj()->findChild<QLabel*>("stTitle")->text(),
                 QString("Conjugation of the verb \"pensar\"."));
        // Masculine and without "no". The changed stem part, "ens" to "iens", stands between
        // separators, and the gerund marks the same place although its stem is regular.
        QCOMPARE(cell->text(), QString::fromUtf8("él p-iens-a"));
        QCOMPARE(fConj()->findChild<QLineEdit*>("edGerund")->text(), QString("p-ens-ando"));
        // Bold type and the checked state must agree on all four buttons. The name is passed along
        // so that a failure tells which button was wrong.
        for (const char* name : {"btAffirmative", "btNegative", "btMasculine", "btFeminine"}) {
            auto* b = fConj()->findChild<QPushButton*>(name);
            const bool chosen = QString(name) == "btAffirmative" || QString(name) == "btMasculine";
            QVERIFY2(b->font().bold() == chosen, name);
            QVERIFY2(b->isChecked() == chosen, name);
        }
        // Activation arrives through the event loop, so the check is repeated until it holds or
        // times out.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(fConj()));
    }

    // Ctrl+T in the table window asks for another verb, as in the main window.
    void theTableAsksForAnotherVerb() {
        auto w = OpenMain();
        dialogs->Answers << "hablar";
        QTest::keyClick(w.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(dialogs->Inputs.size(), 1);
        // The second key press is meant for the table, which therefore has to be the active window
        // first.
        QVERIFY(QTest::qWaitForWindowActive(fConj()));
        dialogs->Answers << "estar";
        QTest::keyClick(fConj(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(dialogs->Inputs.size(), 2);
        QCOMPARE(dialogs->Inputs[1].Prompt, QString("Enter verb to be conjugated"));
        QCOMPARE(fConj()->ConjVerb.Infinitive, std::string("estar"));
        QCOMPARE(fConj()->findChild<QLineEdit*>("edIndPres11")->text(), QString("yo est-oy"));
    }

    void helpCommands() {
        auto w = OpenMain();
        data->Write("conj.txt", "grammar text\n");
        data->Write("help.txt", "help text\n");
        Find<QAction>(*w, "mHelpGrammar")->trigger();
        QVERIFY(dialogs->Messages.isEmpty());
        QVERIFY(fHelp()->isVisible());
        auto* title = fHelp()->findChild<QLabel*>("stTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QString("Spanish grammar: Conjugation of verbs in -ar."));
        // The title label found earlier now shows the other text, so both help commands share one
        // window.
        Find<QAction>(*w, "mHelpHelp")->trigger();
        QCOMPARE(title->text(), QString("\"Quillora\" application help."));

        // A missing file is reported in the error box; the program goes on.
        fHelp()->hide();
        // The same file was displayed a moment ago, so the error also proves that the text is read
        // anew for each command.
        data->Remove("conj.txt");
        Find<QAction>(*w, "mHelpGrammar")->trigger();
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Error);
        QVERIFY(dialogs->Messages[0].Text.contains("conj.txt"));
        // The window was hidden before the command, so this shows that a failed load does not
        // bring it up.
        QVERIFY(!fHelp()->isVisible());
    }

    void about() {
        auto w = OpenMain();
        Find<QAction>(*w, "mHelpAbout")->trigger();
        QCOMPARE(dialogs->Messages.size(), 1);
        const auto& m = dialogs->Messages[0];
        QCOMPARE(m.Caption, QString("About \"Quillora\""));
        QCOMPARE(m.Kind, MessageKind::Information);
        QVERIFY(m.Text.startsWith("Spanish grammar:\r\nConjugation of verbs in -ar.\r\n\r\n"));
        // Takes what follows the last "\r\n"; the 2 skips those two characters. The check above
        // has already made sure that such a line end exists.
        const QString last = m.Text.mid(m.Text.lastIndexOf("\r\n") + 2);
        QVERIFY(last.contains("1.0.1"));
        QVERIFY(!last.isEmpty() && !last.contains('\n'));
    }
};

// Supplies main() with the application object. The .moc include has to follow the class, because a
// Q_OBJECT class declared in a .cpp file needs its generated code compiled in the same file.
QTEST_MAIN(TestMainCommands)
#include "test_main_commands.moc"
