// Texts fit their boxes and windows fit their screen. Run at several QT_SCALE_FACTOR
// values (see CMakeLists.txt): the fonts, the screen and the frames change with them.
#include "design.h"
#include "gui_fixture.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"
#include "quil_review.h"

#include "bar_chart.h"
#include "data_folder.h"
#include "fit_label.h"
#include "grammar.h"
#include "review.h"

#include "question.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QtTest>

#include <filesystem>
#include <cmath>
#include <memory>
#include <vector>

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

class TestFit : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        SetUp();
        qInfo("scale %s, screen %dx%d logical", qgetenv("QT_SCALE_FACTOR").constData(),
              QGuiApplication::primaryScreen()->availableGeometry().width(),
              QGuiApplication::primaryScreen()->availableGeometry().height());
    }
    void cleanupTestCase() { TearDown(); }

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
        TfQuillora quillora;
        TfConj conj;
        TfSelectEx select;
        TfHelp help;
        TfReview review;
        const struct {
            QWidget* Window;
            QSize Designed; // logical pixels
            bool Resizable;
        } windows[] = {
            {&quillora, QSize(quil::ui::Dp(882), quil::ui::Dp(298)), false},
            {&conj, QSize(quil::ui::Dp(1492), quil::ui::Dp(760)), true},
            {&select, QSize(quil::ui::Dp(888), quil::ui::Dp(551)), false},
            {&help, QSize(quil::ui::Dp(1298), quil::ui::Dp(710)), true},
            {&review, QSize(quil::ui::Dp(1300), quil::ui::Dp(760)), true},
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

    // The finding line holds the longest findings, in its own font or one no smaller than
    // TFitLabel::LeastScale of it, and the common ones in its own; the review's texts,
    // buttons and the bars of its charts fit, with every label the charts can show.
    void findingAndReviewTextsFit() {
        TfQuillora quillora;
        auto* line = Find<TFitLabel>(quillora, "laFinding");
        const QFont own = line->font();
        QVERIFY(QFontMetrics(own).height() <= line->height());
        for (const char* finding :
             {// The longest of each kind, among thousands made from the shipped verbs.
              "only the capital letters, the blanks and the accent differ: no accent on a; "
              "recomendará is the ella form of the future",
              "continuar writes an accent on its stem here: ú; continuarían, with the accent, "
              "is the ellos form of the conditional",
              "recomendásemos is right too, but the exercise asks for the -ra form (option "
              "\"Accept the -se imperfect subjunctive\")",
              "only the written marks differ from the -se form nosotras no enseñásemos: ñ and á",
              // Once as wide as the line by its advance, but cut by the painting.
              "ganaseis is right too, but the exercise asks for the -ra form (option "
              "\"Accept the -se imperfect subjunctive\")",
              "only the blanks differ: blanks at the start, a double blank, blanks at the end",
              "jugar changes its stem here: u > ue; verbs in -gar write gu before e",
              "that is the subjunctive imperfect, 3rd pers pl, fem (negative)"}) {
            line->setText(QString::fromUtf8(finding));
            QVERIFY2(!line->Cut(), finding);
        }
        for (const char* finding :
             {"only the accent differs: é; yo hable is the present subjunctive",
              "the question asks for the feminine: nosotras, not nosotros",
              "the drill puts the pronoun first: ustedes no hablen"}) {
            line->setText(QString::fromUtf8(finding));
            QCOMPARE(line->FittedFont().pixelSize(), own.pixelSize());
        }
        // Beyond the least font the text is cut, and the tooltip holds it whole.
        const QString endless = QString("a finding that goes on ").repeated(20);
        line->setText(endless);
        QVERIFY(line->Cut());
        QCOMPARE(line->FittedFont().pixelSize(),
                 static_cast<int>(std::ceil(own.pixelSize() * TFitLabel::LeastScale)));
        // Tooltips show in the active window only: a line of its own, as the window.
        TFitLabel solo;
        solo.setFont(own);
        solo.resize(line->size());
        solo.setText(endless);
        solo.show();
        solo.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&solo));
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), solo.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&solo, &tip);
        QTRY_COMPARE(QToolTip::text(), endless);
        QToolTip::hideText();

        TfReview review;
        for (const char* name :
             {"laScore", "laByTense", "laByKind", "laQuestions", "laDetail", "laSaved"}) {
            auto* l = review.findChild<QLabel*>(name);
            QVERIFY2(l, name);
            QString text = l->text().remove('&');
            if (QString(name) == "laScore") {
                text = "1000 of 1000 correct, 99.99%";
            } else if (QString(name) == "laDetail") {
                text = "1000. only the blanks differ: blanks at the start, a double blank, "
                       "blanks at the end";
            } else if (QString(name) == "laSaved") {
                // A longer path is cut in its middle.
                text = "Saved to /home/a-learner-of-spanish/Documents/quillora-review.csv";
            }
            QVERIFY2(l->fontMetrics().horizontalAdvance(text) <= l->width(), name);
            QVERIFY2(l->fontMetrics().height() <= l->height(), name);
        }
        // The saved path's line lies between the buttons of its row.
        QVERIFY(review.findChild<QLabel*>("laSaved")->geometry().left() >
                review.findChild<QPushButton*>("btPractise")->geometry().right());
        QVERIFY(review.findChild<QLabel*>("laSaved")->geometry().right() <
                review.findChild<QPushButton*>("btSave")->geometry().left());
        for (const char* name : {"btPractise", "btSave", "btClose"}) {
            auto* b = review.findChild<QPushButton*>(name);
            // The text with the style's margins; the style's own least width is no text.
            const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 2 * margin <= b->width(),
                     name);
            QVERIFY2(b->fontMetrics().height() <= b->height(), name);
        }
        // Every kind, "no finding" and "skipped": the most bars one chart can have.
        std::vector<quil::TCount> kinds;
        for (int k = 1; k < quil::FindingKindCount; ++k) {
            kinds.push_back(
                {std::string(quil::FindingKindName(static_cast<quil::TFindingKind>(k))), 99});
        }
        kinds.push_back({"no finding", 1});
        kinds.push_back({"skipped", 100});
        std::vector<quil::TCount> tenses;
        for (const quil::TMood m : quil::AllMoods) {
            if (m == quil::TMood::Infinitive) {
                continue;
            }
            for (int t = 1; t <= quil::TenseCount(m); ++t) {
                tenses.push_back({quil::TenseLabel(m, quil::TenseOf(m, t)), 1000});
            }
        }
        QCOMPARE(static_cast<int>(kinds.size()), TBarChart::MaxBars);
        for (const auto& [name, counts] :
             {std::pair("chByKind", kinds), std::pair("chByTense", tenses)}) {
            auto* chart = review.findChild<TBarChart*>(name);
            chart->SetCounts(counts);
            QVERIFY2(TBarChart::MaxBars * chart->BarHeight() <= chart->height(), name);
            const QFontMetrics cfm(chart->font());
            QVERIFY(cfm.height() <= chart->BarHeight());
            for (int i = 0; i < static_cast<int>(counts.size()); ++i) {
                const QString label =
                    QString::fromStdString(counts[static_cast<std::size_t>(i)].Label);
                QVERIFY2(cfm.horizontalAdvance(label) <= chart->LabelRect(i).width(),
                         qPrintable(label));
                // The number on the bar, or behind it, inside the chart.
                const QRect bar = chart->BarRect(i);
                QVERIFY(chart->rect().contains(bar));
                const int number = cfm.horizontalAdvance(
                    QString::number(counts[static_cast<std::size_t>(i)].Count));
                QVERIFY(number + 12 <= bar.width() || bar.right() + number + 6 <= chart->width());
            }
        }
    }

    // The box for missing data fits the screen, each folder whole on a line of its own. On
    // a screen narrower than 800 logical pixels the box wraps long lines, paths too (at
    // their slashes); the 1600 x 1000 runs check it at each scale.
    void theMissingDataBoxShowsEveryFolderWhole() {
        if (QGuiApplication::primaryScreen()->availableGeometry().width() < 800) {
            QSKIP("needs a screen of at least 800 logical pixels across");
        }
        const std::vector<std::filesystem::path> folders = {
            "/home/learner/Documents/spanish", "/home/learner/.local/share/quillora",
            "/usr/share/quillora"};
        QMessageBox box(QMessageBox::Critical, "Quillora",
                        QString::fromStdString(quil::MissingCatalogueText(folders)),
                        QMessageBox::Ok);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(Available(&box).contains(box.frameGeometry()));
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        QVERIFY(label);
        for (const auto& f : folders) {
            const QString line = QString::fromStdString(f.string());
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(),
                     qPrintable(line));
        }
        QVERIFY(label->text().startsWith("File not found\n"));
    }

    // The table and help windows made smaller keep their layout and scroll; Close stays in
    // view outside the scrolling part.
    void resizedSmallerTheyScroll() {
        TfConj conj;
        TfHelp help;
        for (QWidget* w : {static_cast<QWidget*>(&conj), static_cast<QWidget*>(&help)}) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            auto* area = w->findChild<QScrollArea*>("scrollArea");
            auto* close = w->findChild<QPushButton*>("btClose");
            QVERIFY(area && close);
            const QRect designed = area->widget()->findChild<QWidget*>("stTitle")->geometry();
            w->resize(300, 200);
            QApplication::processEvents();
            QCOMPARE(area->widget()->findChild<QWidget*>("stTitle")->geometry(), designed);
            QVERIFY(area->horizontalScrollBar()->maximum() > 0);
            QVERIFY(area->verticalScrollBar()->maximum() > 0);
            const QRect shown(close->mapTo(w, QPoint(0, 0)), close->size());
            QVERIFY(w->rect().contains(shown));
            QVERIFY(!area->isAncestorOf(close));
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
