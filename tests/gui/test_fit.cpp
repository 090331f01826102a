// Texts fit their boxes and windows fit their screen. Run at several QT_SCALE_FACTOR
// values (see CMakeLists.txt): the fonts, the screen and the frames change with them.
#include "design.h"
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"

#include "question.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include <memory>

namespace {

// The width QLineEdit leaves for its text, worked out as its paint event does: the
// style's contents rectangle, less the text margins and two pixels on either side.
int Room(const QLineEdit* ed) {
    QStyleOptionFrame opt;
    opt.initFrom(ed);
    opt.rect = ed->contentsRect();
    opt.lineWidth = ed->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, ed);
    opt.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    const QRect r = ed->style()->subElementRect(QStyle::SE_LineEditContents, &opt, ed);
    return r.width() - ed->textMargins().left() - ed->textMargins().right() - 4;
}

// A text shows whole when its advance and the cursor's pixel fit in the room.
bool Fits(const QLineEdit* ed, const QString& text) {
    const QFontMetricsF fm(ed->font(), ed);
    return std::ceil(fm.horizontalAdvance(text)) + 1 <= Room(ed);
}

QRect Available(QWidget* w) {
    return w->screen()->availableGeometry();
}

} // namespace

class TestFit : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<FixtureData> data;

private slots:
    void initTestCase() {
        dialogs = std::make_unique<FakeDialogs>();
        data = std::make_unique<FixtureData>();
        data->WriteStandard();
        qInfo("scale %s, screen %dx%d logical", qgetenv("QT_SCALE_FACTOR").constData(),
              QGuiApplication::primaryScreen()->availableGeometry().width(),
              QGuiApplication::primaryScreen()->availableGeometry().height());
    }

    // Every rate DisplaySuccess can write and every count up to 99,999.
    void countersShowEveryTextWhole() {
        TfQuillora w;
        QLineEdit* success = Find<QLineEdit>(w, "edSuccess");
        QStringList tooWide;
        for (int hundredths = 0; hundredths <= 10000; ++hundredths) {
            const QString t = SuccessText(hundredths / 100.0);
            if (!Fits(success, t)) {
                tooWide << t;
            }
        }
        // The rates as the exercise makes them, e.g. 1 of 3 and 5 of 7.
        for (int q = 1; q <= 60; ++q) {
            for (int c = 0; c <= q; ++c) {
                const QString t = SuccessText(quil::SuccessRate(q, c));
                if (!Fits(success, t)) {
                    tooWide << t;
                }
            }
        }
        QVERIFY2(tooWide.isEmpty(), qPrintable(tooWide.mid(0, 5).join(' ')));
        for (QLineEdit* ed : {Find<QLineEdit>(w, "edQuestion"), Find<QLineEdit>(w, "edCorrect"),
                              Find<QLineEdit>(w, "edFalse")}) {
            for (int n = 0; n <= 99999; n += (n < 1000 ? 1 : 7)) {
                QVERIFY2(Fits(ed, QString::number(n)), qPrintable(QString::number(n)));
            }
            for (const char* widest : {"99999", "88888", "00000", "44444"}) {
                QVERIFY2(Fits(ed, widest), widest);
            }
        }
        // The boxes keep the designed right edge, height and right alignment, and the
        // captions stay clear of them and of the question field.
        for (QLineEdit* ed : {Find<QLineEdit>(w, "edQuestion"), Find<QLineEdit>(w, "edCorrect"),
                              Find<QLineEdit>(w, "edFalse"), Find<QLineEdit>(w, "edSuccess")}) {
            QCOMPARE(ed->x() + ed->width(), quil::ui::Dp(810) + quil::ui::Dp(65));
            QCOMPARE(ed->height(), quil::ui::Dp(31));
            QCOMPARE(ed->width(), Find<QLineEdit>(w, "edSuccess")->width());
            QVERIFY(ed->alignment() & Qt::AlignRight);
        }
        for (QLabel* l : {Find<QLabel>(w, "Label2"), Find<QLabel>(w, "Label3"),
                          Find<QLabel>(w, "Label4"), Find<QLabel>(w, "Label5")}) {
            QVERIFY(l->x() + l->fontMetrics().horizontalAdvance(l->text()) <
                    Find<QLineEdit>(w, "edQuestion")->x());
            QVERIFY(l->x() > Find<QLineEdit>(w, "edExercise")->x() +
                                 Find<QLineEdit>(w, "edExercise")->width());
        }
    }

    // Each window opens wholly on the screen; one larger than the screen scrolls its
    // designed layout.
    void windowsOpenOnTheScreen() {
        TfQuillora main;
        TfConj conj;
        TfSelectEx select;
        TfHelp help;
        fConj = &conj;
        fSelectEx = &select;
        fHelp = &help;
        const struct {
            QWidget* Window;
            QSize Designed; // logical pixels
            bool Resizable;
        } windows[] = {
            {&main, QSize(quil::ui::Dp(882), quil::ui::Dp(298)), false},
            {&conj, QSize(quil::ui::Dp(1492), quil::ui::Dp(760)), true},
            {&select, QSize(quil::ui::Dp(888), quil::ui::Dp(551)), false},
            {&help, QSize(quil::ui::Dp(1298), quil::ui::Dp(710)), true},
        };
        for (const auto& w : windows) {
            const char* name = w.Window->metaObject()->className();
            w.Window->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.Window));
            QApplication::processEvents();
            const QRect available = Available(w.Window);
            QVERIFY2(available.contains(w.Window->frameGeometry()),
                     qPrintable(QString("%1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(name)
                                    .arg(w.Window->frameGeometry().x())
                                    .arg(w.Window->frameGeometry().y())
                                    .arg(w.Window->frameGeometry().width())
                                    .arg(w.Window->frameGeometry().height())
                                    .arg(available.width())
                                    .arg(available.height())));
            auto* area = w.Window->findChild<QScrollArea*>("scrollArea");
            QVERIFY2(area, name);
            // The layout inside keeps its designed size, whatever the window's.
            QCOMPARE(area->widget()->size().height(), w.Designed.height());
            QVERIFY(area->widget()->width() >= w.Designed.width());
            const bool larger = w.Designed.width() > area->viewport()->width() ||
                                w.Designed.height() > area->viewport()->height();
            const bool scrolls = area->horizontalScrollBar()->maximum() > 0 ||
                                 area->verticalScrollBar()->maximum() > 0;
            QCOMPARE(scrolls, larger);
            w.Window->hide();
        }
    }

    // The table and help windows made smaller keep their layout and scroll.
    void resizedSmallerTheyScroll() {
        TfConj conj;
        TfHelp help;
        fConj = &conj;
        fHelp = &help;
        for (QWidget* w : {static_cast<QWidget*>(&conj), static_cast<QWidget*>(&help)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            auto* area = w->findChild<QScrollArea*>("scrollArea");
            auto* close = w->findChild<QPushButton*>("btClose");
            QVERIFY(area && close);
            const QRect before = close->geometry();
            w->resize(300, 200);
            QApplication::processEvents();
            QCOMPARE(close->geometry(), before);
            QVERIFY(area->horizontalScrollBar()->maximum() > 0);
            QVERIFY(area->verticalScrollBar()->maximum() > 0);
            // Close can be scrolled into view.
            area->ensureWidgetVisible(close);
            const QRect shown(close->mapTo(area->viewport(), QPoint(0, 0)), close->size());
            QVERIFY(area->viewport()->rect().contains(shown));
            w->hide();
        }
    }

    void movedInAsLittleAsNeeded_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("moved");
        const QRect screen(0, 0, 1000, 800);
        QTest::newRow("inside stays") << QRect(100, 100, 300, 200) << QRect(100, 100, 300, 200);
        QTest::newRow("off the right") << QRect(900, 100, 300, 200) << QRect(700, 100, 300, 200);
        QTest::newRow("off the bottom") << QRect(100, 700, 300, 200) << QRect(100, 600, 300, 200);
        QTest::newRow("off the left and top") << QRect(-50, -20, 300, 200) << QRect(0, 0, 300, 200);
        QTest::newRow("wider than the screen")
            << QRect(200, 100, 1200, 200) << QRect(0, 100, 1200, 200);
        QTest::newRow("exactly the screen") << screen << screen;
    }
    void movedInAsLittleAsNeeded() {
        QFETCH(QRect, window);
        QFETCH(QRect, moved);
        QCOMPARE(quil::ui::MovedInside(window, QRect(0, 0, 1000, 800)), moved);
    }
};

QTEST_MAIN(TestFit)
#include "test_fit.moc"
