#include "quil_help.h"

#include "ui_quil_help.h"

#include "accessible.h"
#include "data_file.h"
#include "design.h"
#include "help_text.h"
#include "startup.h"
#include "windows.h"

#include <QFont>
#include <QFontDatabase>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <stdexcept>
#include <string_view>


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
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TfHelp>()) {
    quil::ui::InstallAccessibility();
    ui->setupUi(this);
    quil::ui::ScaleFromDesign(this);
    quil::ui::SetPixelFont(this, 17);
    quil::ui::SetPixelFont(ui->stTitle, 20);
    ui->memoHelp->setFont(HelpFont());
    ui->memoHelp->setAccessibleName("Help text");
    quil::ui::PutInScrollArea(this);
    quil::ui::KeepOnScreen(this, QPoint(quil::ui::Dp(33), quil::ui::Dp(26)));
    quil::ui::KeepButtonInView(this, ui->btClose);
    connect(ui->btClose, &QPushButton::clicked, this, &TfHelp::btCloseClick);
    WireKeys();
}

// The text is a QTextEdit, not a plain-text view: Qt tells a screen reader where each of
// its characters is shown only for this one, so that reading by position (Orca's flat
// review) starts where the text is on the screen.
void TfHelp::WireKeys() {
    // Escape closes, as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &TfHelp::btCloseClick);
    connect(new QShortcut(QKeySequence("Alt+T"), this), &QShortcut::activated, this,
            &TfHelp::FocusText);
    // While Close has the focus, the reading keys scroll the text.
    QScrollBar* bar = ui->memoHelp->verticalScrollBar();
    const struct {
        QKeySequence Key;
        QAbstractSlider::SliderAction Action;
    } keys[] = {{QKeySequence(Qt::Key_PageUp), QAbstractSlider::SliderPageStepSub},
                {QKeySequence(Qt::Key_PageDown), QAbstractSlider::SliderPageStepAdd},
                {QKeySequence(Qt::Key_Up), QAbstractSlider::SliderSingleStepSub},
                {QKeySequence(Qt::Key_Down), QAbstractSlider::SliderSingleStepAdd},
                {QKeySequence(Qt::CTRL | Qt::Key_Home), QAbstractSlider::SliderToMinimum},
                {QKeySequence(Qt::CTRL | Qt::Key_End), QAbstractSlider::SliderToMaximum}};
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(k.Key, ui->btClose, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, bar,
                [bar, action = k.Action] { bar->triggerAction(action); });
    }
}

void TfHelp::FocusText() {
    // The caret goes to the first line shown, so that reading goes on from there.
    QTextEdit* memo = ui->memoHelp;
    if (!memo->viewport()->rect().contains(memo->cursorRect())) {
        memo->setTextCursor(memo->cursorForPosition(QPoint(0, 0)));
    }
    memo->setFocus(Qt::OtherFocusReason);
}

TfHelp::~TfHelp() = default;

void TfHelp::btCloseClick() {
    close();
}

QString HelpText(const QByteArray& bytes) {
    const quil::THelpDecoded decoded =
        quil::DecodeHelp(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QString text = QString::fromStdString(decoded.Text);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    // The end of the last line opens no further line.
    if (text.endsWith('\n')) {
        text.chop(1);
    }
    return text;
}

void TfHelp::ShowHelp(const QString& Topic) {
    ui->stTitle->setText(Topic == "conj" ? "Spanish grammar: Conjugation of verbs in -ar."
                                               : "\"Quillora\" application help.");
    const QString fileName = Topic + ".txt";
    QTextEdit* memo = ui->memoHelp;
    // The guarded reader: a FIFO, device, directory or oversized file is refused at once
    // instead of hanging the window or filling memory.
    std::string bytes;
    const quil::TFileRead read =
        quil::ReadDataFile(quil::PathToUtf8(quil::ui::DataFolder().Folder /
                                            quil::PathFromUtf8(fileName.toStdString())),
                           bytes);
    if (!read.Ok()) {
        memo->clear();
        shown_.clear();
        throw std::runtime_error(QString("Unable to open file \"%1\": %2")
                                     .arg(fileName, QString::fromStdString(read.Reason))
                                     .toStdString());
    }
    const QString text =
        HelpText(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Laying out a long text takes most of the opening: the text shown already is not set
    // again, only its caret and view go back to the start, as a new text would have them.
    if (text != shown_ || memo->document()->isEmpty()) {
        memo->setPlainText(text);
        shown_ = text;
    } else {
        memo->setTextCursor(QTextCursor(memo->document()));
        memo->horizontalScrollBar()->setValue(0);
        memo->verticalScrollBar()->setValue(0);
    }
    show();
    raise();
    activateWindow();
}
