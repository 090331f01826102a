/*
 * Shows how well the learner recalls each verb in each tense, as a coloured grid beside daily
 * counts and a list of weak forms, and starts a practice from either. ShowProgress draws the
 * figures from the main window's exercise and progress keeper, and Fill stores them and builds the
 * widgets. The rows_ list runs parallel to the grid's rows and points into figures_, so new
 * figures must be followed by a refill before a row is looked up. A practice closes this window
 * and is handed to the main window, which asks the questions.
 */
#include "quil_progress.h"

#include "colors.h"
#include "contrast.h"
#include "design.h"
#include "dialogs.h"
#include "progress_keeper.h"
#include "quil_main.h"
#include "quil_review.h"

#include "ui_quil_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTreeWidgetItem>

#include <algorithm>


namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The heading of each column: the mood over the first tense of its group.
QString ColumnHeading(std::size_t c) {
    // The order must be that of quil::GridColumns, because FillHeadings pairs the two by index.
    // Each heading has two lines: a leading line break leaves the mood's line empty under a group
    // already named, and "Imperative" leaves the tense's line empty instead.
    static const char* const headings[quil::GridColumnCount] = {
        "Indicative\npresent", "\nimperfect",          "\npreterite", "\nfuture",
        "\nconditional",       "Subjunctive\npresent", "\nimperfect", "Imperative\n",
        "Participle\ngerund",  "\npast participle"};
    return headings[c];
}

// QColor::name() gives the "#rrggbb" form, which the legend's style attribute takes as it is.
QString ColourName(quil::TColor c) {
    return quil::ui::ToQColor(c).name();
}

// The legend's sample of a colour, in the dark text the cells have.
QString Swatch(quil::TColor c, const QString& text) {
    return QString("<span style=\"background-color:%1; color:#000000\">&nbsp;%2&nbsp;</span>")
        .arg(ColourName(c), text.toHtmlEscaped());
}

} // namespace

// Qt::Window makes this a window of its own although it has a parent. The order of the steps
// matters: setupUi creates the widgets the rest works on, and SetFonts comes before SetUpGrid and
// SetUpWeakest, which work out row and list heights from the font metrics.
TfProgress::TfProgress(QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfProgress>()) {
    ui->setupUi(this);
    quil::ui::ScaleFromDesign(this);
    SetFonts();
    Describe();
    SetUpGrid();
    SetUpWeakest();

    connect(ui->btPractiseWeakest, &QPushButton::clicked, this,
            [this] { quil::ui::Guarded([this] { btPractiseWeakestClick(); }); });
    connect(ui->btExport, &QPushButton::clicked, this,
            [this] { quil::ui::Guarded([this] { btExportClick(); }); });
    connect(ui->btForget, &QPushButton::clicked, this,
            [this] { quil::ui::Guarded([this] { btForgetClick(); }); });
    connect(ui->btClose, &QPushButton::clicked, this, &TfProgress::btCloseClick);
    // A plain QWidget does not close on Escape as a QDialog does, so the key gets its own
    // shortcut.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TfProgress::btCloseClick);

    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(40), quil::ui::Dp(30)));
}

void TfProgress::SetFonts() {
    quil::ui::SetPixelFont(this, 17);
    quil::ui::SetPixelFont(ui->laTitle, 20, true);
    for (QLabel* l : {ui->laGrid, ui->laDays, ui->laWeakest}) {
        quil::ui::SetPixelFont(l, 17, true);
    }
    quil::ui::SetPixelFont(ui->tbGrid, 14);
    quil::ui::SetPixelFont(ui->laLegend, 14);
    quil::ui::SetPixelFont(ui->chDays, 14);
    quil::ui::SetPixelFont(ui->lvWeakest, 14);
}

