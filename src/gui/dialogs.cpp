/*
 * Shows the message, input, save and question boxes, or hands the call to a DialogHandler while
 * one is set. With a handler no Qt box opens and no activation is given back; without one, a modal
 * Qt box runs to its end and the parent's window is activated again. Errors take the same path:
 * Guarded catches the exception, ShowError picks a parent, and ShowMessage displays the text.
 */
#include "dialogs.h"

#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <exception>

namespace quil::ui {
namespace {
// Not owned: whoever sets a handler must set nullptr before destroying it, or the next box calls
// into a dead object.
DialogHandler* current = nullptr;
}

namespace {
// A closed box gives the activation back to the window it opened over, as a box does on
// Windows; without a window manager nobody else would.
void ReturnTo(QWidget* parent) {
    // The parent may be a widget inside a window, so its top-level window is the one activated. A
    // null parent or a hidden window is left alone.
    if (parent && parent->window()->isVisible()) {
        parent->window()->activateWindow();
    }
}
} // namespace

void SetDialogHandler(DialogHandler* handler) {
    current = handler;
}

void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageKind kind) {
    if (current) {
        current->Message(caption, text, kind);
        return;
    }
    if (kind == MessageKind::Error) {
        QMessageBox::critical(parent, caption, text, QMessageBox::Ok);
    } else {
        QMessageBox::information(parent, caption, text, QMessageBox::Ok);
    }
    ReturnTo(parent);
}

void ShowMessage(QWidget* parent, const QString& caption, const QString& text, MessageKind kind,
                 const QString& description) {
    if (description.isEmpty()) {
        ShowMessage(parent, caption, text, kind);
        return;
    }
    if (current) {
        current->DescribedMessage(caption, text, kind, description);
        return;
    }
    QMessageBox box(kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Information,
                    caption, text, QMessageBox::Ok, parent);
    box.setAccessibleDescription(description);
    box.exec();
    ReturnTo(parent);
}

QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                 const QString& preset, const QStringList& completions) {
    if (current) {
        return current->Input(caption, prompt, preset, completions);
    }
    QInputDialog box(parent);
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setTextValue(preset);
    if (!completions.isEmpty()) {
        // QInputDialog has no accessor for its line edit, so it is looked up among the children.
        // The completer is owned by the box and goes with it.
        if (auto* edit = box.findChild<QLineEdit*>()) {
            auto* completer = new QCompleter(completions, &box);
            completer->setCaseSensitivity(Qt::CaseSensitive);
            // Inline, so that Return takes the completed text at once.
            completer->setCompletionMode(QCompleter::InlineCompletion);
            edit->setCompleter(completer);
        }
    }
    const bool ok = box.exec() == QDialog::Accepted;
    ReturnTo(parent);
    // Cancel gives back the preset, so a caller cannot tell it from OK on an unchanged text.
    return ok ? box.textValue() : preset;
}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& proposed,
                     const QString& filter) {
    if (current) {
        return current->SaveFileName(caption, proposed, filter);
    }
    const QString chosen = QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    ReturnTo(parent);
    return chosen;
}

bool Confirm(QWidget* parent, const QString& caption, const QString& text, const QString& yes,
             const QString& no) {
    if (current) {
        return current->Confirm(caption, text, yes, no);
    }
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::RejectRole);
    // Return on the freshly opened box, Escape and the close box all lead to `no`; choosing `yes`
    // takes a deliberate step.
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    ReturnTo(parent);
    return box.clickedButton() == yesButton;
}

QWidget* ErrorParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // A modal box that is not active still comes before the main window, which it may be blocking.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(w)) {
            return w;
        }
    }
    return nullptr;
}

void ShowError(const QString& text) {
    ShowMessage(ErrorParent(), QApplication::applicationName(), text, MessageKind::Error);
}

void Guarded(const std::function<void()>& handler) {
    // An exception not derived from std::exception passes through to the caller.
    try {
        handler();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

} // namespace quil::ui
