// The progress window over a history made in the test: the grid with its colours,
// tooltips and names, the chart and the figures, the keyboard, the exercises it starts,
// Export and Forget through the dialog seam, its fit on the screen and a dark palette.
// Run at several scales (see CMakeLists.txt).
#include "day_chart.h"
#include "design.h"
#include "gui_fixture.h"
#include "progress_keeper.h"
#include "quil_main.h"
#include "quil_progress.h"

#include "colors.h"
#include "contrast.h"
#include "history.h"
#include "progress.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

#include <cstdlib>
#include <ctime>
#include <memory>

using namespace quil;

namespace {

// Drives the real progress window and checks it against a small fixed history. For most tests
// Open() stores the answers in a temporary home and then opens the main window, and ShowProgress()
// brings up the progress window through its menu action. Expectations come from two sources:
// Expected(), which has the core work the figures out again from the same stored file, and numbers
// written by hand from the list in Answers(). Both rely on the clock being pinned to Now and the
// time zone to UTC, which initTestCase() does before the first test. Dialogs are answered from
// queues the test fills beforehand, so a test must queue its answer before it clicks.
constexpr TMillis Hour = 3'600'000;
// Noon leaves room on both sides of the day: Now minus one or two hours is still 10 March in UTC,
// so both of those answers count as today's.
constexpr TMillis Now = 1'773'144'000'000; // 2026-03-10 12:00 UTC

// Builds one answer with fixed expected text. The typed text can be replaced because the export
// test needs an answer that begins with an equals sign.
TAnswerRecord Record(const char* verb, const char* slot, TOutcome outcome, TMillis time,
                     const char* typed = "typed") {
    TAnswerRecord a;
    a.Time = time;
    a.Verb = verb;
    a.Slot = slot;
    a.Expected = "expected";
    a.Typed = typed;
    a.Outcome = outcome;
    return a;
}

// The answers of the fixture's verbs that the tests look for.
std::vector<TAnswerRecord> Answers() {
    // Later numbers follow from this list, so a change here means going through the tests. Six
    // answers cover five forms, since hablar's present is asked twice with the same slot. They
    // fall 5, 3, 2, 1, 0 and 0 days before Now, which makes five days with answers and a gap on
    // day 4. explicar is left out on purpose of the tests that need a verb never asked.
    return {
        Record("estar", "indicative_preterite/P11", TOutcome::LookedUp, Now - 5 * MillisPerDay),
        Record("hablar", "indicative_present/P11", TOutcome::Exact, Now - 3 * MillisPerDay),
        Record("pensar", "imperative/P12/negative", TOutcome::Wrong, Now - 2 * MillisPerDay),
        Record("hablar", "indicative_present/P11", TOutcome::Exact, Now - MillisPerDay),
        Record("amar", "subjunctive_imperfect/P23", TOutcome::Wrong, Now - 2 * Hour, "=1+1"),
        Record("buscar", "gerund/P00", TOutcome::Exact, Now - Hour),
    };
}

// Light text on dark grounds: 0xee on the 0x35 window gives about 10.6:1 and on the 0x1e base
// about 14:1. A contrast failure in the dark test therefore points at a colour chosen by the
// window and not at this palette.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    return p;
}

// Converts both Qt colours to the core's colour type, so the tests measure with the core's own
// contrast formula.
double Contrast(const QColor& a, const QColor& b) {
    return ContrastRatio(ui::ToTColor(a), ui::ToTColor(b));
}

// Looks a child up by object name and type, and gives null while there is no progress window or
// when nothing matches. Callers use the result without a check, so open the window first and keep
// the object names in step with it.
template <typename T> T* InProgress(const char* name) {
    return fProgress() ? fProgress()->findChild<T*>(name) : nullptr;
}

QTableWidget* Grid() {
    return InProgress<QTableWidget>("tbGrid");
}

} // namespace

// Each test runs in its own temporary home, made in init() and dropped in cleanup(). Within a test
// the order is Open(), then ShowProgress(); Expected() needs Open() first because it takes the
// verbs from the main window's exercise.
class TestProgressWindow : public WindowTest {
    Q_OBJECT
    std::unique_ptr<TempHome> home;
    // The application's palette as it was before the tests, kept so that cleanup() can undo a
    // switch to dark.
    QPalette light;

