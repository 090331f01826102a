// What an exercise asks: the choices of "New exercise", the marks of the Options menu
// and the questions they make.
#include "gui_fixture.h"
#include "quil_ex.h"
#include "quil_main.h"

#include "conj_file.h"
#include "conjugate.h"
#include "exercise_settings.h"
#include "se_form.h"
#include "table.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Changes what an exercise asks and how a table is shown, then checks the effect on the settings,
// the question texts and the accepted answers. Changes come in by three ways: directly through
// SetSettings or SetFlag, through the boxes of the selection dialog, and through the marks of the
// menu. For the dialog, a callback given to WhileSelectionOpen must be in place before
// mConjExercise is triggered, and the settings are read after the trigger returns. Questions are
// then drawn by clicking btQuestion, often hundreds of times, so that every expected verb or text
// has ample chance to appear. Two of the tests are driven by rows from a function with the same
// name and the ending _data.
class TestMainOptions : public MainWindowTest {
    Q_OBJECT

private slots:
    // Each mood alone, under both display marks, and with the negative and feminine.
    void questionTexts_data() {
        // The values of each row below must follow the order and the types of these columns.
        QTest::addColumn<QString>(
            "moods"); // of "ISMP": indicative, subjunctive, imperative, participle
        QTest::addColumn<QString>("forms");    // of "AN"
        QTest::addColumn<QString>("genders");  // of "MF"
        QTest::addColumn<bool>("marks");       // both display marks checked
        QTest::addColumn<QString>("pattern");  // after the infinitive and ","
        QTest::addColumn<QStringList>("seen"); // each of these in some question

        // The tense names stand in parentheses so that their alternatives stay together when the
        // piece is joined into a longer pattern. Without them the first bar would split the whole
        // pattern in two.
        const QString ind = "(present|imperfect|preterite|future|conditional)";
        const QString pers = "[123](st|nd|rd) pers (sg|pl)";
        // With both marks on, a question reads like "hablar, present, 1st pers sg": neither the
        // mood nor the form is named. The list at the end makes sure that each tense, number and
        // person turns up, which the pattern alone cannot show.
        QTest::newRow("indicative, marks on")
            << "I"
            << "A"
            << "M" << true << " " + ind + ", " + pers
            << QStringList{"present", "imperfect", "preterite", "future", "conditional",
                           "sg",      "pl",        "1st",       "2nd",    "3rd"};
        // With the marks off the same question reads "hablar, indicative present, 1st pers sg
        // (affirmative)". The doubled backslashes make the parentheses literal characters.
        QTest::newRow("indicative, marks off")
            << "I"
            << "A"
            << "M" << false << " indicative " + ind + ", " + pers + " \\(affirmative\\)"
            << QStringList{"present"};
        // The mood stays in the text although the marks are on, since the mark leaves out the word
        // "indicative" and no other mood.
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
        // The singular alternatives leave out the first person, because the imperative has no form
        // for it. The plural allows all three persons.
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
        // Gerund and past participle have no person or number, so the text ends after the form's
        // name.
        QTest::newRow("participle, marks on") << "P"
                                              << "A"
                                              << "M" << true << " (gerund|past participle)"
                                              << QStringList{"gerund", "past participle"};
        QTest::newRow("participle, marks off")
            << "P"
            << "A"
            << "M" << false << " (gerund|past participle) \\(affirmative\\)" << QStringList{};
        // Both marks are on, yet "(negative)" and "fem" appear: the marks hide the usual values
        // and not the unusual ones.
        QTest::newRow("participle, negative feminine")
            << "P"
            << "N"
            << "F" << true << " (gerund|past participle), fem \\(negative\\)" << QStringList{};
        QTest::newRow("indicative, negative feminine")
            << "I"
            << "N"
            << "F" << false << " indicative " + ind + ", " + pers + ", fem \\(negative\\)"
            << QStringList{};
        // Indicative and subjunctive mixed, with the marks on. The subjunctive is named and the
        // indicative is not, so a text without a mood word means the indicative.
        QTest::newRow("defaults") << "IS"
                                  << "A"
                                  << "M" << true
                                  << " (subjunctive (present|imperfect)|" + ind + "), " + pers
                                  << QStringList{"subjunctive", "preterite"};
        // One loose pattern for the full mixture. In " subjunctive present, 1st pers sg, fem
        // (negative)" the mood takes the first word, the letters and spaces take " present", and
        // the optional groups take the rest in turn. The text "(affirmative)" fits no group and
        // would fail, as it should with the marks on.
        QTest::newRow("both forms and genders")
            << "ISMP"
            << "AN"
            << "MF" << true
            << "( subjunctive| indicative)? [a-z ]+(, [^,()]+)?(, fem)?( \\(negative\\))?"
            << QStringList{"(negative)", ", fem", "gerund", "imperative", "subjunctive"};
    }

