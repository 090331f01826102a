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
#include <QHeaderView>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTreeWidgetItem>

#include <algorithm>

TfReview* fReview = nullptr;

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
    quil::ui::PutInScrollArea(this);
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(40), quil::ui::Dp(40)));
    // The current question's finding in full, however narrow its column.
    connect(ui->lvQuestions, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const QString finding = item ? item->text(ColFinding) : QString();
        ui->laDetail->setText(
            finding.isEmpty() ? QString() : QString("%1. %2").arg(item->text(ColNumber), finding));
    });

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
    Fill(questions);
    QTreeWidget* list = ui->lvQuestions;
    ui->laDetail->clear();
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
    }
    show();
    raise();
    activateWindow();
    list->setFocus();
}

void TfReview::Fill(const std::vector<quil::TAskedQuestion>& questions) {
    questions_ = questions;
    const int current = ui->lvQuestions->indexOfTopLevelItem(ui->lvQuestions->currentItem());
    ui->laScore->setText(Q(quil::ScoreText(questions_)));
    // The window's description is read as it opens, before the list that takes the focus:
    // the score comes first.
    setAccessibleDescription(ui->laScore->text());
    ui->chByTense->SetCounts(quil::MistakesByTense(questions_));
    ui->chByKind->SetCounts(quil::MistakesByKind(questions_));

    QTreeWidget* list = ui->lvQuestions;
    FitChartsAndList();
    list->clear();
    // The verdict's red, made readable on the list's palette of the moment.
    const QColor wrong = quil::ui::ShownColor(quil::clRed, list->palette());
    int n = 0;
    for (const quil::TAskedQuestion& q : questions_) {
        auto* item = new QTreeWidgetItem(list);
        const bool mistake = quil::IsMistake(q);
        item->setText(ColNumber, QString::number(++n));
        item->setText(ColResult, (mistake ? QString::fromUtf8("✗ ") : QString::fromUtf8("✓ ")) +
                                     Q(quil::ResultText(q)));
        // The marks are read as words, not as the names of their signs.
        item->setData(ColResult, Qt::AccessibleTextRole, Q(quil::SpokenResult(q)));
        item->setText(ColQuestion, Q(q.Text));
        item->setText(ColTyped, q.Verdict != quil::TVerdict::Pending ? Q(q.Typed) : QString());
        item->setText(ColExpected, Q(q.Expected));
        item->setText(ColFinding, Q(q.Finding.Text));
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
    for (int c = 0; c < ColCount; ++c) {
        list->resizeColumnToContents(c);
    }
    // The findings matter most: a long question text gives up room first, down to half.
    int total = 0;
    for (int c = 0; c < ColCount; ++c) {
        total += list->columnWidth(c);
    }
    // The viewport is laid out only once shown: its room is worked out from the list.
    const int room =
        list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
    const int excess = total - room;
    if (excess > 0) {
        const int question = list->columnWidth(ColQuestion);
        list->setColumnWidth(ColQuestion, std::max(question / 2, question - excess));
    }
    if (current >= 0 && current < list->topLevelItemCount()) {
        list->setCurrentItem(list->topLevelItem(current));
    }
    const bool anyMistake = std::any_of(questions_.begin(), questions_.end(), quil::IsMistake);
    ui->btPractise->setEnabled(anyMistake);
    ui->btSave->setEnabled(!questions_.empty());
}

// The charts take the height their bars need, at least three; the list takes the rest,
// so that more questions show at once.
void TfReview::FitChartsAndList() {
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
    std::vector<quil::TAskedQuestion> practice = quil::PracticeQuestions(questions_);
    close();
    fQuillora->StartPractice(std::move(practice));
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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        quil::ui::ShowMessage(this, "Save the review",
                              QString("The review could not be saved to \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()),
                              quil::ui::MessageKind::Error);
    }
}

void TfReview::btCloseClick() {
    close();
}

// Without a window manager nobody gives the activation back to the main window.
void TfReview::closeEvent(QCloseEvent* e) {
    QWidget::closeEvent(e);
    if (fQuillora && fQuillora->isVisible()) {
        fQuillora->activateWindow();
    }
}
