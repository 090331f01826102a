// Designed pixels (120 per inch) become Qt's logical pixels (96 per inch).
#include "design.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// Checks the conversion from designed to logical pixels at three levels: the bare number function,
// a whole widget tree and a label's font. All three rest on the same factor, 96 / 120 = 0.8. The
// slots share no state, as each builds the widgets it needs.
class TestDesign : public QObject {
    Q_OBJECT
private slots:
    void designPixelsToLogical() {
        QCOMPARE(quil::ui::Dp(120), 96);
        QCOMPARE(quil::ui::Dp(882), 706); // 705.6 rounds up
        QCOMPARE(quil::ui::Dp(17), 14);   // 13.6
        QCOMPARE(quil::ui::Dp(10), 8);
        QCOMPARE(quil::ui::Dp(0), 0);
    }

    // The scaling reaches children at any depth, yet each rectangle shrinks once: deep's x of 20,
    // relative to inner, becomes 16.
    void placedChildrenAndTheWindowScaleLaidOutOnesDoNot() {
        QWidget window;
        window.resize(1000, 500);
        auto* placed = new QLabel("placed", &window);
        placed->setGeometry(100, 50, 200, 30);
        auto* inner = new QWidget(&window);
        inner->setGeometry(10, 100, 600, 300);
        auto* deep = new QLabel("deep", inner);
        deep->setGeometry(20, 20, 100, 40);
        auto* framed = new QWidget(&window);
        auto* layout = new QVBoxLayout(framed);
        auto* managed = new QLabel("managed");
        layout->addWidget(managed);
        // Read just before scaling, so the check holds whatever geometry the layout has given the
        // label by then.
        const QRect managedBefore = managed->geometry();

        quil::ui::ScaleFromDesign(&window);

        QCOMPARE(window.size(), QSize(800, 400));
        QCOMPARE(placed->geometry(), QRect(80, 40, 160, 24));
        QCOMPARE(inner->geometry(), QRect(8, 80, 480, 240));
        QCOMPARE(deep->geometry(), QRect(16, 16, 80, 32));
        QCOMPARE(managed->geometry(), managedBefore);
    }

    void fontHeightsInDesignPixels() {
        QLabel l("x");
        // The height goes through the same factor: 20 becomes 16.
        quil::ui::SetPixelFont(&l, 20, true);
        QCOMPARE(l.font().pixelSize(), 16);
        QVERIFY(l.font().bold());
        quil::ui::SetPixelFont(&l, 15);
        QCOMPARE(l.font().pixelSize(), 12);
        QVERIFY(l.font().bold()); // the two-argument form keeps the style
    }
};

QTEST_MAIN(TestDesign)
#include "test_design.moc"
