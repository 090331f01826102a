// The real speech unit, loaded as the program loads it, on a machine without a sound
// server (the tests point PulseAudio at a socket that does not exist).
#include "gui_fixture.h"
#include "quil_main.h"
#include "speaker.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

class TestSpeechUnit : public QObject {
    Q_OBJECT
private slots:
    void loadedOnFirstUseAndDisabledWithoutSound() {
        quil::ui::SetSpeechUnitFile(QUIL_SPEECH_UNIT);
        FixtureData data;
        data.WriteStandard();
        FakeDialogs dialogs;
        TfQuillora w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Start-up and an exercise leave it alone.
        QTest::mouseClick(Find<QPushButton>(w, "btQuestion"), Qt::LeftButton);
        Find<QLineEdit>(w, "edAnswer")->setText("wrong");
        QTest::mouseClick(Find<QPushButton>(w, "btAnswer"), Qt::LeftButton);
        QVERIFY(!quil::ui::SpeechUnitLoaded());

        emit Find<QMenu>(w, "mOptions")->aboutToShow();
        QVERIFY(quil::ui::SpeechUnitLoaded());
        const QString why = Find<QAction>(w, "mOptionsSay")->toolTip();
        QVERIFY2(why.startsWith("No sound output was found"), qPrintable(why));
        QVERIFY(!Find<QAction>(w, "mOptionsSay")->isEnabled());
        QVERIFY(!Find<QAction>(w, "mOptionsSayAfterVerdict")->isEnabled());
        // The voices themselves are there.
        QCOMPARE(quil::ui::CurrentSpeaker().Unavailable(quil::speech::Voice::LatinAmerica), why);
        QVERIFY(Find<QPushButton>(w, "btQuestion")->isEnabled());
        quil::ui::CloseSpeechUnit();
    }
};

QTEST_MAIN(TestSpeechUnit)
#include "test_speech_unit.moc"
