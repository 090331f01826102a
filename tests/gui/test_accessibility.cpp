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

QString AccessibleName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<FixtureData> data;

private slots:
    void initTestCase() {
        dialogs = std::make_unique<FakeDialogs>();
        data = std::make_unique<FixtureData>();
        data->WriteStandard();
        fQuillora = new TfQuillora;
        fConj = new TfConj;
        fSelectEx = new TfSelectEx;
        fHelp = new TfHelp;
    }
    void cleanupTestCase() {
        delete fHelp;
        delete fSelectEx;
        delete fConj;
        delete fQuillora;
    }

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
            QVERIFY(!widgets.isEmpty());
            QSet<QString> names;
            int edits = 0;
            for (QWidget* w : widgets) {
                const QString name = AccessibleName(w);
                QVERIFY2(!name.trimmed().isEmpty(), qPrintable(w->objectName()));
                if (qobject_cast<QLineEdit*>(w)) {
                    ++edits;
                    names.insert(name);
                }
            }
            // No two edit boxes of a window sound alike.
            QCOMPARE(names.size(), edits);
        }
        QCOMPARE(fConj->findChildren<QLineEdit*>().size(), 51);
    }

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
        QTest::newRow("no imperative") << "conj"
                                       << "edImperative11"
                                       << "imperative, 1st pers sg";
        QTest::newRow("feminine") << "conj"
                                  << "btFeminine"
                                  << "Feminine";
        QTest::newRow("ok") << "select"
                            << "btOK"
                            << "OK";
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
        QWidget* w = window == "main"   ? static_cast<QWidget*>(fQuillora)
                     : window == "conj" ? static_cast<QWidget*>(fConj)
                     : window == "help" ? static_cast<QWidget*>(fHelp)
                                        : static_cast<QWidget*>(fSelectEx);
        auto* target = w->findChild<QWidget*>(widget);
        QVERIFY2(target, qPrintable(widget));
        QCOMPARE(AccessibleName(target), name);
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