// What a screen reader reads of the window, and the colours' legend.
void TfProgress::Describe() {
    ui->tbGrid->setAccessibleName("Forms by verb and tense");
    ui->tbGrid->setAccessibleDescription(
        "The chance that you recall the forms of each verb and tense now. Return practises "
        "the forms of a cell.");
    ui->chDays->setAccessibleName("Answers per day, last 30 days");
    // Below the grid on a narrow screen the figures would take its whole width.
    ui->chDays->setMaximumWidth(quil::ui::Dp(640));
    ui->lvWeakest->setAccessibleName("The ten weakest forms");
    // The four samples go in through one call of arg(), which fills all markers in a single pass.
    // With chained calls, a percent sign in a sample already inserted, as in "80%", could be read
    // as part of a marker.
    ui->laLegend->setText(
        QString("Each cell is the chance that you recall its forms now: %1, %2, %3 and more; "
                "%4: not asked yet. Click a cell, or press Return on it, to practise the "
                "forms of that verb and tense.")
            .arg(Swatch(quil::RecallColor(quil::RecallRed), "60% or less"),
                 Swatch(quil::RecallColor(quil::RecallYellow), "80%"),
                 Swatch(quil::RecallColor(quil::RecallGreen), "90%"),
                 Swatch(quil::NeverAskedColor, "grey")));
    ui->laLegend->setTextFormat(Qt::RichText);
    // The visible legend shows its colours only as backgrounds in rich text, so the spoken one
    // names them in words. A change to the thresholds or colours has to be made in both.
    ui->laLegend->setAccessibleName(
        "Each cell is the chance that you recall its forms now: red 60% or less, yellow 80%, "
        "green 90% and more; grey: not asked yet.");
    ui->laStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The status can hold a file path or an error text. As plain text, characters such as "<" in
    // it are shown and not taken for markup.
    ui->laStatus->setTextFormat(Qt::PlainText);
}

void TfProgress::SetUpGrid() {
    QTableWidget* grid = ui->tbGrid;
    // Fixed sections cannot be dragged by the user; the column widths are set by FitGrid alone,
    // which also derives the grid's total width from them.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + quil::ui::Dp(8));
    grid->verticalHeader()->setHighlightSections(false);
    // The filter sees Return before the table does; see eventFilter.
    grid->installEventFilter(this);
    connect(grid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { quil::ui::Guarded([&] { StartCell(row, column); }); });
}

void TfProgress::SetUpWeakest() {
    QTreeWidget* weak = ui->lvWeakest;
    // The middle column, the form's text, takes the spare width, so the last one must not stretch
    // as it would by default.
    weak->header()->setStretchLastSection(false);
    weak->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    weak->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    weak->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Room for the ten forms, no more: the button follows the list.
    weak->setFixedHeight(weak->header()->sizeHint().height() + 2 * weak->frameWidth() +
                         static_cast<int>(quil::WeakestShown) *
                             (weak->fontMetrics().height() + quil::ui::Dp(5)));
}

// Defined here because destroying the Ui::TfProgress object needs its complete type, which
// ui_quil_progress.h supplies.
TfProgress::~TfProgress() = default;

// Reads the history afresh through the keeper, fills the window and brings it to the front. It
// serves a window that is already open too: btForgetClick calls it to show what is left after a
// deletion.
void TfProgress::ShowProgress() {
    quil::ui::TProgressKeeper& keeper = fQuillora()->Progress();
    const quil::ui::TProgressRead& read = keeper.Read();
    const quil::TExercise& ex = fQuillora()->Exercise();
    // Going through UTF-16, the encoding QString itself uses, keeps letters outside ASCII in the
    // path intact.
    const QString file =
        QDir::toNativeSeparators(QString::fromStdU16String(keeper.HistoryPath().u16string()));
    // The first case that holds wins. A problem with reading hides the other messages; "on" is
    // reported whether or not a history was found; and only with the option off does it matter
    // whether there is an older history to show.
    QString status;
    if (!read.Problem.isEmpty()) {
        status = read.Problem;
    } else if (keeper.IsOn()) {
        status = "Quillora remembers every answer in " + file +
                 ". Turn off \"Remember my progress\" in the menu \"Options\" to stop.";
    } else if (read.Found) {
        status = "\"Remember my progress\" is off: this is what Quillora remembered in " + file +
                 ". New answers are not remembered.";
    } else {
        status = "Quillora remembers no answer yet. Turn on \"Remember my progress\" in the "
                 "menu \"Options\", and it keeps every answer from then on, in " +
                 file + ".";
    }
    Fill(quil::ProgressFigures(ex.NVerbs(), ex.Verbs(), read.States, read.Log,
                               quil::ui::ProgressNow(), quil::LocalCalendar()),
         read.States, status, read.Found);
    // A note about an earlier export does not belong to this new showing.
    ui->laSaved->clear();
    ui->laSaved->setToolTip(QString());
    show();
    raise();
    activateWindow();
    ui->tbGrid->setFocus();
}

