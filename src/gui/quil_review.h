// The review of the last exercise: its score, its mistakes by tense and by kind, every
// question with the answers and the finding, the CSV save and the practice of the mistakes.
#pragma once

#include "review.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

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

private:
    void FitChartsAndList();

    std::unique_ptr<Ui::TfReview> ui;
    int chartRoom_ = 0; // the designed height of a chart: room for every bar
    std::vector<quil::TAskedQuestion> questions_;
};

extern TfReview* fReview;

// Where the save dialog starts: the documents folder, or home when there is none or it is
// the data folder; the file named after the review.
QString ReviewSaveProposal(const QString& documents, const QString& home,
                           const QString& dataFolder);