    // Runs once for each row above, each time with a new window. QFETCH finds a value by the name
    // of its column, so the variable names must equal the column names.
    void questionTexts() {
        QFETCH(QString, moods);
        QFETCH(QString, forms);
        QFETCH(QString, genders);
        QFETCH(bool, marks);
        QFETCH(QString, pattern);
        QFETCH(QStringList, seen);
        auto w = OpenMain();
        // Starts from a copy of the current settings, so that only the eight flags below change
        // and the verb classes and tenses keep their defaults.
        quil::TExerciseSettings chosen = w->Exercise().Settings();
        chosen.ExInd = moods.contains('I');
        chosen.ExSubj = moods.contains('S');
        chosen.ExImp = moods.contains('M');
        chosen.ExPart = moods.contains('P');
        chosen.ExAff = forms.contains('A');
        chosen.ExNeg = forms.contains('N');
        chosen.ExMasc = genders.contains('M');
        chosen.ExFem = genders.contains('F');
        w->Exercise().SetSettings(chosen);
        // Both marks are on in a fresh window, so a single trigger turns each off.
        if (!marks) {
            Find<QAction>(*w, "mOptionsDisplayExNoInd")->trigger();
            Find<QAction>(*w, "mOptionsDisplayExNoAff")->trigger();
        }
        // Three hundred questions give each text in the row's list many chances to come up.
        StartExercise(*w, 300);
        // The anchors make the whole question count, so extra text before or after the expected
        // parts fails. The infinitives are the six verbs the window has loaded.
        const QRegularExpression re("^(amar|buscar|estar|explicar|hablar|pensar)," + pattern + "$");
        QVERIFY(re.isValid());
        QString all;
        for (int i = 0; i < 300; ++i) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            const QString q = Find<QLineEdit>(*w, "edExercise")->text();
            QVERIFY2(re.match(q).hasMatch(), qPrintable(q));
            const QString a = QString::fromStdString(w->Exercise().ExpectedAnswer());
            // An answer of "n/a" would mean a question about a form that does not exist. The
            // character class looks for marker characters left in the answer; the minus sign
            // stands first in it so that it is taken literally and not as a range.
            QVERIFY2(a != "n/a" && !a.contains(QRegularExpression("[-$#*+]")), qPrintable(a));
            // The line break keeps a searched text from being found across the end of one question
            // and the start of the next.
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
        // With the subjunctive off, each question is in the indicative, so whether the word
        // appears depends on the mark alone.
        w->Exercise().SetFlag(&quil::TExerciseSettings::ExSubj, false);
        StartExercise(*w, 20);
        Click(Find<QPushButton>(*w, "btQuestion"));
        QVERIFY(!Find<QLineEdit>(*w, "edExercise")->text().contains("indicative"));
        Find<QAction>(*w, "mOptionsDisplayExNoInd")->trigger();
        QCOMPARE(w->Exercise().ExQuestion(), 1); // no restart
        Click(Find<QPushButton>(*w, "btQuestion"));
        QVERIFY(Find<QLineEdit>(*w, "edExercise")->text().contains(", indicative "));
        // The two marks work separately: turning off the first one must not bring back
        // "(affirmative)".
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
        // The last eight digits are the same in each row: indicative and subjunctive on,
        // imperative and participle off, affirmative on, negative off, masculine on, feminine off.
        // The first three digits choose the verb classes.
        const QString rest = "11001010";
        // With the three classes chosen the result is the single name ar_all and not three names
        // joined by plus signs.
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
        // The digits follow the order regular, irregular, semi-irregular, but the joined name puts
        // semi-irregular before irregular. So "011" gives ar_semirregall+ar_irregall.
        QTest::newRow("semi-irregular and irregular")
            << "011" + rest << "ar_semirregall+ar_irregall"
            << QStringList{"buscar", "estar", "explicar", "pensar"};
    }

