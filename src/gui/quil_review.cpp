#include "quil_review.h"

#include "accessible.h"
#include "colors.h"
#include "design.h"
#include "dialogs.h"
#include "quil_main.h"
#include "spoken.h"

#include "ui_quil_review.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSaveFile>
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

enum Column { ColNumber, ColResult, ColQuestion, ColTyped, ColExpected, ColFinding, ColCount };

} // namespace

TfReview::TfReview(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TfReview>()) {
    quil::ui::ReadAsWindow(this);
    ui->setupUi(this);
    quil::ui::ScaleFromDesign(this);
    quil::ui::SetPixelFont(this, 17);
    quil::ui::SetPixelFont(ui->laScore, 20, true);
    quil::ui::SetPixelFont(ui->laByTense, 17, true);
    quil::ui::SetPixelFont(ui->laByKind, 17, true);
    quil::ui::SetPixelFont(ui->laQuestions, 17, true);
    quil::ui::SetPixelFont(ui->chByTense, 14);
    quil::ui::SetPixelFont(ui->chByKind, 14);
    ui->chByTense->setAccessibleName("Mistakes by tense");
    ui->chByKind->setAccessibleName("Mistakes by kind");
    ui->chByTense->SetEmptyText("No mistakes.");
    ui->chByKind->SetEmptyText("No mistakes.");
    ui->lvQuestions->setAccessibleName("Questions");
    ui->lvQuestions->header()->setStretchLastSection(true);
    ui->lvQuestions->setWordWrap(false);
    chartRoom_ = ui->chByTense->height();
    designedSize_ = size();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        designed_.emplace_back(w, w->geometry());
    }
    quil::ui::PutInScrollArea(this);
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(40), quil::ui::Dp(40)));
    connect(ui->lvQuestions, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { ShowDetail(item); });

    connect(ui->btPractise, &QPushButton::clicked, this,
            [this] { quil::ui::Guarded([this] { btPractiseClick(); }); });
    connect(ui->btSave, &QPushButton::clicked, this,
            [this] { quil::ui::Guarded([this] { btSaveClick(); }); });
    connect(ui->btClose, &QPushButton::clicked, this, &TfReview::btCloseClick);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &TfReview::btCloseClick);
}

TfReview::~TfReview() = default;

void TfReview::ShowRecord(const std::vector<quil::TAskedQuestion>& questions) {
    ui->laSaved->clear();
    ui->laSaved->setToolTip(QString());
    Fill(questions);
    QTreeWidget* list = ui->lvQuestions;
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
    }
    // The row may have been current already, and then no signal says so.
    ShowDetail(list->currentItem());
    show();
    raise();
    activateWindow();
    list->setFocus();
}

void TfReview::ShowDetail(const QTreeWidgetItem* item) {
    const QString finding = item ? item->text(ColFinding) : QString();
    ui->laDetail->setText(
        finding.isEmpty() ? QString() : QString("%1. %2").arg(item->text(ColNumber), finding));
}