// Takes its own copies of the figures and the item states, since clicks use them long after the
// call: StartCell needs states_ and the grid's rows, btPractiseWeakestClick needs the weakest
// forms. The found flag says whether there is a history to export.
void TfProgress::Fill(const quil::TProgressFigures& figures, const quil::TItemStates& states,
                      const QString& status, bool found) {
    // Assigning figures_ can invalidate the row pointers in rows_. FillGrid below rebuilds them,
    // so nothing that reads rows_ may come between the two.
    figures_ = figures;
    states_ = states;
    ui->laStatus->setText(status);
    ui->laStatus->setAccessibleName(status);
    FillGrid();

    ui->chDays->SetDays(figures_.PerDay);
    ui->laStreak->setText(Q(quil::DaysInARowText(figures_.DaysInARow)));
    ui->laDueNow->setText(Q(quil::DueNowText(figures_.Due)));
    ui->laDueTomorrow->setText(Q(quil::DueTomorrowText(figures_.Due)));
    ui->laFormsSeen->setText(Q(quil::FormsSeenText(figures_.FormsSeen, figures_.FormsAll)));

    QTreeWidget* weak = ui->lvWeakest;
    weak->clear();
    for (const quil::TWeakForm& w : figures_.Weakest) {
        auto* item = new QTreeWidgetItem(weak);
        item->setText(0, Q(quil::PercentText(w.Recall)));
        item->setText(1, Q(quil::ItemText(w.Item)));
        // A form with no lapses gets an empty cell, not a zero.
        item->setText(2, w.Lapses > 0 ? QString::number(w.Lapses) : QString());
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(1, Q(quil::WeakFormText(w)));
        // Every column carries the whole description, so a screen reader speaks the same full text
        // whichever cell of the row it lands on.
        for (int c = 0; c < 3; ++c) {
            item->setData(c, Qt::AccessibleTextRole, Q(quil::WeakFormText(w)));
        }
    }
    if (weak->topLevelItemCount() > 0) {
        weak->setCurrentItem(weak->topLevelItem(0));
    }
    ui->btPractiseWeakest->setEnabled(!figures_.Weakest.empty());
    ui->btExport->setEnabled(found);
    // Forgetting depends on files being there and not on found, because the settings file can be
    // deleted too, even where no history was read.
    ui->btForget->setEnabled(fQuillora() && !fQuillora()->Progress().FilesToForget().isEmpty());
}

// Rebuilds the whole grid from figures_.Grid, with updates switched off so that the half-built
// states are not painted. The cursor's position is noted first, since clearing the table loses it.
void TfProgress::FillGrid() {
    QTableWidget* grid = ui->tbGrid;
    const int current = grid->currentRow();
    const int currentColumn = grid->currentColumn();
    grid->setUpdatesEnabled(false);
    // Spans belong to the view and not to the items, so they are removed separately. A title's old
    // span could otherwise lie across a verb's row when the groups have changed size.
    grid->clearSpans();
    grid->clear();
    rows_.clear();
    // One title row for each group plus its verbs: groups of 3 and 5 verbs need (1 + 3) + (1 + 5)
    // = 10 rows.
    int rows = 0;
    for (const quil::TGridRows& g : figures_.Grid) {
        rows += 1 + static_cast<int>(g.Rows.size());
    }
    grid->setRowCount(rows);
    grid->setColumnCount(static_cast<int>(quil::GridColumnCount));
    FillHeadings();
    int row = 0;
    for (const quil::TGridRows& g : figures_.Grid) {
        AddGroupRow(row++, g);
        for (const quil::TGridRow& r : g.Rows) {
            AddVerbRow(row++, r);
        }
    }
    // The order counts: Colour needs the items and the finished rows_, FitGrid needs the headings
    // to measure, and Reflow compares against the grid width that FitGrid has just fixed.
    Colour();
    FitGrid();
    Reflow();
    grid->setUpdatesEnabled(true);
    // The cursor returns to the same row number, which need not be the same verb after a change.
    // If that row is now a title or no longer exists, it goes to row 1, just below the first
    // title. A column of -1, meaning no current cell, becomes 0.
    if (current >= 0 && current < rows && rows_[static_cast<std::size_t>(current)]) {
        grid->setCurrentCell(current, std::max(currentColumn, 0));
    } else if (rows > 1) {
        grid->setCurrentCell(1, 0);
    }
}