    void newExerciseVerbClasses() {
        QFETCH(QString, boxes);
        QFETCH(QString, classes);
        QFETCH(QStringList, verbs);
        auto w = OpenMain();
        // The order of these names is the meaning of the digits: the digit at position i belongs
        // to the name at position i.
        const char* names[] = {"cbRegular", "cbIrregular", "cbSemiIrregular", "cbInd", "cbSubj",
                               "cbImp",     "cbPart",      "cbAff",           "cbNeg", "cbMasc",
                               "cbFem"};
        // The callback uses the local names and digits by reference, so they must live until the
        // dialog has been closed.
        auto open = WhileSelectionOpen([&] {
            for (int i = 0; i < 11; ++i) {
                // Each box is set outright and not clicked, so the result does not depend on the
                // state in which the dialog opens.
                SelectBox(names[i])->setChecked(boxes[i] == '1');
            }
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        QCOMPARE(w->Exercise().Settings().VerbClasses(), classes.toStdString());

        // A longer exercise than the default twenty questions, so that each verb of the chosen
        // classes is asked at least once.
        StartExercise(*w, 200);
        QSet<QString> asked;
        for (int i = 0; i < 200; ++i) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            asked.insert(QString::fromStdString(w->Exercise().CurVerb().Infinitive));
        }
        // Comparing whole sets catches both errors: a verb from a class not chosen, and a chosen
        // verb that is never asked.
        QCOMPARE(asked, QSet<QString>(verbs.begin(), verbs.end()));
    }

    void newExerciseFlags() {
        auto w = OpenMain();
        // The answer is queued before the command is triggered, because the command asks for the
        // number while it runs.
        dialogs->Answers << "12";
        Find<QAction>(*w, "mOptionsQuestions")->trigger();
        // Switches on an option that the dialog has no box for, to show further down that OK
        // leaves it alone.
        Find<QAction>(*w, "mOptionsUseImpPron")->trigger();
        Activate(w.get());
        Click(Find<QPushButton>(*w, "btQuestion"));
        Click(Find<QPushButton>(*w, "btQuestion"));
        // Two questions have been asked, so the zero after the dialog proves a restart.
        QCOMPARE(w->Exercise().ExQuestion(), 2);

        // Imperative, participle, negative and feminine on; indicative, affirmative and
        // masculine off: every flag must come from its own box.
        auto open = WhileSelectionOpen([] {
            // The defaults come first to give a known start. The boxes not named below, the
            // subjunctive and the verb classes, then keep their defaults, which is why ExSubj and
            // ar_all are expected afterwards.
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
        QVERIFY(!w->Exercise().Settings().ExInd && w->Exercise().Settings().ExSubj &&
                w->Exercise().Settings().ExImp && w->Exercise().Settings().ExPart);
        QVERIFY(!w->Exercise().Settings().ExAff && w->Exercise().Settings().ExNeg &&
                !w->Exercise().Settings().ExMasc && w->Exercise().Settings().ExFem);
        QCOMPARE(w->Exercise().Settings().VerbClasses(), std::string("ar_all"));
        QVERIFY(w->Exercise().Settings().UseImpPron); // not the dialog's business
        QCOMPARE(w->Exercise().Settings().NQuestions, 12);
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        // The number of questions set earlier carries over into the new exercise.
        QCOMPARE(w->Exercise().ExTotal(), 12);
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));

        // Cancel after changes keeps the settings but still starts a new exercise.
        Click(Find<QPushButton>(*w, "btQuestion"));
        open = WhileSelectionOpen([] {
            // Changes the boxes before Cancel. Indicative, affirmative and masculine were off in
            // the settings and must still be off, which shows that the boxes are copied on OK
            // alone.
            Click(SelectButton("btAll"));
            Click(SelectButton("btCancel"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        QVERIFY(!w->Exercise().Settings().ExInd && !w->Exercise().Settings().ExAff &&
                !w->Exercise().Settings().ExMasc);
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());

        // Ends with the dialog's defaults accepted, so the unusual choice made above is not the
        // last one.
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
        // The clicks further down rely on this start: a click flips a box, so each tense must be
        // on for a click to turn it off.
        QVERIFY(w->Exercise().Settings().ExTenses == quil::AllTenses);
        QVERIFY(!w->Exercise().Settings().NoVosotros && !w->Exercise().Settings().AcceptSe);
        auto open = WhileSelectionOpen([] {
            SelectBox("cbSubj")->setChecked(false);
            // The preterite is missing from this list on purpose. It stays on and is the one
            // indicative tense left.
            for (const char* name :
                 {"cbIndPresent", "cbIndImperfect", "cbIndFuture", "cbIndConditional"}) {
                Click(SelectBox(name));
            }
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        const quil::TTenseChoice& chosen = w->Exercise().Settings().ExTenses;
        // The subjunctive present is still allowed although the mood itself was turned off: the
        // choice of tenses is kept apart from the choice of moods, so turning a mood on again
        // finds its tenses as they were.
        QVERIFY(!chosen.Allowed(quil::TMood::Indicative, quil::TTense::Present) &&
                chosen.Allowed(quil::TMood::Indicative, quil::TTense::Preterite) &&
                chosen.Allowed(quil::TMood::Subjunctive, quil::TTense::Present));
        Find<QAction>(*w, "mOptionsNoVosotros")->trigger();
        QVERIFY(Find<QAction>(*w, "mOptionsNoVosotros")->isChecked());
        StartExercise(*w, 40);
        for (int i = 0; i < 40; ++i) {
            Click(Find<QPushButton>(*w, "btQuestion"));
            const QString text = Find<QLineEdit>(*w, "edExercise")->text();
            // The text has no mood word because the mark that hides "indicative" is still on, as
            // in "amar, preterite, 3rd pers pl".
            QVERIFY2(QRegularExpression("^[a-zñ]+, preterite, (1st|2nd|3rd) pers (sg|pl)$")
                         .match(text)
                         .hasMatch(),
                     qPrintable(text));
            // Vosotros is the second person plural, which the pattern above would let through, so
            // it is excluded here by its own check.
            QVERIFY2(!text.contains("2nd pers pl"), qPrintable(text));
            // The text could name one tense while the exercise asks another; this compares the
            // question's own data as well.
            QVERIFY(w->Exercise().CurSlot().Tense == quil::TTense::Preterite);
        }
        Find<QAction>(*w, "mOptionsNoVosotros")->trigger();
        QVERIFY(!Find<QAction>(*w, "mOptionsNoVosotros")->isChecked());

        // Goes back to the full choice of tenses by way of the dialog and checks that its defaults
        // equal AllTenses.
        open = WhileSelectionOpen([] {
            Click(SelectButton("btDefaults"));
            Click(SelectButton("btOK"));
        });
        Find<QAction>(*w, "mConjExercise")->trigger();
        QVERIFY(w->Exercise().Settings().ExTenses == quil::AllTenses);
    }

    // Each pass asks two questions. The first wants an imperfect subjunctive and is answered with
    // its -se form, which counts only with the option on. The second wants the present and gets a
    // -se form that must be wrong either way.
    void seFormAcceptedOnlyWithItsOption() {
        auto w = OpenMain();
        // The pass without the option has to come first, since the window starts with it off and
        // the second pass turns it on.
        for (bool accept : {false, true}) {
            if (accept) {
                Find<QAction>(*w, "mOptionsAcceptSe")->trigger();
                QVERIFY(Find<QAction>(*w, "mOptionsAcceptSe")->isChecked());
            }
            // Only the subjunctive, in the imperfect and then in the present.
            quil::TExerciseSettings s = w->Exercise().Settings();
            s.ExInd = false;
            s.ExTenses.Set(quil::TMood::Subjunctive, quil::TTense::Present, false);
            // Both tenses are set explicitly on each pass, because the end of the first pass
            // leaves them the other way round.
            s.ExTenses.Set(quil::TMood::Subjunctive, quil::TTense::Imperfect, true);
            w->Exercise().SetSettings(s);
            StartExercise(*w, 20);
            Click(Find<QPushButton>(*w, "btQuestion"));
            // A reference and not a copy, so the counters and the current question read through it
            // are those of the moment.
            const quil::TExercise& ex = w->Exercise();
            QVERIFY(ex.CurSlot().Tense == quil::TTense::Imperfect);
            const std::string ra = ex.ExpectedAnswer();
            // The expected answer is the -ra form, and the -se form is made from it: hablara gives
            // hablase. An empty result would mean that no such form was made, and the test would
            // then be answering with nothing.
            const std::string se = quil::SeImperfectForm(ra);
            QVERIFY2(!se.empty(), ra.c_str());
            Answer(*w, QString::fromStdString(se));
            QCOMPARE(ex.ExCorrect(), accept ? 1 : 0);
            QCOMPARE(Find<QLineEdit>(*w, "edEvaluation")->text(),
                     accept ? QString("Correct answer!")
                            : "False! Correct answer is: " + QString::fromStdString(ra));
            // Not in another tense, whatever the option: the -se form of the imperfect
            // where the present is asked.
            s.ExTenses.Set(quil::TMood::Subjunctive, quil::TTense::Present, true);
            s.ExTenses.Set(quil::TMood::Subjunctive, quil::TTense::Imperfect, false);
            // The settings change without starting a new exercise, so the next question is the
            // second of the same one and the count of correct answers goes on.
            w->Exercise().SetSettings(s);
            Click(Find<QPushButton>(*w, "btQuestion"));
            // Copies the question's slot, whose person and number are needed below to build the
            // matching imperfect form.
            const quil::TQuestionSlot present = ex.CurSlot();
            QVERIFY(present.Tense == quil::TTense::Present);
            const quil::TVerb model = quil::GetModelVerb(ex.Verbs(), ex.NVerbs(), ex.CurVerb());
            // Builds the imperfect for the same verb, number and person, then removes the markers
            // from the conjugated form. For the present "hable" this gives "hablara", and the
            // answer typed is "hablase": a real form of the verb, but in the wrong tense.
            const std::string imperfect = quil::StripMarkers(
                quil::Conjugate(ex.CurVerb(), model,
                                *quil::FindSlot(quil::TMood::Subjunctive, quil::TTense::Imperfect,
                                                present.Number, present.Person),
                                present.Form, *present.Gender, false, *ex.ConjIni()));
            Answer(*w, QString::fromStdString(quil::SeImperfectForm(imperfect)));
            // The count must stay where the first question left it: 1 with the option and 0
            // without. A 2 or a 1 would mean that the wrong tense was accepted.
            QCOMPARE(ex.ExCorrect(), accept ? 1 : 0);
        }
        // Turns the option off again, so the window closes with the mark it opened with.
        Find<QAction>(*w, "mOptionsAcceptSe")->trigger();
        QVERIFY(!Find<QAction>(*w, "mOptionsAcceptSe")->isChecked());
    }

    // The display options as one value: set, they set the marks, the dependent ones only
    // where the marks they depend on are on; read, they give the marks back.
    void tableOptionsAreTheMarks() {
        auto w = OpenMain();
        QCOMPARE(w->TableOptions().Sep, quil::DefaultTableOptions.Sep);
        QCOMPARE(w->TableOptions().ColorSame, quil::DefaultTableOptions.ColorSame);
        // Asks for both dependent marks while the marks they depend on are off. They must come out
        // unchecked and disabled, so the value set is not always the value read back.
        w->SetTableOptions({false, false, true, false, true});
        QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjSep")->isChecked());
        QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjSep2")->isChecked());
        QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjSep2")->isEnabled());
        QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjColorSame")->isChecked());
        QVERIFY(!Find<QAction>(*w, "mOptionsDisplayConjColorSame")->isEnabled());
        w->SetTableOptions({false, true, false, true, true});
        const quil::TTableOptions o = w->TableOptions();
        // Here Sep and ColorIrreg are on, so ColorSame is taken over as given. Sep2 was given as
        // off and must stay off, though its item can now be chosen.
        QVERIFY(o.Sep && !o.Sep2 && o.ColorIrreg && o.ColorSame);
        QVERIFY(Find<QAction>(*w, "mOptionsDisplayConjSep2")->isEnabled());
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
            // Gives the second item a mark to lose. The colour pair needs this, since its second
            // item starts unchecked and the check after the trigger would otherwise prove nothing.
            p.Second->setChecked(true);
            p.First->trigger();
            QVERIFY(!p.First->isChecked());
            QVERIFY(!p.Second->isChecked());
            QVERIFY(!p.Second->isEnabled());
            p.Second->trigger(); // a disabled item cannot be chosen
            QVERIFY(!p.Second->isChecked());
            p.First->trigger();
            QVERIFY(p.First->isChecked());
            QVERIFY(p.Second->isEnabled());
            // Turning the first item on again makes the second one available but does not bring
            // back its mark.
            QVERIFY(!p.Second->isChecked());
            p.Second->trigger();
            QVERIFY(p.Second->isChecked());
            p.Second->trigger();
            QVERIFY(!p.Second->isChecked());
        }
        for (QAction* a : {Find<QAction>(*w, "mOptionsDisplayExNoInd"),
                           Find<QAction>(*w, "mOptionsDisplayExNoAff")}) {
            // Both items start checked, so the first trigger clears the mark and the second
            // restores it.
            a->trigger();
            QVERIFY(!a->isChecked());
            a->trigger();
            QVERIFY(a->isChecked());
        }
        QAction* pron = Find<QAction>(*w, "mOptionsUseImpPron");
        pron->trigger();
        QVERIFY(pron->isChecked());
        // The mark in the menu and the flag in the settings are two separate values, so each
        // trigger is followed by a check of both.
        QVERIFY(w->Exercise().Settings().UseImpPron);
        pron->trigger();
        QVERIFY(!pron->isChecked());
        QVERIFY(!w->Exercise().Settings().UseImpPron);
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
            // Two clicks bring the item back to its first state. This matters for the items that
            // depend on others: an item left off would disable its partner, and the loop would
            // then skip that one.
            for (int click = 0; click < 2; ++click) {
                // Read anew for each click, because toggling one item can clear the mark of
                // another before its turn comes.
                const bool before = a->isChecked();
                // A new spy for each click starts its count at zero, so 1 means one signal for
                // this click and not a running total.
                QSignalSpy toggled(a, &QAction::toggled);
                a->trigger();
                QCOMPARE(toggled.size(), 1);
                // The first index picks the signal and the second its argument, which is the new
                // state of the mark.
                QCOMPARE(toggled[0][0].toBool(), !before);
                QCOMPARE(a->isChecked(), !before);
            }
        }
        // The seven options, the review at the end, readable colours, the two
        // Spanish-variety marks, speaking after the verdict, slowly, keeping the exercise
        // while looking things up.
        QCOMPARE(checkable, 14);
        QAction* noInd = Find<QAction>(*w, "mOptionsDisplayExNoInd");
        noInd->trigger();
        QCOMPARE(w->Exercise().Settings().NoInd, false);
        noInd->trigger();
        QCOMPARE(w->Exercise().Settings().NoInd, true);

        // The two voices are one choice: one at a time, and choosing the checked one again
        // changes nothing and reports nothing.
        QAction* spain = Find<QAction>(*w, "mOptionsSpeechVoiceSpain");
        QAction* latin = Find<QAction>(*w, "mOptionsSpeechVoiceLatin");
        // The first part guards against two null groups, which would also be equal to each other.
        QVERIFY(spain->actionGroup() && spain->actionGroup() == latin->actionGroup());
        QVERIFY(spain->actionGroup()->isExclusive());
        QSignalSpy spainToggled(spain, &QAction::toggled);
        QSignalSpy latinToggled(latin, &QAction::toggled);
        latin->trigger();
        QCOMPARE(latinToggled.size(), 1);
        // One click changes two marks: Latin goes on and Spain goes off, with one signal each.
        // That Spain reports a change also shows that it was the checked one before.
        QCOMPARE(spainToggled.size(), 1);
        QVERIFY(latin->isChecked() && !spain->isChecked());
        latin->trigger();
        // The counts are still 1 because an exclusive group does not let its checked action be
        // switched off by choosing it again.
        QCOMPARE(latinToggled.size(), 1);
        QCOMPARE(spainToggled.size(), 1);
        QVERIFY(latin->isChecked() && !spain->isChecked());
        // Returns to the voice that was checked when the window opened.
        spain->trigger();
        QVERIFY(spain->isChecked() && !latin->isChecked());
    }
};

QTEST_MAIN(TestMainOptions)
#include "test_main_options.moc"
