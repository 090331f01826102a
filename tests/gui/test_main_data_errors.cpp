// A catalogue or conjugation file missing or unreadable, and settings that admit no
// question: the message says why, and the window stays usable.
#include "gui_fixture.h"
#include "quil_main.h"

#include "question.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <filesystem>
#include <memory>

#include <sys/stat.h>

using quil::ui::MessageKind;

namespace {

// A conjugation file whose 51 values are all "n/a".
QByteArray NoForms() {
    // Three sections hold a single value under P00. The eight sections added by the loop hold six
    // values each, so the total is 3 + 8 * 6 = 51.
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

} // namespace

// The faults are prepared in the data directory before OpenMain(), because the window reads the
// catalogue while opening and reports a failure at once. Tests then press Question and count
// dialogs->Messages, where a load failure is an Error and a question that cannot be made is an
// Information.
class TestMainDataErrors : public MainWindowTest {
    Q_OBJECT

private slots:
    void missingCatalogue() {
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
        QCOMPARE(w->Exercise().NVerbs(), 0);
        // The settings keep their defaults although no verb was loaded: a missing catalogue does
        // not disturb them.
        QCOMPARE(w->Exercise().Settings().NQuestions, 20);
        QCOMPARE(w->Exercise().Settings().VerbClasses(), std::string("ar_all"));
        QVERIFY(w->Exercise().Settings().ExInd && w->Exercise().Settings().ExSubj &&
                w->Exercise().Settings().ExAff && w->Exercise().Settings().ExMasc &&
                !w->Exercise().Settings().ExImp);

        // A second message appears, now as information, and the question counter stays at 0, so
        // the press has not started an exercise.
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(dialogs->Messages.size(), 2);
        QCOMPARE(dialogs->Messages[1].Kind, MessageKind::Information);
        QVERIFY(dialogs->Messages[1].Text.startsWith("No question can be made"));
        QVERIFY(dialogs->Messages[1].Text.contains("empty"));
        QCOMPARE(w->Exercise().ExQuestion(), 0);

        // "amar" passes the ending check and then fails the lookup in an empty list, so it is
        // reported as unknown and no table is opened.
        dialogs->Answers << "amar";
        Find<QAction>(*w, "mConjConj")->trigger();
        QCOMPARE(dialogs->Messages.size(), 3);
        QCOMPARE(dialogs->Messages[2].Caption, QString("Unknown verb"));
    }