// The headings are shortened to fit, so the full label of the column goes into the tooltip and the
// screen reader's text.
void TfProgress::FillHeadings() {
    QTableWidget* grid = ui->tbGrid;
    for (std::size_t c = 0; c < quil::GridColumnCount; ++c) {
        auto* h = new QTableWidgetItem(ColumnHeading(c));
        const QString label = Q(quil::ColumnLabel(quil::GridColumns[c]));
        h->setToolTip(label);
        h->setData(Qt::AccessibleTextRole, label);
        grid->setHorizontalHeaderItem(static_cast<int>(c), h);
    }
}

// A group's title across its row; no cell of it takes the cursor.
void TfProgress::AddGroupRow(int row, const quil::TGridRows& g) {
    QTableWidget* grid = ui->tbGrid;
    QFont bold = grid->font();
    bold.setBold(true);
    const QString title = QString("%1 (%2)").arg(Q(g.Title)).arg(g.Rows.size());
    // Each column gets an item without flags, also those the span hides, so that no cell of the
    // row can be selected or reached with the arrows.
    for (int c = 0; c < static_cast<int>(quil::GridColumnCount); ++c) {
        auto* item = new QTableWidgetItem(c == 0 ? title : QString());
        item->setFlags(Qt::NoItemFlags);
        item->setFont(bold);
        grid->setItem(row, c, item);
    }
    grid->setSpan(row, 0, 1, static_cast<int>(quil::GridColumnCount));
    auto* header = new QTableWidgetItem(QString());
    header->setData(Qt::AccessibleTextRole, title);
    grid->setVerticalHeaderItem(row, header);
    // A null entry marks a title and keeps the index in rows_ equal to the grid's row.
    rows_.push_back(nullptr);
}

// Here r must be the element inside figures_.Grid and not a copy, because its address is kept in
// rows_ after the call.
void TfProgress::AddVerbRow(int row, const quil::TGridRow& r) {
    QTableWidget* grid = ui->tbGrid;
    grid->setVerticalHeaderItem(row, new QTableWidgetItem(Q(r.Verb.Infinitive)));
    for (std::size_t c = 0; c < quil::GridColumnCount; ++c) {
        const quil::TCellFigures& cell = r.Cells[c];
        const quil::TGridColumn& column = quil::GridColumns[c];
        auto* item = new QTableWidgetItem(Q(quil::CellText(cell)));
        // Without the editable flag the cell can be selected but not typed into.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(Q(quil::CellTooltip(r.Verb, column, cell)));
        // A cell shown by itself says nothing of its place, so the spoken text puts the verb and
        // column first. A form never asked is described in words in place of the cell's text.
        item->setData(Qt::AccessibleTextRole,
                      Q(quil::CellName(r.Verb, column) + ": " +
                        (cell.Asked > 0 ? quil::CellText(cell) : "not asked yet")));
        item->setData(Qt::AccessibleDescriptionRole, Q(quil::CellSummary(cell)));
        grid->setItem(row, static_cast<int>(c), item);
    }
    rows_.push_back(&r);
}

// Sets backgrounds and text colours without touching the contents, which lets changeEvent call it
// alone. It looks up rows_ for every grid row, so both must have the same length.
void TfProgress::Colour() {
    QTableWidget* grid = ui->tbGrid;
    // The application's palette: the grid itself may not have caught up with a change yet.
    const QPalette pal = QApplication::palette(grid);
    const quil::TColor text = quil::ui::ToTColor(pal.color(QPalette::Text));
    const quil::TColor base = quil::ui::ToTColor(pal.color(QPalette::Base));
    for (int row = 0; row < grid->rowCount(); ++row) {
        const quil::TGridRow* r = rows_[static_cast<std::size_t>(row)];
        if (!r) {
            // Readable as the window's text, though no cell of the title is enabled.
            grid->item(row, 0)->setForeground(pal.color(QPalette::WindowText));
            continue;
        }
        for (std::size_t c = 0; c < quil::GridColumnCount; ++c) {
            // The background depends on the figures alone, while the text colour is chosen for
            // that background from the palette's text and base colours. That is why a palette
            // change calls for a new pass.
            const quil::TColor box = quil::CellColor(r->Cells[c]);
            QTableWidgetItem* item = grid->item(row, static_cast<int>(c));
            item->setBackground(quil::ui::ToQColor(box));
            item->setForeground(quil::ui::ToQColor(quil::ShownTextOnBox(box, text, base)));
        }
    }
}

