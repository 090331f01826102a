#include "dialogs.h"
#include "quil_conj.h"
#include "quil_ex.h"
#include "quil_help.h"
#include "quil_main.h"
#include "startup.h"

#include <QApplication>

#include <exception>
#include <optional>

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
    if (std::optional<int> rc = quil::ui::AnswerCommandLine(argc, argv)) {
        return *rc;
    }
    TApplication app(argc, argv);
    app.setApplicationName("Quillora");
    quil::ui::SetUpApplication(app);
    if (std::optional<int> rc = quil::ui::CheckCommandLine(app.arguments())) {
        return *rc;
    }
    quil::ui::EnterDataFolder();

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
    return rc;
}
