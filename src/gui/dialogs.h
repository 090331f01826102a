// The one seam through which the windows show message boxes and input boxes, so that
// tests can read what was shown and answer it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace quil::ui {

enum class MessageKind { Information, Error };

// What a test puts in place of the real boxes.
class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    virtual void Message(const QString& caption, const QString& text, MessageKind kind) = 0;
    // A message with what a screen reader is to read with it.
    virtual void DescribedMessage(const QString& caption, const QString& text, MessageKind kind,
                                  const QString& description) {
        (void)description;
        Message(caption, text, kind);
    }
    // Returns the edited text on OK and the preset on Cancel, as the real box does;
    // completions are the texts the box offers to complete as the learner types.
    virtual QString Input(const QString& caption, const QString& prompt, const QString& preset,
                          const QStringList& completions) = 0;
    // The file a save writes to, or "" when the learner cancels; proposed is the folder and
    // name the dialog starts with.
    virtual QString SaveFileName(const QString& caption, const QString& proposed,
                                 const QString& filter) {
        (void)caption, (void)proposed, (void)filter;
        return QString();
    }
    // Whether the learner chose the button `yes` (else `no`, Escape or the close box).
    virtual bool Confirm(const QString& caption, const QString& text, const QString& yes,
                         const QString& no) {
        (void)caption, (void)text, (void)yes, (void)no;
        return false;
    }
};

// nullptr restores the real boxes.
void SetDialogHandler(DialogHandler* handler);

void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageKind kind);
// The same box, described for a screen reader: it reads the description with the message,
// as the box takes the focus (what has just happened, when the box leaves no other moment
// to hear it).
void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageKind kind,
                 const QString& description);
QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                 const QString& preset, const QStringList& completions = {});

// Asks where to save a file: the path chosen, or "" on Cancel.
QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                     const QString& filter);

// A question with two buttons, `no` the default: true when the learner chose `yes`.
bool Confirm(QWidget* parent, const QString& caption, const QString& text, const QString& yes,
             const QString& no);

// The application-wide error box for errors the program does not foresee. It opens over
// the active window, or over the main window while none is active (a box has just
// closed, or the program is starting).
void ShowError(const QString& text);

// The window the error box opens over.
QWidget* ErrorParent();

// Runs an event handler; an exception it throws is shown in the error box and ends only
// that handler.
void Guarded(const std::function<void()>& handler);

} // namespace quil::ui
