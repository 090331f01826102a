// The real speech unit, loaded as the program loads it, on a machine without a sound
// server (the tests point PulseAudio at a socket that does not exist).
#include "gui_fixture.h"
#include "quil_main.h"
#include "speaker.h"

#include <QAction>
#include <QApplication>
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
        QTest::mouseClick(w.ui.btQuestion, Qt::LeftButton);
        w.ui.edAnswer->setText("wrong");
        QTest::mouseClick(w.ui.btAnswer, Qt::LeftButton);
        QVERIFY(!quil::ui::SpeechUnitLoaded());

        emit w.ui.mOptions->aboutToShow();
        QVERIFY(quil::ui::SpeechUnitLoaded());
        const QString why = w.ui.mOptionsSay->toolTip();
        QVERIFY2(why.startsWith("No sound output was found"), qPrintable(why));
        QVERIFY(!w.ui.mOptionsSay->isEnabled());
        QVERIFY(!w.ui.mOptionsSayAfterVerdict->isEnabled());
        // The voices themselves are there.
        QCOMPARE(quil::ui::CurrentSpeaker().Unavailable(quil::speech::Voice::LatinAmerica), why);
        QVERIFY(w.ui.btQuestion->isEnabled());
        quil::ui::CloseSpeechUnit();
    }
};

QTEST_MAIN(TestSpeechUnit)
#include "test_speech_unit.moc"
