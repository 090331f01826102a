// The learner's progress: the grid of verbs and tenses coloured by how well their forms
// are remembered now, the answers of the last 30 days and the days in a row, the forms
// due and seen, the ten weakest forms, and the export and forgetting of the history. The
// figures are the core's (progress.h); this window only shows them.
#pragma once

#include "progress.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QTableWidgetItem;

namespace Ui {
class TfProgress;
}

class TfProgress : public QWidget {
    Q_OBJECT
public:
    explicit TfProgress(QWidget* parent = nullptr);
    ~TfProgress() override;

    // Reads the history, fills the window and shows it, the grid focused.
    void ShowProgress();
    // Fills the window from figures over these states; `status` is the line under the
    // heading.
    void Fill(const quil::TProgressFigures& figures, const quil::TItemStates& states,
              const QString& status, bool found);

    // The grid's row of a verb and the cell of one of its tenses; -1 for none.
    int RowOf(const std::string& verb) const;
    // The verb of a row of the grid; nullptr for a group's title.
    const quil::TGridRow* VerbRow(int row) const;

    // A cell clicked, or Return on it: an exercise of the verb in that tense.
    void StartCell(int row, int column);
    void btPractiseWeakestClick();
    void btExportClick();
    void btForgetClick();
    void btCloseClick();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void SetFonts();
    void Describe();
    void SetUpGrid();
    void SetUpWeakest();
    void FillGrid();
    void FillHeadings();
    void AddGroupRow(int row, const quil::TGridRows& group);
    void AddVerbRow(int row, const quil::TGridRow& verbRow);
    // The cells' colours and their text colours, read against the palette of the moment.
    void Colour();
    void FitGrid();
    // The figures stand beside the grid where the window has the width for both, else
    // below it, so that a narrow screen scrolls one way only.
    void Reflow();

    std::unique_ptr<Ui::TfProgress> ui;
    quil::TProgressFigures figures_;
    quil::TItemStates states_;
    std::vector<const quil::TGridRow*> rows_; // per row of the grid; nullptr for a title
};

extern TfProgress* fProgress;

// The text of "Forget my progress ..." box: what it deletes, file by file.
QString ForgetText(std::int64_t answers, const QStringList& files);