void TfReview::Fill(const std::vector<quil::TAskedQuestion>& questions) {
    questions_ = questions;
    const int current = ui->lvQuestions->indexOfTopLevelItem(ui->lvQuestions->currentItem());
    ui->laScore->setText(Q(quil::ScoreText(questions_, DecimalPoint())));
    // The window's description is read as it opens, before the list that takes the focus:
    // the score comes first.
    setAccessibleDescription(ui->laScore->text());
    ui->chByTense->SetCounts(quil::MistakesByTense(questions_));
    ui->chByKind->SetCounts(quil::MistakesByKind(questions_));

    QTreeWidget* list = ui->lvQuestions;
    LayOut();
    list->clear();
    // The verdict's red, made readable on the list's palette of the moment.
    const QColor wrong = quil::ui::ShownColor(quil::clRed, list->palette());
    int n = 0;
    for (const quil::TAskedQuestion& q : questions_) {
        auto* item = new QTreeWidgetItem(list);
        const bool mistake = quil::IsMistake(q);
        // A question that waits for its answer is neither right nor wrong yet.
        const QString mark = !quil::IsCounted(q) ? QString::fromUtf8("… ")
                             : mistake           ? QString::fromUtf8("✗ ")
                                                 : QString::fromUtf8("✓ ");
        item->setText(ColNumber, QString::number(++n));
        item->setText(ColResult, mark + Q(quil::ResultText(q)));
        // The marks are read as words, not as the names of their signs.
        item->setData(ColResult, Qt::AccessibleTextRole, Q(quil::SpokenResult(q)));
        item->setText(ColQuestion, Q(q.Text));
        item->setText(ColTyped, Q(q.Typed));
        item->setText(ColExpected, Q(quil::ShownExpected(q)));
        item->setText(ColFinding, Q(q.Finding.Text));
        // A cell cut short can still be read whole.
        for (int c = ColQuestion; c < ColCount; ++c) {
            item->setToolTip(c, item->text(c));
        }
        item->setTextAlignment(ColNumber, Qt::AlignRight | Qt::AlignVCenter);
        if (mistake) {
            for (int c : {ColNumber, ColResult}) {
                item->setForeground(c, wrong);
            }
            QFont bold = item->font(ColResult);
            bold.setBold(true);
            item->setFont(ColResult, bold);
        }
    }
    FitColumns();
    if (current >= 0 && current < list->topLevelItemCount()) {
        list->setCurrentItem(list->topLevelItem(current));
    }
    ShowDetail(list->currentItem());
    const bool anyMistake = std::any_of(questions_.begin(), questions_.end(), quil::IsMistake);
    ui->btPractise->setEnabled(anyMistake);
    ui->btSave->setEnabled(!questions_.empty());
}

void TfReview::FitColumns() {
    QTreeWidget* list = ui->lvQuestions;
    QHeaderView* header = list->header();
    // Measured with the last column as wide as its contents, not stretched to the rest.
    header->setStretchLastSection(false);
    int wanted[ColCount];
    int total = 0;
    for (int c = 0; c < ColCount; ++c) {
        list->resizeColumnToContents(c);
        wanted[c] = list->columnWidth(c);
        total += wanted[c];
    }
    // The viewport is laid out only once shown: its room is worked out from the list, a
    // vertical scroll bar's width kept free.
    const int room =
        list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
    int excess = total - room;
    // The findings matter most: a long question text gives up room first, down to half.
    if (excess > 0) {
        const int question = std::max(wanted[ColQuestion] / 2, wanted[ColQuestion] - excess);
        excess -= wanted[ColQuestion] - question;
        wanted[ColQuestion] = question;
    }
    if (excess > 0) {
        wanted[ColFinding] = std::max(header->sectionSizeHint(ColFinding),
                                      wanted[ColFinding] - excess);
    }
    for (int c = 0; c < ColCount; ++c) {
        list->setColumnWidth(c, wanted[c]);
    }
    // The finding takes the rest: whole when there is room, else cut at the list's edge.
    header->setStretchLastSection(true);
}

void TfReview::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!designed_.empty()) {
        LayOut();
        FitColumns();
    }
}

