#include "dialogs.h"

#include <QApplication>
#include <QCompleter>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>

#include <exception>

namespace quil::ui {
namespace {
DialogHandler* current = nullptr;
}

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
        if (auto* edit = box.findChild<QLineEdit*>()) {
            auto* completer = new QCompleter(completions, &box);
            completer->setCaseSensitivity(Qt::CaseSensitive);
            // Inline, so that Return takes the completed text at once.
            completer->setCompletionMode(QCompleter::InlineCompletion);
            edit->setCompleter(completer);
        }
    }
    return box.exec() == QDialog::Accepted ? box.textValue() : preset;
}

QWidget* ErrorParent() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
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
    try {
        handler();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

} // namespace quil::ui
