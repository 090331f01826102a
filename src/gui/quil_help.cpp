#include "quil_help.h"

#include "data_file.h"
#include "design.h"
#include "windows.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringDecoder>

#include <stdexcept>

TfHelp* fHelp = nullptr;

namespace {

// The help texts lay out tables with spaces, so they need a fixed-width font.
QFont HelpFont() {
    QFont f = QFontDatabase::families().contains("Consolas")
                  ? QFont("Consolas")
                  : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(quil::ui::Dp(17));
    return f;
}

} // namespace

TfHelp::TfHelp(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    ui.setupUi(this);
    quil::ui::ScaleFromDesign(this);
    quil::ui::SetPixelFont(this, 17);
    quil::ui::SetPixelFont(ui.stTitle, 20);
    ui.memoHelp->setFont(HelpFont());
    ui.memoHelp->setAccessibleName("Help text");
    quil::ui::PutInScrollArea(this);
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(33), quil::ui::Dp(26)));
    connect(ui.btClose, &QPushButton::clicked, this, &TfHelp::btCloseClick);
}

void TfHelp::btCloseClick() {
    close();
}

QString HelpText(const QByteArray& bytes) {
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE")) {
        text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    } else if (bytes.startsWith("\xFE\xFF")) {
        text = QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    } else {
        text = QString::fromUtf8(bytes);
    }
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    // The end of the last line opens no further line.
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text;
}

void ShowHelp(const QString& Topic) {
    quil::ui::NeedHelp();
    fHelp->ui.stTitle->setText(Topic == "conj" ? "Spanish grammar: Conjugation of verbs in -ar."
                                               : "\"Quillora\" application help.");
    const QString fileName = Topic + ".txt";
    fHelp->ui.memoHelp->clear();
    // The guarded reader: a FIFO, device, directory or oversized file is refused at once
    // instead of hanging the window or filling memory.
    std::string bytes;
    const quil::TFileRead read = quil::ReadDataFile(fileName.toStdString(), bytes);
    if (!read.Ok()) {
        throw std::runtime_error(QString("Unable to open file \"%1\": %2")
                                     .arg(fileName, QString::fromStdString(read.Reason))
                                     .toStdString());
    }
    fHelp->ui.memoHelp->setPlainText(
        HelpText(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))));
    fHelp->show();
    fHelp->raise();
    fHelp->activateWindow();
}
