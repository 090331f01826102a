/*
 * Remembers the answers and settings between runs while the option is on, and reads them back.
 * Start loads the settings file and may check the option; SetOn opens or closes the history; from
 * then on settled questions arrive in Store and changed marks in Save. Read gathers the states and
 * the log into read_, which serves as a cache while the history is on and is filled afresh from
 * the file while it is off. The flags on_, loading_ and readValid_ tie these together: they decide
 * whether anything is written and whether the cache may be used.
 */
#include "progress_keeper.h"

#include "data_file.h"
#include "dialogs.h"
#include "quil_ex.h"
#include "quil_main.h"
#include "remembered.h"
#include "windows.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QSettings>

#include <cstdlib>
#include <sstream>
#include <system_error>
#include <utility>

namespace quil::ui {
namespace fs = std::filesystem;

namespace {

std::function<TMillis()> ownClock; // a test's

const QString Caption = QStringLiteral("Remember my progress");
const QString OnKey = QStringLiteral("RememberProgress");
const QString MarksGroup = QStringLiteral("Options/");

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Shown(const fs::path& p) {
    return QDir::toNativeSeparators(Q(PathToUtf8(p)));
}

// Walks the submenus too. A checkable action without an object name is passed over, since the name
// is its key in the settings file; `except` is the option itself, which has a key of its own.
void CollectMarks(const QList<QAction*>& actions, const QAction& except, QList<QAction*>& marks) {
    for (QAction* a : actions) {
        if (QMenu* menu = a->menu()) {
            CollectMarks(menu->actions(), except, marks);
        } else if (a->isCheckable() && !a->objectName().isEmpty() && a != &except) {
            marks.append(a);
        }
    }
}

// The settings file and QSettings' lock beside it.
void RemoveSettingsFile(const fs::path& file) {
    // The error code keeps remove from throwing, and it is not looked at: a file that is already
    // gone is no failure here.
    std::error_code ec;
    fs::remove(file, ec);
    fs::path lock = file;
    lock += ".lock";
    fs::remove(lock, ec);
}

} // namespace

TMillis ProgressNow() {
    return ownClock ? ownClock() : QDateTime::currentMSecsSinceEpoch();
}

void SetProgressClock(std::function<TMillis()> c) {
    ownClock = std::move(c);
}

TProgressKeeper::TProgressKeeper(TfQuillora& window, TExercise& exercise, QAction& option)
    : window_(window), exercise_(exercise), option_(option),
      historyFile_(HistoryFile(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))),
      settingsFile_(SettingsFile(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))),
      history_(historyFile_) {
    // The callback holds this object's address, so the destructor has to take it back from the
    // exercise, which is only referenced here and not owned.
    exercise_.SetSettled([this](const TAskedQuestion& q) { Store(q); });
    // A mark is written as it changes; connected after the window has wired its own.
    for (QAction* mark : Marks()) {
        connect(mark, &QAction::toggled, this, [this] { Save(); });
    }
}

TProgressKeeper::~TProgressKeeper() {
    exercise_.SetSettled(nullptr);
}

QList<QAction*> TProgressKeeper::Marks() const {
    QList<QAction*> marks;
    CollectMarks(window_.menuBar()->actions(), option_, marks);
    return marks;
}

void TProgressKeeper::Start() {
    std::error_code ec;
    if (settingsFile_.empty() || !fs::exists(settingsFile_, ec)) {
        return;
    }
    // Setting the marks fires their toggled signals, which call Save. With this flag Save returns
    // at once; otherwise a call that found on_ set would clear the file and write it again in the
    // middle of the load.
    loading_ = true;
    Load();
    loading_ = false;
}

void TProgressKeeper::Load() {
    QSettings file(Q(PathToUtf8(settingsFile_)), QSettings::IniFormat);
    if (file.value(OnKey).toString() != "true") {
        return;
    }
    // The checked marks first: checking one may uncheck another (the voices), and
    // unchecking one may uncheck and disable another (the separators, the colours).
    QList<QAction*> off;
    for (QAction* mark : Marks()) {
        // A mark with no entry in the file yields an empty text, matches neither value and stays
        // as it is.
        const QString value = file.value(MarksGroup + mark->objectName()).toString();
        if (value == "true") {
            mark->setChecked(true);
        } else if (value == "false") {
            off.append(mark);
        }
    }
    for (QAction* mark : off) {
        mark->setChecked(false);
    }
    TSettingsEntries entries;
    for (const QString& key : file.allKeys()) {
        if (key.startsWith("Exercise/") || key.startsWith("Tenses/")) {
            entries[key.toStdString()] = file.value(key).toString().toStdString();
        }
    }
    const TExerciseSettings s = ExerciseFromEntries(entries, exercise_.Settings());
    exercise_.ApplySelection(s.Selection());
    exercise_.SetNQuestions(s.NQuestions);
    // The dialog opens with the choice the exercise has.
    if (window_.Windows().Made<TfSelectEx>() || s.Selection() != DefaultSettings.Selection()) {
        window_.Windows().Need<TfSelectEx>()->SetSelection(s.Selection());
    }
    // Last, so that the marks and the exercise already have their remembered values when the
    // option goes on.
    option_.setChecked(true);
}

