#include "dialogs.h"

#include <QApplication>
#include <QInputDialog>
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
                 const QString& preset) {
    if (current) {
        return current->Input(caption, prompt, preset);
    }
    bool ok = false;
    QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, preset, &ok);
    return ok ? text : preset;
}

void ShowError(const QString& text) {
    ShowMessage(QApplication::activeWindow(), QApplication::applicationName(), text,
                MessageKind::Error);
}

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

} // namespace quil::ui
