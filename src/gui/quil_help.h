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

    // Sets the heading by topic, loads Topic + ".txt" from the data folder and shows
    // the window; a file that cannot be read (missing, not a regular file, too large)
    // raises an error naming the file and the reason.
    void ShowHelp(const QString& Topic);

private:
    void WireKeys();

    std::unique_ptr<Ui::TfHelp> ui;
    QString shown_; // the text the memo holds, as last set
};

// The text of a help file: a UTF-8, UTF-16 LE or UTF-16 BE byte-order mark chooses the
// encoding (UTF-8 without one); CR LF, LF and CR all end a line, shown as "\n".
QString HelpText(const QByteArray& bytes);