void TProgressKeeper::SetOn(bool on) {
    if (on == on_) {
        return;
    }
    // Set before Save below, which returns without writing while on_ is false.
    on_ = on;
    // What was read in the other mode does not count in this one, so the next Read loads again.
    readValid_ = false;
    if (on) {
        history_.TurnOn(ProgressNow());
        ShowNotices();
        Save();
    } else {
        history_.Close();
        // With the file gone, the next Start finds nothing to load and leaves the option as it is.
        RemoveSettingsFile(settingsFile_);
    }
}

void TProgressKeeper::Save() {
    if (!on_ || loading_ || settingsFile_.empty()) {
        return;
    }
    QSettings file(Q(PathToUtf8(settingsFile_)), QSettings::IniFormat);
    // The file is rebuilt whole, so keys that are no longer written do not linger.
    file.clear();
    file.setValue(OnKey, "true");
    for (QAction* mark : Marks()) {
        file.setValue(MarksGroup + mark->objectName(), mark->isChecked() ? "true" : "false");
    }
    for (const auto& [key, value] : ExerciseEntries(exercise_.Settings())) {
        file.setValue(Q(key), Q(value));
    }
    // QSettings writes lazily; sync forces the write now, so that status can tell whether it
    // worked. settingsRefused_ limits the message to once per keeper, as Save runs at each toggled
    // mark.
    file.sync();
    if (file.status() != QSettings::NoError && !settingsRefused_) {
        settingsRefused_ = true;
        if (BeforeNotice) {
            BeforeNotice();
        }
        ShowMessage(&window_, Caption,
                    "Your settings cannot be remembered: " + Shown(settingsFile_) +
                        " cannot be written. Your answers are remembered as before.",
                    MessageKind::Error);
    }
}

void TProgressKeeper::Store(const TAskedQuestion& question) {
    if (!on_ || !history_.On()) {
        return;
    }
    const TAnswerRecord record = AnswerRecord(question, ProgressNow());
    // After a successful store the cached copy is advanced by the same answer, which spares a full
    // reload. This must stay in step with what the history does with a record, or Read would show
    // other states than the file holds. If the cache was stale or the store failed, the next Read
    // loads everything.
    if (history_.Store(record) && readValid_) {
        // As the store does: the same state from the same state before.
        read_.Log.Add(record.Time, record.Verb, record.Slot, record.Outcome);
        // A reference into the cache, so the assignment below replaces the stored state; the old
        // state is the input of the new one.
        TItemState& state = read_.States[{record.Verb, record.Slot}];
        state = ReviewItem(state, GradeOf(record.Outcome), record.Time);
    } else {
        readValid_ = false;
    }
    ShowNotices();
}

void TProgressKeeper::ShowNotices() {
    for (const std::string& notice : history_.TakeNotices()) {
        if (BeforeNotice) {
            BeforeNotice();
        }
        // A history that has turned off is a fault; a file kept aside is news.
        const bool off = notice.rfind("The history is off", 0) == 0;
        // rfind from position 0 can match only at the start, so the notice's opening words decide
        // the kind. Rewording that notice where it is made would turn the error into plain
        // information.
        ShowMessage(&window_, Caption, Q(notice),
                    off ? MessageKind::Error : MessageKind::Information);
    }
}

