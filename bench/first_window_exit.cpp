// Preloaded (LD_PRELOAD) into a Qt program to time its start: when the first window has
// been exposed and painted, it writes the peak memory so far (VmHWM) to stderr and ends
// the process at once.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstExpose : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Expose && !seen_) {
            seen_ = true;
            // Runs once the expose, and with it the first paint, is done.
            QTimer::singleShot(0, [] {
                QFile status("/proc/self/status");
                if (status.open(QIODevice::ReadOnly)) {
                    for (const QByteArray& line : status.readAll().split('\n')) {
                        if (line.startsWith("VmHWM:")) {
                            std::fprintf(stderr, "%s\n", line.simplified().constData());
                        }
                    }
                }
                std::fflush(stderr);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool seen_ = false;
};

void Install() {
    QCoreApplication::instance()->installEventFilter(new FirstExpose);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
