// Loaded into the installed, unchanged program with LD_PRELOAD, this looks at its windows
// as a learner would: the main window must be up with no error box, and the command
// "Conjugation table" must show the table of PROBE_VERB (the catalogue's last verb) with
// a cell holding PROBE_FORM. It says what it saw on stderr and ends the program with 0
// when all was there, 1 when a message box came up (an error box or a refusal of the
// verb), 2 when time ran out.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

enum class Step { WaitMain, WaitTable };

QWidget* Shown(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && qstrcmp(w->metaObject()->className(), className) == 0) {
            return w;
        }
    }
    return nullptr;
}

[[noreturn]] void Finish(int code, const QString& text) {
    std::fprintf(stderr, "probe: %s\n", qPrintable(text));
    std::fflush(stderr);
    std::_Exit(code);
}

void Look(Step& step, const QString& verb, const QString& form) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
            Finish(1, "message box \"" + box->windowTitle() + "\": " + box->text());
        }
        if (auto* input = qobject_cast<QInputDialog*>(w); input && input->isVisible()) {
            input->setTextValue(verb);
            input->accept();
            return;
        }
    }
    if (step == Step::WaitMain) {
        QWidget* main = Shown("TfQuillora");
        if (!main) {
            return;
        }
        std::fprintf(stderr, "probe: main window \"%s\" shown\n", qPrintable(main->windowTitle()));
        auto* table = main->findChild<QAction*>("mConjConj");
        if (!table) {
            Finish(1, "no menu item mConjConj");
        }
        step = Step::WaitTable;
        QMetaObject::invokeMethod(table, &QAction::trigger, Qt::QueuedConnection);
        return;
    }
    QWidget* table = Shown("TfConj");
    if (!table) {
        return;
    }
    auto* title = table->findChild<QLabel*>("stTitle");
    const QString heading = title ? title->text() : QString();
    // The table fills when it becomes active; until then its cells may still be empty.
    for (QLineEdit* cell : table->findChildren<QLineEdit*>()) {
        if (QString(cell->text()).remove('-').contains(form)) {
            Finish(0, "table shown: " + heading + " with " + form);
        }
    }
}

void Start() {
    const QString verb = qEnvironmentVariable("PROBE_VERB");
    const QString form = qEnvironmentVariable("PROBE_FORM");
    auto* timer = new QTimer(QCoreApplication::instance());
    auto* clock = new QElapsedTimer;
    clock->start();
    auto* step = new Step(Step::WaitMain);
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (clock->elapsed() > 20000) {
            Finish(2, "nothing came up in time");
        }
        Look(*step, verb, form);
    });
    timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