    // A catalogue that exists but cannot be read gives the reason, not "File not found".
    void unreadableCatalogue() {
        data->Remove("verbs.txt");
        // A directory of that name exists but cannot be read as a file. Unlike removed permission
        // bits, this also holds when the tests run as root.
        std::filesystem::create_directory(data->Path().toStdString() + "/verbs.txt");
        auto w = OpenMain();
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Text, QString("verbs.txt: Is a directory"));
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Error);
        QCOMPARE(w->Exercise().NVerbs(), 0);
    }

    // A FIFO as the only model file: Question must neither block nor ask an empty
    // answer, and says which file could not be read.
    void questionWithAFifoAsConjugationFile() {
        // Both verbs take their forms from amar.ini, so once that file is unusable no other verb
        // can supply a question.
        data->Write("verbs.txt", "amar           T to love\nhablar         R to speak\n");
        data->Remove("verbs/amar.ini");
        // mkfifo fails if the name is taken, hence the removal before it. Opening a FIFO for
        // reading normally blocks until a writer appears, and there is none here, so the program
        // has to look at the file type before it opens the file.
        QCOMPARE(::mkfifo((data->Path() + "/verbs/amar.ini").toLocal8Bit().constData(), 0644), 0);
        auto w = OpenMain();
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Information);
        // The general text comes first and the list of unreadable files after a blank line, each
        // with its reason.
        QCOMPARE(dialogs->Messages[0].Text,
                 QString(quil::NoFormMessage) +
                     "\n\nConjugation files that could not be read:\n"
                     "verbs/amar.ini: Not a regular file (a named pipe)");
        // The failed press leaves the counter at 0 and the button enabled, so the user can try
        // again.
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
    }

    // Settings that admit no question: a message says why, and the exercise stays usable.
    void impossibleSettings_data() {
        // The setting is a keyword that impossibleSettings() turns into flags or a file, and the
        // last column is a fragment that the message must contain.
        QTest::addColumn<QString>("catalogue"); // "" keeps the standard one, "-" is empty
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("why");
        // Only the irregular class stays chosen, while the catalogue holds one verb of class T and
        // one of class R, so none is left to ask.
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
        // The setting stays empty, so the default settings remain and the lack of verbs alone
        // prevents the question.
        QTest::newRow("empty catalogue") << "-"
                                         << ""
                                         << "empty";
        // Here the settings are left alone: the verb's own file is replaced by one with "n/a"
        // throughout, so a verb is found but none of its forms can be asked.
        QTest::newRow("no form") << "estar          I to be\n"
                                 << "no form"
                                 << "has a form";
    }

    void impossibleSettings() {
        QFETCH(QString, catalogue);
        QFETCH(QString, setting);
        QFETCH(QString, why);
        if (!catalogue.isEmpty()) {
            // "-" is needed for an empty file because an empty string already means that the
            // standard catalogue is kept.
            data->Write("verbs.txt", catalogue == "-" ? QByteArray() : catalogue.toUtf8());
        }
        if (setting == "no form") {
            data->Write("verbs/estar.ini", NoForms());
        }
        auto w = OpenMain();
        // This is a copy; the changes below reach the exercise only through SetSettings().
        quil::TExerciseSettings s = w->Exercise().Settings();
        if (setting == "irregular") {
            // Switches off two of the three classes, which leaves Irregular as the only one.
            s.Regular = s.SemiIrregular = false;
        } else if (setting == "no class") {
            s.Regular = s.Irregular = s.SemiIrregular = false;
        } else if (setting == "no mood") {
            // All four groups have to go; one left on would still count as a mood.
            s.ExInd = s.ExSubj = s.ExImp = s.ExPart = false;
        } else if (setting == "neither form") {
            s.ExAff = s.ExNeg = false;
        } else if (setting == "no gender") {
            s.ExMasc = s.ExFem = false;
        }
        w->Exercise().SetSettings(s);
        Click(Find<QPushButton>(*w, "btQuestion"));
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, MessageKind::Information);
        QVERIFY2(dialogs->Messages[0].Text.startsWith("No question can be made"),
                 qPrintable(dialogs->Messages[0].Text));
        QVERIFY2(dialogs->Messages[0].Text.contains(why), qPrintable(dialogs->Messages[0].Text));
        QCOMPARE(w->Exercise().ExQuestion(), 0);
        // The display must look as it did before the press: no question number, no text, and
        // Answer disabled, since there is nothing to answer.
        QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question"));
        QCOMPARE(Find<QLineEdit>(*w, "edExercise")->text(), QString());
        QVERIFY(Find<QPushButton>(*w, "btQuestion")->isEnabled());
        QVERIFY(!Find<QPushButton>(*w, "btAnswer")->isEnabled());

        // Still usable: with workable settings the next press asks a question.
        if (catalogue.isEmpty()) {
            // Reached only by rows that keep the standard catalogue. The copy still carries the
            // row's change, and these six flags undo any of them: "no gender", for example,
            // cleared ExMasc and ExFem, and ExMasc alone is enough.
            s.Regular = s.Irregular = s.SemiIrregular = true;
            s.ExInd = s.ExMasc = s.ExAff = true;
            w->Exercise().SetSettings(s);
            Click(Find<QPushButton>(*w, "btQuestion"));
            // Still the one message from the refused press, so the second press raised none.
            QCOMPARE(dialogs->Messages.size(), 1);
            QCOMPARE(Find<QLabel>(*w, "laQuestion")->text(), QString("Question 1 / 20"));
        }
    }
};

QTEST_MAIN(TestMainDataErrors)
#include "test_main_data_errors.moc"