// The result refers to read_, which the next Read or Store may change; copy what has to outlast
// that.
const TProgressRead& TProgressKeeper::Read() {
    try {
        if (history_.On()) {
            // Taken before the data is read: if another write raises the version in between, the
            // number kept is the older one and the next call loads again.
            const std::int64_t version = history_.DataVersion();
            if (!readValid_ || version != readVersion_) {
                read_ = TProgressRead();
                read_.Found = true;
                read_.States = history_.States();
                read_.Log = history_.Log();
                readVersion_ = version;
                readValid_ = true;
            }
            return read_;
        }
        // While the history is off the cache is not used: each call opens the file anew through a
        // reader of its own.
        readValid_ = false;
        read_ = TProgressRead();
        THistory reader(historyFile_);
        const QString file = Shown(historyFile_);
        switch (reader.OpenToRead()) {
        case THistoryRead::Ok:
            read_.Found = true;
            read_.States = reader.States();
            read_.Log = reader.Log();
            break;
        // No file is not a problem: Found stays false and Problem stays empty.
        case THistoryRead::Missing:
            break;
        case THistoryRead::Damaged:
            read_.Problem = "The history file " + file + " is damaged (" + Q(reader.Why()) +
                            "). Turning on \"Remember my progress\" keeps it aside and starts a "
                            "new one.";
            break;
        case THistoryRead::NotOurs:
            read_.Problem = file + " is not a Quillora history.";
            break;
        case THistoryRead::Newer:
            read_.Problem =
                "The history file " + file + " was written by a newer version of Quillora.";
            break;
        case THistoryRead::Unreadable:
            read_.Problem =
                "The history file " + file + " cannot be read (" + Q(reader.Why()) + ").";
            break;
        }
    } catch (const std::exception& e) {
        readValid_ = false;
        // Drops a half-filled result, such as states that were read before the log threw.
        read_ = TProgressRead();
        read_.Problem = "The history file " + Shown(historyFile_) + " cannot be read (" +
                        QString::fromUtf8(e.what()) + ").";
    }
    return read_;
}

bool TProgressKeeper::ExportCsv(const QString& path, QString& why) {
    std::ostringstream csv;
    try {
        if (history_.On()) {
            history_.WriteCsv(csv);
        } else {
            // A history that cannot be opened gives the header alone.
            THistory reader(historyFile_);
            reader.OpenToRead();
            reader.WriteCsv(csv);
        }
    } catch (const std::exception& e) {
        why = QString::fromUtf8(e.what());
        return false;
    }
    // The byte-order mark lets spreadsheets read the accents as UTF-8, as in the review.
    const QByteArray bytes = "\xEF\xBB\xBF" + QByteArray::fromStdString(csv.str());
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed export
    // leaves an existing file as it was. The text is complete in memory before this point, so an
    // error in reading the history does not touch the target either.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

QStringList TProgressKeeper::FilesToForget() const {
    QStringList files;
    for (const fs::path& f : HistoryFiles(historyFile_)) {
        files << Shown(f);
    }
    std::error_code ec;
    if (!settingsFile_.empty() && fs::exists(settingsFile_, ec)) {
        files << Shown(settingsFile_);
    }
    return files;
}

std::int64_t TProgressKeeper::AnswersStored() {
    try {
        if (history_.On()) {
            return history_.AnswerCount();
        }
        THistory reader(historyFile_);
        // A missing or unreadable history counts as 0, as does an exception, so 0 does not prove
        // that there is no file.
        return reader.OpenToRead() == THistoryRead::Ok ? reader.AnswerCount() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool TProgressKeeper::Forget(QString& why) {
    option_.setChecked(false); // closes the history and deletes the settings file
    readValid_ = false;
    // Needed although the option's switch-off deletes the file: if the option was already
    // unchecked, setChecked emits nothing and a leftover file would stay. A failure below
    // therefore comes after the settings are gone.
    RemoveSettingsFile(settingsFile_);
    if (!history_.Forget()) {
        why = Q(history_.Why());
        return false;
    }
    return true;
}

void TProgressKeeper::PractiseDue() {
    const TExerciseSettings& options = exercise_.Settings();
    // A non-empty text means the present choice allows no question, so it is shown before the
    // history is read.
    const std::string why = QuestionProblem(exercise_.NVerbs(), exercise_.Verbs(), options);
    if (!why.empty()) {
        ShowMessage(&window_, "Spanish grammar", Q(why), MessageKind::Information);
        return;
    }
    const TProgressRead& read = Read();
    const TMillis now = ProgressNow();
    TDuePractice due =
        DuePractice(exercise_.Engine(), exercise_.DataFolder(), exercise_.NVerbs(),
                    exercise_.Verbs(), options, read.States, now, options.NQuestions);
    if (!due.Questions.empty()) {
        // The questions are moved out, so `due` must not be used for them afterwards.
        window_.StartPractice(std::move(due.Questions));
        return;
    }
    // The "not remembered" text needs both: the option off and no history found. With a history on
    // disk the learner hears when the next item is due, even while the option is off.
    const QString text = !on_ && !read.Found ? Q(NotRememberedText())
                                             : Q(NothingDueText(due.NextDue, now, LocalCalendar()));
    if (Confirm(&window_, "Practise what is due", text, "Start a new exercise", "Cancel")) {
        window_.NewExercise();
    }
}

} // namespace quil::ui
