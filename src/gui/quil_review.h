// The review of the last exercise: its score, its mistakes by tense and by kind, every
// question with the answers and the finding, the CSV save and the practice of the mistakes.
#pragma once

#include "review.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class QTreeWidgetItem;

namespace Ui {
class TfReview;
}

class TfReview : public QWidget {
    Q_OBJECT
public:
    explicit TfReview(QWidget* parent = nullptr);
    ~TfReview() override;

    // Fills the window from the record and shows it, the list focused.
    void ShowRecord(const std::vector<quil::TAskedQuestion>& questions);
    // Fills it again, as an open review follows the exercise, keeping the current row.
    void Fill(const std::vector<quil::TAskedQuestion>& questions);

    void btPractiseClick();
    void btSaveClick();
    void btCloseClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Places every widget from its designed place, the window's room beyond the design
    // going to the list; the charts take the height their bars need.
    void LayOut();
    // The columns take their contents' widths; when the list is too narrow for all, the
    // question gives up room first, down to half, then the finding is cut.
    void FitColumns();
    // The line under the list: the current question's finding in full.
    void ShowDetail(const QTreeWidgetItem* item);

    std::unique_ptr<Ui::TfReview> ui;
    int chartRoom_ = 0; // the designed height of a chart: room for every bar
    QSize designedSize_;
    std::vector<std::pair<QWidget*, QRect>> designed_; // each child's designed geometry
    std::vector<quil::TAskedQuestion> questions_;
};


// Where the save dialog starts: the documents folder, or home when there is none or it is
// the data folder; the file named after the review.
QString ReviewSaveProposal(const QString& documents, const QString& home,
                           const QString& dataFolder);
