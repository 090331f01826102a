// The help window: the grammar help and the application help.
#pragma once

#include "ui_quil_help.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

class TfHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfHelp(QWidget* parent = nullptr);

    void btCloseClick();

private:
    friend void ShowHelp(const QString& Topic);
    Ui::TfHelp ui;
};

extern TfHelp* fHelp;

// Sets the heading by topic, loads Topic + ".txt" from the working directory and shows
// fHelp; a file that cannot be read (missing, not a regular file, too large) raises an
// error naming the file and the reason.
void ShowHelp(const QString& Topic);

// The text of a help file: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark chooses the
// encoding (UTF-8 without one); CR LF, LF and CR all end a line, shown as "\n".
QString HelpText(const QByteArray& bytes);
