// Shared helpers of the window tests: answered dialogs and a small data folder.
#pragma once

#include "dialogs.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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
