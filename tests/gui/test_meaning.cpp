// What the verb means, as the learner sees it on the shipped catalogue: the question
// box's tooltip and the line under the table window's title.
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"

#include "question.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

// The meanings of verbs.txt, read here on their own: characters 1-15 the infinitive,
// 16 the class letter, the rest the meaning.
QHash<QString, QString> ShippedMeanings() {
    QHash<QString, QString> meanings;
    QFile f(QDir(QUIL_DATA_DIR).filePath("verbs.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        return meanings;
    }
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        meanings.insert(line.left(15).trimmed(), line.mid(16).trimmed());
    }
    return meanings;
}

QLabel* Meaning() {
    return quil::ui::NeedConj()->findChild<QLabel*>("laMeaning");
}

} // namespace

// Over the shipped data, not the standard one.
class TestMeaning : public WindowTest {
    Q_OBJECT
    QString previous;

    // The table of `verb` as the learner opens it from the menu.
    void OpenTable(const QString& verb) {
        dialogs->Answers << verb;
        Find<QAction>(*main, "mConjConj")->trigger();
        fConj()->FormActivate();
    }

private slots:
    void initTestCase() {
        previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QUIL_DATA_DIR));
    }
    void cleanupTestCase() { QDir::setCurrent(previous); }
    void init() {
        dialogs = std::make_unique<FakeDialogs>();
        main = OpenMain(11); // with a fresh table for each test
    }
    void cleanup() { TearDown(); }

    void theQuestionBoxTellsWhatTheAskedVerbMeans() {
        const QHash<QString, QString> meanings = ShippedMeanings();
        QCOMPARE(meanings.size(), 101);
        QLineEdit* question = Find<QLineEdit>(*main, "edExercise");
        main->Exercise().SetNQuestions(60);
        Activate(main.get());
        QCOMPARE(question->toolTip(), QString()); // nothing asked yet
        QSet<QString> seen;
        for (int k = 0; k < 60; ++k) {
            QTest::mouseClick(Find<QPushButton>(*main, "btQuestion"), Qt::LeftButton);
            const QString verb = question->text().section(',', 0, 0);
            QVERIFY2(meanings.contains(verb), qPrintable(question->text()));
            QCOMPARE(question->toolTip(), verb + ": " + meanings[verb]);
            seen.insert(verb);
        }
        QVERIFY(seen.size() > 20);

        // A table looked up in between does not change what the question box says.
        const QString shown = question->toolTip();
        OpenTable("sentar");
        QCOMPARE(question->toolTip(), shown);

        // A new exercise starts with an empty question box and no meaning.
        Activate(main.get());
        QCOMPARE(question->text(), QString());
        QCOMPARE(question->toolTip(), QString());
    }

    void theTableShowsTheMeaningUnderItsTitle_data() {
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("meaning");
        QTest::newRow("acostar") << "acostar"
                                 << "acostar: to put to bed; acostarse: to go to bed";
        QTest::newRow("sentar") << "sentar"
                                << "sentar: to seat, to sit (somebody) down; sentarse: to sit "
                                   "down; sentar bien: to suit";
        QTest::newRow("estar") << "estar"
                               << "estar: to be (place, state: where or how something is)";
        QTest::newRow("soñar") << "soñar"
                               << "soñar: to dream";
        QTest::newRow("buscar") << "buscar"
                                << "buscar: to look for";
    }
    void theTableShowsTheMeaningUnderItsTitle() {
        QFETCH(QString, verb);
        QFETCH(QString, meaning);
        QVERIFY(Meaning());
        QCOMPARE(Meaning()->text(), QString()); // before the first table
        OpenTable(verb);
        QCOMPARE(fConj()->findChild<QLabel*>("stTitle")->text(),
                 "Conjugation of the verb \"" + verb + "\".");
        QCOMPARE(Meaning()->text(), meaning);
        // The choice buttons refill the table; the meaning stays.
        QTest::mouseClick(fConj()->findChild<QPushButton*>("btNegative"), Qt::LeftButton);
        QCOMPARE(Meaning()->text(), meaning);
        OpenTable("amar");
        QCOMPARE(Meaning()->text(), QString("amar: to love"));
    }

    // Under the title, above the first row, over no other control, and every shipped
    // meaning whole on one line.
    void everyMeaningFitsItsLine() {
        QLabel* label = Meaning();
        QVERIFY(label);
        QLabel* title = fConj()->findChild<QLabel*>("stTitle");
        QCOMPARE(label->x(), title->x());
        QCOMPARE(label->width(), title->width());
        QVERIFY(label->y() > title->geometry().bottom());
        for (QWidget* other : fConj()->findChildren<QWidget*>()) {
            if (other != label && other->parentWidget() == label->parentWidget()) {
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(other->objectName()));
            }
        }
        QVERIFY(!label->wordWrap());
        const QHash<QString, QString> meanings = ShippedMeanings();
        for (auto it = meanings.begin(); it != meanings.end(); ++it) {
            OpenTable(it.key());
            const QFontMetrics fm(label->font());
            const QRect room = label->contentsRect();
            QVERIFY2(fm.horizontalAdvance(label->text()) <= room.width(),
                     qPrintable(label->text()));
            QVERIFY2(fm.height() <= room.height(), qPrintable(label->text()));
            QVERIFY(label->text().startsWith(it.key() + ": "));
        }
    }
};

QTEST_MAIN(TestMeaning)
#include "test_meaning.moc"