void TfReview::LayOut() {
    // The content is at least as designed, and takes whatever room the window has beyond.
    auto* area = findChild<QScrollArea*>("scrollArea");
    QWidget* content = area ? area->widget() : nullptr;
    QSize size = designedSize_;
    if (content) {
        // A side cut short scrolls, and the other side then keeps its design too: the
        // window was only given room for the scroll bar there.
        const QSize room = area->maximumViewportSize();
        if (room.width() >= designedSize_.width() && room.height() >= designedSize_.height()) {
            size = room;
        }
        content->setFixedSize(size);
    }
    const int dx = size.width() - designedSize_.width();
    const int dy = size.height() - designedSize_.height();
    for (const auto& [w, r] : designed_) {
        w->setGeometry(r);
    }
    const auto grow = [](QWidget* w, int wider, int taller) {
        w->resize(w->width() + wider, w->height() + taller);
    };
    const auto move = [](QWidget* w, int right, int down) {
        w->move(w->x() + right, w->y() + down);
    };
    // The charts share the width; the list, the detail line and the buttons' row follow
    // the window's edges.
    grow(ui->laScore, dx, 0);
    grow(ui->laByTense, dx / 2, 0);
    grow(ui->chByTense, dx / 2, 0);
    for (QWidget* w : {static_cast<QWidget*>(ui->laByKind), static_cast<QWidget*>(ui->chByKind)}) {
        move(w, dx / 2, 0);
        grow(w, dx - dx / 2, 0);
    }
    grow(ui->laQuestions, dx, 0);
    grow(ui->lvQuestions, dx, 0);
    move(ui->laDetail, 0, dy);
    grow(ui->laDetail, dx, 0);
    move(ui->btPractise, 0, dy);
    move(ui->laSaved, 0, dy);
    grow(ui->laSaved, dx, 0);
    move(ui->btSave, dx, dy);
    move(ui->btClose, dx, dy);

    // The charts take the height their bars need, at least three; the list takes the
    // rest, so that more questions show at once.
    const int bars = static_cast<int>(
        std::max({std::size_t{3}, ui->chByTense->Counts().size(), ui->chByKind->Counts().size()}));
    for (TBarChart* chart : {ui->chByTense, ui->chByKind}) {
        chart->resize(chart->width(), std::min(chart->HeightFor(bars), chartRoom_));
    }
    const int gap = quil::ui::Dp(12);
    ui->laQuestions->move(ui->laQuestions->x(), ui->chByTense->geometry().bottom() + gap);
    const int top = ui->laQuestions->geometry().bottom() + quil::ui::Dp(4);
    ui->lvQuestions->setGeometry(ui->lvQuestions->x(), top, ui->lvQuestions->width(),
                                 ui->laDetail->y() - quil::ui::Dp(6) - top);
}

void TfReview::btPractiseClick() {
    std::vector<quil::TAskedQuestion> practice =
        quil::PracticeQuestions(fQuillora()->Exercise().Engine(), questions_);
    close();
    fQuillora()->StartPractice(std::move(practice));
}

QString ReviewSaveProposal(const QString& documents, const QString& home,
                           const QString& dataFolder) {
    const auto same = [](const QString& a, const QString& b) {
        return QDir(a).canonicalPath() == QDir(b).canonicalPath();
    };
    QString folder = home;
    if (!documents.isEmpty() && QDir(documents).exists() && !same(documents, dataFolder)) {
        folder = documents;
    }
    return QDir(folder).filePath("quillora-review.csv");
}

void TfReview::btSaveClick() {
    const QString proposed =
        ReviewSaveProposal(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                           QDir::homePath(), QDir::currentPath());
    const QString path = quil::ui::SaveFileName(this, "Save the review", proposed,
                                                "CSV files (*.csv);;All files (*)");
    if (path.isEmpty()) {
        return;
    }
    QSaveFile file(path);
    // The byte-order mark lets spreadsheets read the accents as UTF-8.
    const QByteArray bytes =
        "\xEF\xBB\xBF" + QByteArray::fromStdString(quil::ReviewCsv(questions_));
    const QString shown = QDir::toNativeSeparators(path);
    ui->laSaved->clear();
    ui->laSaved->setToolTip(QString());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        quil::ui::ShowMessage(this, "Save the review",
                              QString("The review could not be saved to \"%1\": %2")
                                  .arg(shown, file.errorString()),
                              quil::ui::MessageKind::Error);
        return;
    }
    // Where it went, whole in the tooltip when a long path is cut in the middle.
    const QString saved = "Saved to " + shown;
    ui->laSaved->setText(
        ui->laSaved->fontMetrics().elidedText(saved, Qt::ElideMiddle, ui->laSaved->width()));
    ui->laSaved->setToolTip(saved);
}

void TfReview::btCloseClick() {
    close();
}

// Without a window manager nobody gives the activation back to the main window.
void TfReview::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (fQuillora() && fQuillora()->isVisible()) {
        fQuillora()->activateWindow();
    }
}