void TfProgress::FitGrid() {
    QTableWidget* grid = ui->tbGrid;
    const QFontMetrics fm(grid->horizontalHeader()->font());
    const int pad = quil::ui::Dp(16);
    int width = grid->verticalHeader()->sizeHint().width();
    for (std::size_t c = 0; c < quil::GridColumnCount; ++c) {
        // Each column is as wide as the widest line of its heading, but at least as wide as
        // "100%", plus the padding. With a widest line of 90 pixels and a padding of 16, the
        // column gets 106.
        int w = fm.horizontalAdvance("100%");
        for (const QString& line : ColumnHeading(c).split('\n')) {
            w = std::max(w, fm.horizontalAdvance(line));
        }
        grid->setColumnWidth(static_cast<int>(c), w + pad);
        width += w + pad;
    }
    // The grid never scrolls sideways: it is as wide as its columns, and the window's
    // scroll area takes over where the screen is narrower.
    const int frame = 2 * grid->frameWidth();
    // The vertical scroll bar's width is included whether or not the bar is showing, so that it
    // does not cover part of the last column when it appears.
    grid->setFixedWidth(width + frame + grid->verticalScrollBar()->sizeHint().width());
    // At least eight rows stay visible below the headings, however low the window is.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() + frame +
                           8 * grid->verticalHeader()->defaultSectionSize());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Puts the figures beside the grid if both fit at their minimum widths, and below it otherwise.
// With minimums of 700 and 300, a spacing of 20 and margins of 10 and 10, 1040 pixels are needed:
// an area 1050 wide with a 16 pixel scroll bar leaves 1034 and stacks them, while 1056 leaves
// exactly 1040 and sets them side by side.
void TfProgress::Reflow() {
    QScrollArea* area = ui->scrollArea;
    const QMargins margins = ui->layContent->contentsMargins();
    const int sideBySide = ui->layGrid->minimumSize().width() + ui->layMain->spacing() +
                           ui->layFigures->minimumSize().width() + margins.left() + margins.right();
    // The vertical scroll bar's width is kept free either way, so that its coming and
    // going never turns the layout back and forth.
    const int room = area->width() - area->verticalScrollBar()->sizeHint().width();
    const bool wide = room >= sideBySide;
    ui->layMain->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Side by side, the first item keeps its width and the second takes the spare room; stacked,
    // the first takes the spare height.
    ui->layMain->setStretch(0, wide ? 0 : 1);
    ui->layMain->setStretch(1, wide ? 1 : 0);
}

void TfProgress::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Reflow();
}

// Compares the infinitive exactly, case included, and passes over the titles' null entries. The
// result is the first matching row, or -1 if there is none.
int TfProgress::RowOf(const std::string& verb) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i] && rows_[i]->Verb.Infinitive == verb) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Null means "no verb here", for a title as well as for a row outside the grid, such as the -1
// that currentRow() gives without a current cell.
const quil::TGridRow* TfProgress::VerbRow(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)]
                                                            : nullptr;
}

// Both a click and Return end here, with whatever row and column the table reports, so titles and
// positions outside the grid are dropped first.
void TfProgress::StartCell(int row, int column) {
    const quil::TGridRow* r = VerbRow(row);
    if (!r || column < 0 || column >= static_cast<int>(quil::GridColumnCount)) {
        return;
    }
    quil::TExercise& ex = fQuillora()->Exercise();
    std::vector<quil::TAskedQuestion> practice =
        quil::CellPractice(ex.Engine(), ex.DataFolder(), ex.NVerbs(), ex.Verbs(), r->Verb,
                           quil::GridColumns[static_cast<std::size_t>(column)], ex.Settings(),
                           states_, quil::ui::ProgressNow());
    // The questions are made before the window closes: with none to ask, the message appears over
    // this window, which stays open.
    if (practice.empty()) {
        quil::ui::ShowMessage(this, "Spanish grammar", quil::NoFormMessage,
                              quil::ui::MessageKind::Information);
        return;
    }
    // Closing comes first, since closeEvent gives the activation to the main window. StartPractice
    // then clears that window's old exercise and puts the focus on its Question button.
    close();
    fQuillora()->StartPractice(std::move(practice));
}

// Works from the weakest forms of the last Fill, the ones the list shows. If no question comes of
// them, the window simply stays open.
void TfProgress::btPractiseWeakestClick() {
    quil::TExercise& ex = fQuillora()->Exercise();
    std::vector<quil::TAskedQuestion> practice = quil::WeakestPractice(
        ex.Engine(), ex.DataFolder(), ex.NVerbs(), ex.Verbs(), figures_.Weakest, ex.Settings());
    if (practice.empty()) {
        return;
    }
    close();
    fQuillora()->StartPractice(std::move(practice));
}

