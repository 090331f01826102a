#include "dialogs.h"
#include "quil_main.h"
#include "speaker.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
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
    if (std::optional<int> rc = quil::ui::RefuseWithoutDisplay(argc, argv)) {
        return *rc;
    }
    TApplication app(argc, argv);
    app.setApplicationName("Quillora");
    quil::ui::SetUpApplication(app);
    if (std::optional<int> rc = quil::ui::CheckCommandLine(app.arguments())) {
        return *rc;
    }
    quil::ui::FindDataFolder();

    // The other windows are made when first needed, and owned by this one (windows.h).
    auto main = std::make_unique<TfQuillora>();
    main->show();
    const int rc = app.exec();
    main.reset();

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
