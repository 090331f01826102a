// Shared helpers of the window tests: answered dialogs, a small data folder, the main
// window opened as a test needs it and the learner's steps in it.
#pragma once

#include "dialogs.h"
#include "quil_main.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

// A window's widget, menu or action by its object name, as the window's own form names
// it; a missing one ends the test run with its name.
template <typename T> T* Find(const QObject& owner, const char* name) {
    T* found = owner.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("%s has no %s named %s", qPrintable(owner.objectName()),
               T::staticMetaObject.className(), name);
    }
    return found;
}

// Records every message and answers input boxes from a queue; an empty queue is Cancel.
class FakeDialogs : public quil::ui::DialogHandler {
public:
    struct Shown {
        QString Caption;
        QString Text;
        quil::ui::MessageKind Kind;
        QString Description = {}; // what a screen reader reads with it
    };
    struct Asked {
        QString Caption;
        QString Prompt;
        QString Preset;
        QStringList Completions;
    };

    FakeDialogs();
    ~FakeDialogs() override;

    void Message(const QString& caption, const QString& text, quil::ui::MessageKind kind) override;
    void DescribedMessage(const QString& caption, const QString& text, quil::ui::MessageKind kind,
                          const QString& description) override;
    QString Input(const QString& caption, const QString& prompt, const QString& preset,
                  const QStringList& completions) override;

    QString SaveFileName(const QString& caption, const QString& proposed,
                         const QString& filter) override;
    bool Confirm(const QString& caption, const QString& text, const QString& yes,
                 const QString& no) override;

    QList<Shown> Messages;
    QList<Asked> Inputs;
    QStringList Answers;       // next answers of input boxes, in order
    QStringList SaveProposals; // the proposed path of each save dialog
    QStringList SaveAnswers;   // next answers of save dialogs; an empty queue is Cancel
    struct Question {
        QString Caption;
        QString Text;
        QString Yes;
        QString No;
    };
    QList<Question> Questions;  // every two-button question asked
    QList<bool> ConfirmAnswers; // next answers of those; an empty queue is the "no" button
};

// A temporary data folder that becomes the working directory while it lives.
class FixtureData {
public:
    FixtureData();
    ~FixtureData();
    void Write(const QString& relativePath, const QByteArray& content);
    void Remove(const QString& relativePath);
    QString Path() const { return dir_.path(); }

    // A catalogue and conjugation files for amar (T), hablar (R), buscar (s),
    // explicar (S), estar (I) and pensar (I).
    void WriteStandard();

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A home folder of the test's own while it lives: HOME is set to it, and the XDG data and
// config folders to its .local/share and .config (or left unset, for the fallback to
// HOME); the variables as they were come back at the end.
class TempHome {
public:
    explicit TempHome(bool setXdg = true);
    ~TempHome();
    QString Path() const { return dir_.path(); }
    QString HistoryFile() const { return dir_.filePath(".local/share/quillora/history.sqlite3"); }
    QString SettingsFile() const { return dir_.filePath(".config/quillora/quillora.conf"); }
    // Every file and folder under it, relative, sorted.
    QStringList Entries() const;

private:
    QTemporaryDir dir_;
    QList<QPair<QByteArray, QByteArray>> saved_; // name, value ("" with isNull: unset)
};

// What most window tests start from, as the base of the test class: SetUp() (from init())
// installs answered boxes and the standard data folder as the working directory;
// TearDown() (from cleanup()) deletes the windows the program made, then the main window,
// then the data and the boxes, so that no window outlives what it reads. A window the test
// owns itself is dropped before TearDown().
class WindowTest : public QObject {
protected:
    void SetUp();
    void TearDown();
    // The table, selection and help windows, made as the program makes them, for a test
    // that reaches one before any command has needed it: now for the main window there
    // is, and at once for each main window OpenMain opens until TearDown.
    static void MakeOtherWindows();

    std::unique_ptr<FakeDialogs> dialogs;
    std::unique_ptr<FixtureData> data;
    std::unique_ptr<TfQuillora> main; // for a test whose main window lives the whole test
};

// The main window's tests: each test on fresh boxes and data, the other windows made.
class MainWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
};

// The main window, shown and active, its question draw seeded: the same questions each run.
std::unique_ptr<TfQuillora> OpenMain(std::uint64_t seed = 7);

// The event Qt sends when the window becomes the active one again, e.g. after a box.
void Activate(QWidget* w);

void Click(QAbstractButton* b);

// An exercise of n questions (at least 10), started the way the learner's activation starts one.
void StartExercise(TfQuillora& w, int n);

// Types the answer into the answer field and presses Answer.
void Answer(TfQuillora& w, const QString& typed);

// The answer the open question expects.
QString Expected(const TfQuillora& w);

// A rate as the system writes it: "83.33%" with the system's decimal point.
QString Rate(QString dotted);

// The counters as "questions/correct/false/success".
QString Counts(TfQuillora& w);

// The colours of the verdict and of the success box.
inline const QColor Lime(0, 255, 0);
inline const QColor Red(255, 0, 0);
inline const QColor Yellow(255, 255, 0);

QColor TextColor(QLineEdit* ed);
QColor BackColor(QLineEdit* ed);
// The palette's own colours, the ones of a box with no colour of its own.
QColor NormalText(QLineEdit* ed);
QColor NormalBack(QLineEdit* ed);

// Runs fn once fSelectEx is open modally (exec), so that it can set boxes and close it;
// the timers end with the returned guard.
std::unique_ptr<QObject> WhileSelectionOpen(const std::function<void()>& fn);
QCheckBox* SelectBox(const char* name);
QPushButton* SelectButton(const char* name);