void TfProgress::btExportClick() {
    // Only the folder of the review's save proposal is used, and the file name is replaced: a
    // proposal of "/docs/a.txt" becomes "/docs/quillora-history.csv".
    const QString proposed =
        QFileInfo(
            ReviewSaveProposal(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                               QDir::homePath(), QDir::currentPath()))
            .dir()
            .filePath("quillora-history.csv");
    const QString path = quil::ui::SaveFileName(this, "Export the history", proposed,
                                                "CSV files (*.csv);;All files (*)");
    // An empty path means that the dialog was cancelled; the note of an earlier export then stays.
    if (path.isEmpty()) {
        return;
    }
    // The old note goes before the attempt, so that a failed export does not leave "Exported to"
    // standing.
    ui->laSaved->clear();
    ui->laSaved->setToolTip(QString());
    QString why;
    const QString shown = QDir::toNativeSeparators(path);
    if (!fQuillora()->Progress().ExportCsv(path, why)) {
        quil::ui::ShowMessage(
            this, "Export the history",
            QString("The history could not be exported to \"%1\": %2").arg(shown, why),
            quil::ui::MessageKind::Error);
        return;
    }
    const QString saved = "Exported to " + shown;
    // Cutting in the middle keeps both the start of the path and the file name in view. The
    // tooltip and the accessible name hold the full text.
    ui->laSaved->setText(
        ui->laSaved->fontMetrics().elidedText(saved, Qt::ElideMiddle, ui->laSaved->width()));
    ui->laSaved->setToolTip(saved);
    ui->laSaved->setAccessibleName(saved);
}

// Builds the question asked before deleting, with one file to a line. An answer count of 1 gives
// "the 1 answer"; other counts, zero included, take the plural. Both markers are filled in one
// pass, so a percent sign in a file name is left as it is.
QString ForgetText(std::int64_t answers, const QStringList& files) {
    const QString what =
        answers == 1 ? QString("the 1 answer") : QString("the %1 answers").arg(answers);
    return QString("This deletes, for good, %1 Quillora remembers, how well you know each "
                   "form, and the settings it keeps for you. These files are deleted:\n\n%2\n\n"
                   "\"Remember my progress\" is then off. This cannot be undone.")
        .arg(what, files.join('\n'));
}

void TfProgress::btForgetClick() {
    quil::ui::TProgressKeeper& keeper = fQuillora()->Progress();
    const QStringList files = keeper.FilesToForget();
    if (files.isEmpty()) {
        quil::ui::ShowMessage(this, "Forget my progress",
                              "There is nothing to forget: Quillora keeps no history of your "
                              "answers and no settings.",
                              quil::ui::MessageKind::Information);
        return;
    }
    // The files named in the question are those the keeper listed just before. Without a
    // confirmation nothing is deleted.
    if (!quil::ui::Confirm(this, "Forget my progress", ForgetText(keeper.AnswersStored(), files),
                           "Forget", "Cancel")) {
        return;
    }
    QString why;
    if (!keeper.Forget(why)) {
        quil::ui::ShowMessage(this, "Forget my progress", "Not everything could be deleted: " + why,
                              quil::ui::MessageKind::Error);
    }
    // Runs after a failure too, since part of the files may be gone: the history is read again,
    // and the status and buttons follow what is left.
    ShowProgress();
}

void TfProgress::btCloseClick() {
    close();
}

// Return on a cell practises it; the arrows are the table's own, and pass over the titles.
bool TfProgress::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ui->tbGrid && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            quil::ui::Guarded(
                [this] { StartCell(ui->tbGrid->currentRow(), ui->tbGrid->currentColumn()); });
            // The key is used up even where StartCell finds no verb, so the table does not act on
            // it as well. Return together with Ctrl or Shift still goes to the table.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TfProgress::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Until the first Fill there are no rows and so nothing to recolour.
    if (e->type() == QEvent::PaletteChange && !rows_.empty()) {
        Colour();
    }
}

// Without a window manager nobody gives the activation back to the main window.
void TfProgress::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    // A main window that is hidden or no longer there is not activated.
    if (fQuillora() && fQuillora()->isVisible()) {
        fQuillora()->activateWindow();
    }
}
