// "Remember my progress": while the option is on, the history stores every answer of the
// main window's exercise, and the settings file keeps the learner's options for the next
// run. Off, nothing is stored or written, as before the option existed; the history
// already stored stays until the learner forgets it.
#pragma once

#include "exercise.h"
#include "history.h"
#include "progress.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <vector>

class QAction;
class TfQuillora;

namespace quil::ui {

// The clock of the history and the progress window: the system's, unless a test sets its
// own (nullptr gives the system's back).
TMillis ProgressNow();
void SetProgressClock(std::function<TMillis()> clock);

// What the history holds, for the progress window and the practice of what is due.
struct TProgressRead {
    bool Found = false; // a history was there and could be read
    TItemStates States;
    TAnswerLog Log;
    QString Problem; // why a history that is there cannot be read
};

class TProgressKeeper : public QObject {
public:
    // The window whose menu marks are kept, its exercise, and the option's menu item.
    TProgressKeeper(TfQuillora& window, TExercise& exercise, QAction& option);
    ~TProgressKeeper() override;

    // At start: when the settings file says the option is on, takes the settings it holds
    // and checks the option (which turns the history on). Reads nothing when there is no
    // file, and writes nothing.
    void Start();

    // The option's mark changed: on turns the history on and writes the settings; off
    // closes the history and deletes the settings file.
    void SetOn(bool on);
    bool IsOn() const { return on_; }

    // Writes the settings while the option is on (after "New exercise" and "Number of
    // questions ..."; the marks are written as they change).
    void Save();

    const std::filesystem::path& HistoryPath() const { return historyFile_; }
    const std::filesystem::path& SettingsPath() const { return settingsFile_; }

    // The history as stored: the open one while the option is on, else the file as it is
    // left, opened to read. While on, it is read once and then kept up to date with each
    // answer stored; read again only when another program has written to the file.
    const TProgressRead& Read();

    // The log as CSV into `path`, with a byte-order mark; false with the reason.
    bool ExportCsv(const QString& path, QString& why);

    // The files that "Forget my progress" deletes, and the number of answers in them.
    QStringList FilesToForget() const;
    std::int64_t AnswersStored();
    // Turns the option off and deletes those files; false with the reason.
    bool Forget(QString& why);

    // "Practise what is due" (see DuePractice).
    void PractiseDue();

    // Called before a notice of the history is shown over the drill.
    std::function<void()> BeforeNotice;

private:
    void Store(const TAskedQuestion& question);
    void ShowNotices();
    void Load();
    QList<QAction*> Marks() const;

    TfQuillora& window_;
    TExercise& exercise_;
    QAction& option_;
    std::filesystem::path historyFile_;
    std::filesystem::path settingsFile_;
    THistory history_;
    bool on_ = false;
    bool loading_ = false;
    bool settingsRefused_ = false; // said once a run
    TProgressRead read_;
    bool readValid_ = false;       // read_ holds the open history as it is
    std::int64_t readVersion_ = 0; // the file's data version when read
};

} // namespace quil::ui