    // A history of Answers() in the test's home, then the main window.
    void Open(bool withHistory = true) {
        if (withHistory) {
            // The history object lives in this block alone, so it is destroyed before the main
            // window opens the same file.
            THistory history(home->HistoryFile().toStdString());
            // Turned on ten days before Now, which is earlier than the oldest answer, five days
            // back.
            QVERIFY(history.TurnOn(Now - 10 * MillisPerDay));
            QVERIFY(history.StoreAll(Answers()));
        }
        main = OpenMain(11);
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    // Goes through the menu action, as a user would, and waits until the window is exposed so that
    // sizes, focus and clicks refer to a window really on the screen.
    void ShowProgress() {
        Find<QAction>(*main, "mConjProgress")->trigger();
        QVERIFY(fProgress() && fProgress()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(fProgress()));
    }
    // What the core makes of the stored history at Now.
    TProgressFigures Expected() {
        // Opens the stored file separately and only for reading, then feeds the core the main
        // window's verbs and the pinned time. The window has to arrive at the same figures by its
        // own route. Call it before starting a practice when the result is needed afterwards,
        // because the exercise it reads is then replaced.
        THistory history(home->HistoryFile().toStdString());
        history.OpenToRead();
        const TExercise& ex = main->Exercise();
        return ProgressFigures(ex.NVerbs(), ex.Verbs(), history.States(), history.Log(), Now,
                               LocalCalendar());
    }

private slots:
    void initTestCase() {
        // The C library takes up a changed TZ on tzset(), so both calls come before any day is
        // worked out. In a zone 13 hours ahead, Now would be 01:00 on the 11th and the answer two
        // hours earlier 23:00 on the 10th, and today's count would drop from 2 to 1.
        qputenv("TZ", "UTC");
        ::tzset();
        light = QApplication::palette();
        // With the real clock the answers would age between runs, and the counts per day, the
        // streak and what is due would drift away from the expected numbers.
        ui::SetProgressClock([] { return Now; });
    }
    void cleanupTestCase() { ui::SetProgressClock(nullptr); }
    void init() {
        SetUp();
        home = std::make_unique<TempHome>();
    }
    // Qt Test calls this after a failed test too, so a dark palette cannot leak into the next one.
    // The home is released last, after TearDown(), so its folder is still there while the windows
    // are taken down.
    void cleanup() {
        QApplication::setPalette(light);
        TearDown();
        home.reset();
    }

    void commandsInTheMenu() {
        Open(false);
        auto* progress = Find<QAction>(*main, "mConjProgress");
        QCOMPARE(progress->text(), QString("Progress ..."));
        QCOMPARE(progress->shortcut(), QKeySequence("Ctrl+P"));
        auto* due = Find<QAction>(*main, "mConjDue");
        QCOMPARE(due->text(), QString("Practise what is due"));
        QCOMPARE(due->shortcut(), QKeySequence("Ctrl+D"));
        const QList<QAction*> conj = Find<QMenu>(*main, "mConj")->actions();
        // The menu order matters as well as the texts: what is due comes somewhere after the
        // review, Progress directly after it, and Exit at the very end.
        QVERIFY(conj.indexOf(due) > conj.indexOf(Find<QAction>(*main, "mConjReview")));
        QCOMPARE(conj.indexOf(progress), conj.indexOf(due) + 1);
        QCOMPARE(conj.last(), Find<QAction>(*main, "mConjExit"));
        // Opens the window by its shortcut instead of ShowProgress(), which proves that the key
        // really reaches the action.
        QTest::keySequence(main.get(), QKeySequence("Ctrl+P"));
        QVERIFY(fProgress() && fProgress()->isVisible());
        QCOMPARE(fProgress()->windowTitle(), QString("Progress"));
        // No history and the option off: an empty grid, and the way to start one.
        QVERIFY(InProgress<QLabel>("laStatus")->text().contains("Remember my progress"));
        QVERIFY(!InProgress<QPushButton>("btExport")->isEnabled());
        QVERIFY(!InProgress<QPushButton>("btPractiseWeakest")->isEnabled());
        QVERIFY(!InProgress<QPushButton>("btForget")->isEnabled());
        // The total is there even without a history, since it counts the forms of the exercise's
        // verbs and not the stored answers.
        QCOMPARE(InProgress<QLabel>("laFormsSeen")->text(), QString("Forms seen: 0 of 324"));
        QVERIFY2(home->Entries().isEmpty(), "reading nothing writes nothing");
    }

    // Each verb a row, by group; each tense a column; each cell as the core works it out.
    void theGridShowsTheCoresFigures() {
        Open();
        ShowProgress();
        const TProgressFigures f = Expected();
        QTableWidget* grid = Grid();
        QCOMPARE(grid->columnCount(), 10);
        // Three group titles and six verbs, two to a group.
        QCOMPARE(grid->rowCount(), 9);
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QString("Indicative\npresent"));
        QCOMPARE(grid->horizontalHeaderItem(9)->data(Qt::AccessibleTextRole).toString(),
                 QString("past participle"));
        // The expected order of rows, with null for a group title. Titles stand at rows 0, 3 and
        // 6, so r / 3 gives the group's index: row 6 is the title of group 2. This holds only
        // while each group has two verbs.
        const char* rows[] = {nullptr,    "amar",  "hablar", nullptr, "buscar",
                              "explicar", nullptr, "estar",  "pensar"};
        std::size_t group = 0, inGroup = 0;
        for (int r = 0; r < 9; ++r) {
            if (!rows[r]) {
                QCOMPARE(fProgress()->VerbRow(r), nullptr);
                QVERIFY(grid->item(r, 0)->text().startsWith(
                    QString::fromStdString(f.Grid[static_cast<std::size_t>(r / 3)].Title)));
                QCOMPARE(grid->columnSpan(r, 0), 10);
                for (int c = 0; c < 10; ++c) {
                    // A title spans the ten columns, yet each cell beneath it must be disabled
                    // too, or the cursor could land on one of them.
                    QVERIFY(!(grid->item(r, c)->flags() & Qt::ItemIsEnabled));
                }
                group = static_cast<std::size_t>(r / 3);
                inGroup = 0;
                continue;
            }
            QCOMPARE(grid->verticalHeaderItem(r)->text(), QString(rows[r]));
            // inGroup starts at 0 after each title and moves on with each verb. At row 5 the group
            // is 1 and inGroup is 1, which is explicar.
            const TGridRow& row = f.Grid[group].Rows[inGroup++];
            QCOMPARE(row.Verb.Infinitive, std::string(rows[r]));
            for (std::size_t c = 0; c < GridColumnCount; ++c) {
                const TCellFigures& cell = row.Cells[c];
                QTableWidgetItem* item = grid->item(r, static_cast<int>(c));
                QCOMPARE(item->text(), QString::fromStdString(CellText(cell)));
                QCOMPARE(item->toolTip(),
                         QString::fromStdString(CellTooltip(row.Verb, GridColumns[c], cell)));
                QCOMPARE(item->background().color(), ui::ToQColor(CellColor(cell)));
                QCOMPARE(item->data(Qt::AccessibleDescriptionRole).toString(),
                         QString::fromStdString(CellSummary(cell)));
                // Checks only the start of the name, because the cell's own text or state follows
                // it, as in "explicar, indicative future: not asked yet".
                QVERIFY(
                    item->data(Qt::AccessibleTextRole)
                        .toString()
                        .startsWith(QString::fromStdString(CellName(row.Verb, GridColumns[c]))));
            }
        }
        // A few cells by hand: hablar's present was answered right yesterday, pensar's
        // negative imperative wrongly two days ago, explicar never.
        QTableWidgetItem* hablar = grid->item(2, 0);
        // Two answers but one form: both were for the same slot, so the forms asked stay at 1 of 6
        // while the answers count 2.
        QVERIFY(hablar->toolTip().contains("Forms asked: 1 of 6"));
        QVERIFY(hablar->toolTip().contains("Answers: 2, right: 2"));
        QCOMPARE(hablar->background().color(), ui::ToQColor(RecallColor(1 - 1e-9)));
        QTableWidgetItem* pensar = grid->item(8, 7);
        QVERIFY(pensar->toolTip().contains("Due now: 1"));
        QVERIFY(pensar->toolTip().contains("Weakest: pensar, imperative, 2nd pers sg (negative)"));
        QCOMPARE(grid->item(5, 3)->background().color(), ui::ToQColor(NeverAskedColor));
        QCOMPARE(grid->item(5, 3)->text(), QString());
        QCOMPARE(grid->item(5, 3)->data(Qt::AccessibleTextRole).toString(),
                 QString("explicar, indicative future: not asked yet"));
        // The answer was looked up, which adds to the answers given but not to the right ones.
        QTableWidgetItem* estar = grid->item(7, 2);
        // Looked up is not right.
        QVERIFY(estar->toolTip().contains("Answers: 1, right: 0"));
    }

