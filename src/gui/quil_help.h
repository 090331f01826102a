// The help window: the grammar help and the application help.
#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TfHelp;
}

class TfHelp : public QWidget {
    Q_OBJECT
public:
    explicit TfHelp(QWidget* parent = nullptr);
    ~TfHelp() override;

    void btCloseClick();
    // Alt+T: the text takes the focus, the caret on the first line shown unless it is in
    // view already. The text stays out of the tab order.
    void FocusText();

private:
    void WireKeys();

    friend void ShowHelp(const QString& Topic);
    std::unique_ptr<Ui::TfHelp> ui;
};

extern TfHelp* fHelp;

// Sets the heading by topic, loads Topic + ".txt" from the data folder and shows
// fHelp; a file that cannot be read (missing, not a regular file, too large) raises an
// error naming the file and the reason.
void ShowHelp(const QString& Topic);

// The text of a help file: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark chooses the
// encoding (UTF-8 without one); CR LF, LF and CR all end a line, shown as "\n".
QString HelpText(const QByteArray& bytes);
