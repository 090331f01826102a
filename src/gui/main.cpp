#include "dialogs.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"
#include "speaker.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// The last net for errors nobody foresaw: an exception that leaves an event handler is
// shown in the error box and ends only that event.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& ex) {
            quil::ui::ShowError(QString::fromUtf8(ex.what()));
        } catch (...) {
            quil::ui::ShowError("Unknown error");
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    app.setApplicationName("Quillora");

    fQuillora = new TfQuillora;
    fConj = new TfConj;
    fSelectEx = new TfSelectEx;
    fHelp = new TfHelp;
    // Only the main window ends the program; the others merely hide when closed.
    for (QWidget* w : {static_cast<QWidget*>(fConj), static_cast<QWidget*>(fSelectEx),
                       static_cast<QWidget*>(fHelp)}) {
        w->setAttribute(Qt::WA_QuitOnClose, false);
    }

    fQuillora->show();
    const int rc = app.exec();

    delete fHelp;
    delete fSelectEx;
    delete fConj;
    delete fQuillora;
    if (quil::ui::SpeechUnitLoaded()) {
        // Qt Multimedia 6.4 frees its PulseAudio context at exit without holding the lock
        // of the main loop that still reads from the server, and a late message then
        // aborts the program. With speech ended and nothing left to write, the library
        // destructors are skipped.
        quil::ui::CloseSpeechUnit();
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}