    void theChartAndTheFigures() {
        Open();
        ShowProgress();
        const TProgressFigures f = Expected();
        auto* chart = InProgress<TDayChart>("chDays");
        QCOMPARE(chart->Days(), f.PerDay);
        QCOMPARE(chart->Days().size(), 30u);
        // The last of the 30 entries is today, so the index is 29 minus the days ago: yesterday is
        // 28 and the empty fourth day back is 25.
        QCOMPARE(chart->Days()[29], 2);
        QCOMPARE(chart->accessibleName(), QString("Answers per day, last 30 days"));
        QCOMPARE(chart->accessibleDescription(),
                 QString("6 answers on 5 of the last 30 days: today 2, yesterday 1, 2 days ago 1, "
                         "3 days ago 1, 5 days ago 1."));
        // Today's column is the tallest, a day without answers has no bar.
        QVERIFY(chart->BarRect(29).height() > chart->BarRect(28).height());
        QCOMPARE(chart->BarRect(25).height(), 0);
        QVERIFY(chart->BarRect(28).height() > 0);
        // Today, yesterday and the two days before make 4. The empty fourth day ends the run, so
        // the answer five days ago does not count.
        QCOMPARE(InProgress<QLabel>("laStreak")->text(), QString("Days in a row: 4"));
        QCOMPARE(InProgress<QLabel>("laDueNow")->text(), QString::fromStdString(DueNowText(f.Due)));
        QCOMPARE(InProgress<QLabel>("laDueTomorrow")->text(),
                 QString::fromStdString(DueTomorrowText(f.Due)));
        QCOMPARE(InProgress<QLabel>("laFormsSeen")->text(), QString("Forms seen: 5 of 324"));
        auto* weak = InProgress<QTreeWidget>("lvWeakest");
        // The list has room for ten forms but only five were ever asked, and a form never asked is
        // not listed.
        QCOMPARE(weak->topLevelItemCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const TWeakForm& w = f.Weakest[static_cast<std::size_t>(i)];
            QCOMPARE(weak->topLevelItem(i)->text(1), QString::fromStdString(ItemText(w.Item)));
            QCOMPARE(weak->topLevelItem(i)->text(0), QString::fromStdString(PercentText(w.Recall)));
        }
        QVERIFY(InProgress<QPushButton>("btPractiseWeakest")->isEnabled());
        QVERIFY(InProgress<QPushButton>("btExport")->isEnabled());
        // Open() stores a history without switching the option on, so the window shows the old
        // figures and says that remembering is off.
        QVERIFY(InProgress<QLabel>("laStatus")->text().contains("is off"));
    }

