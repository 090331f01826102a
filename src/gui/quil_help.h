// The help window: the grammar help and the application help.
#pragma once

#include <QString>
#include <QWidget>

class TfHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfHelp(QWidget* parent = nullptr);
};

extern TfHelp* fHelp;

// Sets the heading by topic, loads Topic + ".txt" from the working directory and shows
// fHelp; a file that cannot be read raises an error naming the file and the reason.
void ShowHelp(const QString& Topic);