    // A screen reader finds every cell with its name and text, and every figure.
    void everyCellAndFigureHasANameAndText() {
        Open();
        ShowProgress();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Grid());
        QVERIFY(iface);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 9);
        QCOMPARE(table->columnCount(), 10);
        QAccessibleInterface* cell = table->cellAt(8, 7);
        QVERIFY(cell);
        QVERIFY(cell->text(QAccessible::Name).startsWith("pensar, imperative: "));
        QVERIFY(cell->text(QAccessible::Description).contains("1 of 10 forms asked"));
        // The verb rows; the titles at 0, 3 and 6 are left out because their cells are disabled.
        for (int r : {1, 2, 4, 5, 7, 8}) {
            for (int c = 0; c < 10; ++c) {
                QAccessibleInterface* each = table->cellAt(r, c);
                QVERIFY(each && !each->text(QAccessible::Name).isEmpty());
                QVERIFY(!each->text(QAccessible::Description).isEmpty());
            }
        }
        QCOMPARE(iface->text(QAccessible::Name), QString("Forms by verb and tense"));
        for (const char* name : {"laStatus", "laStreak", "laDueNow", "laDueTomorrow", "laFormsSeen",
                                 "laLegend", "laDays", "laGrid", "laWeakest"}) {
            QAccessibleInterface* l =
                QAccessible::queryAccessibleInterface(InProgress<QLabel>(name));
            QVERIFY2(l && !l->text(QAccessible::Name).isEmpty(), name);
        }
        QAccessibleInterface* chart =
            QAccessible::queryAccessibleInterface(InProgress<TDayChart>("chDays"));
        QVERIFY(!chart->text(QAccessible::Description).isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(InProgress<QTreeWidget>("lvWeakest"))
                     ->text(QAccessible::Name),
                 QString("The ten weakest forms"));
    }

    // Arrows move from cell to cell over the group titles; Return practises a cell;
    // Tab reaches the list and the buttons; Escape closes.
    void byKeyboardAlone() {
        Open();
        ShowProgress();
        QTableWidget* grid = Grid();
        QCOMPARE(QApplication::focusWidget(), grid);
        // Row 0 is a title, so the cursor starts on the first verb below it.
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 0);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(grid->currentColumn(), 1);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 2);
        // From hablar in row 2, the title in row 3 is passed over and the cursor lands on buscar
        // in row 4.
        QTest::keyClick(grid, Qt::Key_Down); // over "Semi-irregular verbs"
        QCOMPARE(grid->currentRow(), 4);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->currentRow(), 2);
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Up); // the first title: the cursor stays on amar
        QCOMPARE(grid->currentRow(), 1);
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->currentRow(), 8);

        // Tab must leave the grid and not walk through its cells, or a keyboard user would pass
        // sixty cells to reach the list.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), InProgress<QTreeWidget>("lvWeakest"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), InProgress<QPushButton>("btPractiseWeakest"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), InProgress<QPushButton>("btExport"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), InProgress<QPushButton>("btForget"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), InProgress<QPushButton>("btClose"));
        // Alt+F back to the grid.
        QTest::keyClick(fProgress(), Qt::Key_F, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), grid);

        // Return on pensar's imperative: an exercise of its ten forms, the one missed first.
        grid->setCurrentCell(8, 7);
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!fProgress()->isVisible());
        const TExercise& ex = main->Exercise();
        QCOMPARE(ex.ExTotal(), 10);
        QCOMPARE(ex.Practice().size(), 10u);
        QCOMPARE(ex.Practice()[0].Verb.Infinitive, std::string("pensar"));
        QCOMPARE(ItemSlotKey(ex.Practice()[0].Slot), std::string("imperative/P12/negative"));
        for (const TAskedQuestion& q : ex.Practice()) {
            QVERIFY(q.Slot.Mood == TMood::Imperative);
        }
        Find<QPushButton>(*main, "btQuestion")->click();
        QCOMPARE(Find<QLabel>(*main, "laQuestion")->text(), QString("Question 1 / 10"));

        // Escape closes.
        ShowProgress();
        // The grid is looked up again instead of using the earlier pointer, so this step does not
        // depend on the window being the same object as before.
        QTest::keyClick(Grid(), Qt::Key_Escape);
        QVERIFY(!fProgress()->isVisible());
    }

    // A click on a cell practises it, without vosotros when the option leaves it out; a
    // click on a title does nothing.
    void aClickPractisesTheCell() {
        Open();
        // Set before the window opens, so the practice started from the cell has to respect it:
        // hablar's present has six forms, and five remain without the second person plural.
        Find<QAction>(*main, "mOptionsNoVosotros")->setChecked(true);
        ShowProgress();
        QTableWidget* grid = Grid();
        // visualItemRect() answers in viewport coordinates, so the clicks are sent to the viewport
        // and not to the grid itself.
        const QRect title = grid->visualItemRect(grid->item(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, title.center());
        QVERIFY(fProgress()->isVisible());
        const QRect cell = grid->visualItemRect(grid->item(2, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(!fProgress()->isVisible());
        const TExercise& ex = main->Exercise();
        QCOMPARE(ex.ExTotal(), 5);
        for (const TAskedQuestion& q : ex.Practice()) {
            QCOMPARE(q.Verb.Infinitive, std::string("hablar"));
            QVERIFY(q.Slot.Tense == TTense::Present);
            QVERIFY(!(q.Slot.Number == TNumber::Plural && q.Slot.Person == TPerson::Second));
        }
        // The form answered right yesterday is not due: the new ones come first.
        QVERIFY(ItemSlotKey(ex.Practice()[0].Slot) != "indicative_present/P11");
    }

    void practiseTheWeakest() {
        Open();
        ShowProgress();
        // Taken before the click, since the click replaces the exercise from which Expected()
        // reads the verbs.
        const TProgressFigures f = Expected();
        InProgress<QPushButton>("btPractiseWeakest")->click();
        QVERIFY(!fProgress()->isVisible());
        const TExercise& ex = main->Exercise();
        QCOMPARE(ex.Practice().size(), f.Weakest.size());
        for (std::size_t i = 0; i < f.Weakest.size(); ++i) {
            // The extra parentheses are needed: the preprocessor does not treat braces as grouping
            // and would split the key at its comma into two macro arguments. The loop compares
            // position by position, so the order of the practice is checked too.
            QCOMPARE(
                (TItemKey{ex.Practice()[i].Verb.Infinitive, ItemSlotKey(ex.Practice()[i].Slot)}),
                f.Weakest[i].Item);
        }
        // Back from the window, the practice is not thrown away.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(main.get(), &activate);
        QCOMPARE(main->Exercise().Practice().size(), f.Weakest.size());
    }

    // The log as CSV where the file dialog says, guarded against formulas; Cancel writes
    // nothing.
    void exportThroughTheFileDialog() {
        Open();
        ShowProgress();
        // No file name is queued, which stands for Cancel. The proposal is still recorded, so the
        // suggested name can be checked.
        InProgress<QPushButton>("btExport")->click();
        QCOMPARE(dialogs->SaveProposals.size(), 1);
        QVERIFY(dialogs->SaveProposals[0].endsWith("quillora-history.csv"));
        QTemporaryDir out;
        const QString file = out.filePath("answers.csv");
        dialogs->SaveAnswers << file;
        InProgress<QPushButton>("btExport")->click();
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        // The three leading bytes are the UTF-8 byte order mark, by which spreadsheets recognise
        // the encoding.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFtime,exercise,verb,slot,expected,typed,verdict,"
                                 "grade,finding,explanation\r\n"));
        // One line for the header and one for each of the six answers.
        QCOMPARE(bytes.count("\r\n"), 7);
        // The typed "=1+1" gets an apostrophe in front, so a spreadsheet shows it as text instead
        // of working it out.
        QVERIFY(bytes.contains(",amar,subjunctive_imperfect/P23,expected,'=1+1,wrong,1,"));
        QVERIFY(bytes.contains(",estar,indicative_preterite/P11,expected,typed,looked up,1,"));
        QVERIFY(InProgress<QLabel>("laSaved")->toolTip().contains("answers.csv"));
        QVERIFY(dialogs->Messages.isEmpty());
        // A folder that is not there.
        dialogs->SaveAnswers << out.filePath("none/answers.csv");
        InProgress<QPushButton>("btExport")->click();
        QCOMPARE(dialogs->Messages.size(), 1);
        QCOMPARE(dialogs->Messages[0].Kind, ui::MessageKind::Error);
        QVERIFY(dialogs->Messages[0].Text.startsWith("The history could not be exported to"));
    }

    // The box names every file it deletes; No keeps them, Forget deletes them and turns the
    // option off.
    void forgetThroughTheConfirmation() {
        Open();
        QAction* remember = Find<QAction>(*main, "mOptionsRemember");
        remember->setChecked(true);
        // Switching the option on writes the settings file. Without it, the later checks that the
        // file is named and deleted would prove nothing.
        QVERIFY(QFile::exists(home->SettingsFile()));
        // A damaged history kept aside earlier goes too.
        const QString kept = QFileInfo(home->HistoryFile())
                                 .dir()
                                 .filePath("history-damaged-20260301-100000.sqlite3");
        // Opening for writing creates an empty file, and the temporary QFile closes it again at
        // the end of the statement.
        QFile(kept).open(QIODevice::WriteOnly);
        ShowProgress();
        QVERIFY(
            InProgress<QLabel>("laStatus")->text().startsWith("Quillora remembers every answer"));
        // No answer is queued, which stands for Cancel: the question is recorded, and the files
        // and the option must stay as they are.
        InProgress<QPushButton>("btForget")->click();
        QCOMPARE(dialogs->Questions.size(), 1);
        // A reference into the list of questions. The second click may add to that list and move
        // its entries, so q is used only before it.
        const FakeDialogs::Question& q = dialogs->Questions[0];
        QCOMPARE(q.Caption, QString("Forget my progress"));
        QCOMPARE(q.Yes, QString("Forget"));
        QCOMPARE(q.No, QString("Cancel"));
        QVERIFY(q.Text.contains("the 6 answers"));
        for (const QString& f : {home->HistoryFile(), kept, home->SettingsFile()}) {
            QVERIFY2(q.Text.contains(QDir::toNativeSeparators(f)), qPrintable(f));
        }
        QVERIFY(QFile::exists(home->HistoryFile()));
        QVERIFY(remember->isChecked());

        dialogs->ConfirmAnswers << true;
        InProgress<QPushButton>("btForget")->click();
        QVERIFY(!remember->isChecked());
        QVERIFY(!QFile::exists(home->HistoryFile()));
        QVERIFY(!QFile::exists(kept));
        QVERIFY(!QFile::exists(home->SettingsFile()));
        // Hidden files are listed as well, so anything the database might leave beside the history
        // would show up here.
        QCOMPARE(QDir(QFileInfo(home->HistoryFile()).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList());
        QVERIFY(dialogs->Messages.isEmpty());
        // The window shows that nothing is left.
        QCOMPARE(InProgress<QLabel>("laFormsSeen")->text(), QString("Forms seen: 0 of 324"));
        QVERIFY(!InProgress<QPushButton>("btForget")->isEnabled());
    }

    // Wholly on the screen, every text whole; on a screen with room for it, nothing scrolls.
    void fitsTheScreen() {
        Open();
        ShowProgress();
        // Lets pending layout and resize events run, so the sizes measured below are the final
        // ones.
        QApplication::processEvents();
        const QRect available = fProgress()->screen()->availableGeometry();
        // The frame includes the title bar and borders, and the available area leaves out space
        // the desktop reserves, such as a taskbar. The message gives the numbers for the scale at
        // which it failed.
        QVERIFY2(available.contains(fProgress()->frameGeometry()),
                 qPrintable(QString("%1x%2 at %3,%4 in %5x%6")
                                .arg(fProgress()->frameGeometry().width())
                                .arg(fProgress()->frameGeometry().height())
                                .arg(fProgress()->frameGeometry().x())
                                .arg(fProgress()->frameGeometry().y())
                                .arg(available.width())
                                .arg(available.height())));
        auto* area = fProgress()->findChild<QScrollArea*>("scrollArea");
        QVERIFY(area);
        QWidget* content = area->widget();
        // The least size at which the content's layout can still show itself, compared with the
        // visible part of the scroll area.
        const QSize least = content->minimumSizeHint();
        const bool room = least.width() <= area->viewport()->width() &&
                          least.height() <= area->viewport()->height();
        const bool scrolls =
            area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0;
        // Works both ways: scrolling with enough room is a failure, and so is content that is too
        // large but cannot be scrolled to.
        QCOMPARE(scrolls, !room);
        qInfo("window %dx%d, its content at least %dx%d, screen %dx%d", fProgress()->width(),
              fProgress()->height(), least.width(), least.height(), available.width(),
              available.height());
        for (QLabel* l : content->findChildren<QLabel*>()) {
            // Empty labels have nothing to cut off, and laSaved is exempt from the rule that the
            // whole text must be visible.
            if (l->text().isEmpty() || l->objectName() == "laSaved") {
                continue;
            }
            // A wrapped label can be any width but needs the height its lines take at that width;
            // a label on one line needs its full width.
            if (l->wordWrap()) {
                QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->objectName()));
            } else {
                QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
            }
        }
        for (QPushButton* b : content->findChildren<QPushButton*>()) {
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        }
        // Every column shows its heading and "100%" whole; the grid never scrolls sideways.
        QTableWidget* grid = Grid();
        const QFontMetrics fm(grid->horizontalHeader()->font());
        for (int c = 0; c < grid->columnCount(); ++c) {
            // Headings such as "Indicative\npresent" have two lines, so each is measured by
            // itself; measuring the whole text would ask for too much width. The comparison is
            // strict, so a line may not fill the column from edge to edge.
            for (const QString& line : grid->horizontalHeaderItem(c)->text().split('\n')) {
                QVERIFY2(grid->columnWidth(c) > fm.horizontalAdvance(line), qPrintable(line));
            }
            QVERIFY(grid->columnWidth(c) > QFontMetrics(grid->font()).horizontalAdvance("100%"));
        }
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        auto* weak = InProgress<QTreeWidget>("lvWeakest");
        QVERIFY(weak->width() > 0);
        // With room for it, the window is as designed, and nothing scrolls.
        if (available.width() >= ui::Dp(1500) + 40 && available.height() >= ui::Dp(900) + 80) {
            QVERIFY(!scrolls);
        }
    }

    // Dark: the cells keep their colours with a dark text; the titles and figures are in
    // the palette's own text; every text has 4.5:1.
    void readableOnADarkPalette() {
        Open();
        ShowProgress();
        // Switched while the window is already open, so this tests that it follows a change of
        // palette and not merely that it starts dark. The events run next, before anything is
        // measured.
        QApplication::setPalette(DarkPalette());
        QApplication::processEvents();
        QTableWidget* grid = Grid();
        const QPalette pal = grid->palette();
        // Makes sure the dark palette has reached the grid, or the checks below would pass on the
        // light one.
        QCOMPARE(pal.color(QPalette::Base), QColor(0x1e, 0x1e, 0x1e));
        for (int r = 0; r < grid->rowCount(); ++r) {
            if (!fProgress()->VerbRow(r)) {
                QTableWidgetItem* title = grid->item(r, 0);
                QVERIFY(Contrast(title->foreground().color(), pal.color(QPalette::Base)) >=
                        MinContrast);
                continue;
            }
            for (int c = 0; c < grid->columnCount(); ++c) {
                QTableWidgetItem* item = grid->item(r, c);
                const double ratio =
                    Contrast(item->foreground().color(), item->background().color());
                QVERIFY2(ratio >= MinContrast,
                         qPrintable(QString("%1,%2: %3").arg(r).arg(c).arg(ratio)));
                // The cell colours stay light in a dark palette, so their text must be dark. The
                // palette's own near-white text would not do there.
                QVERIFY(item->foreground().color().lightnessF() < 0.5);
            }
        }
        for (QLabel* l : fProgress()->findChildren<QLabel*>()) {
            QVERIFY2(Contrast(l->palette().color(QPalette::WindowText),
                              l->palette().color(QPalette::Window)) >= MinContrast,
                     qPrintable(l->objectName()));
        }
        auto* chart = InProgress<TDayChart>("chDays");
        QVERIFY(Contrast(chart->palette().color(QPalette::WindowText),
                         chart->palette().color(QPalette::Window)) >= MinContrast);
        // Bars against the window: a graphic needs 3:1.
        QVERIFY(Contrast(chart->palette().color(QPalette::Highlight),
                         chart->palette().color(QPalette::Window)) >= 3.0 ||
                Contrast(chart->palette().color(QPalette::Highlight),
                         chart->palette().color(QPalette::WindowText)) >= 3.0);
        // Back to light, the cells follow.
        QApplication::setPalette(light);
        QApplication::processEvents();
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem* item = grid->item(1, c);
            QVERIFY(Contrast(item->foreground().color(), item->background().color()) >=
                    MinContrast);
        }
    }
};

// Supplies main(), which creates the application and runs the private slots. The class with
// Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after it.
QTEST_MAIN(TestProgressWindow)
#include "test_progress_window.moc"
