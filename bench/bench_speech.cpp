// Time from a request to speak to the first samples handed to the sound output, measured
// the whole way as the program goes it: loading the speech unit (espeak-ng, its voice data,
// Qt Multimedia), asking for a device and the voice, synthesis, opening the output.
//
// This program links neither espeak-ng nor Qt Multimedia, so a fresh process of it is as
// cold as the program before its first speech command. It needs a sound server: without
// one the benchmarks report why and measure nothing.
#include "speech_engine.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;
using quil::speech::SpeechEngine;
using quil::speech::Voice;

const char* ColdChildFlag = "--cold-child";

// Waits for the playback thread to report the first buffer.
class FirstBuffer {
public:
    void Arm() {
        std::lock_guard lock(mutex_);
        done_ = false;
    }
    void Reached() {
        {
            std::lock_guard lock(mutex_);
            at_ = Clock::now();
            done_ = true;
        }
        cv_.notify_all();
    }
    bool Wait(Clock::time_point& at) {
        std::unique_lock lock(mutex_);
        if (!cv_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; })) {
            return false;
        }
        at = at_;
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    Clock::time_point at_;
};

SpeechEngine* Load(QPluginLoader& loader) {
    loader.setFileName(QUIL_SPEECH_UNIT);
    return qobject_cast<SpeechEngine*>(loader.instance());
}

// One cold request in this fresh process; prints the nanoseconds, or why it could not.
int ColdChild() {
    FirstBuffer first;
    first.Arm();
    const Clock::time_point start = Clock::now();
    QPluginLoader loader;
    SpeechEngine* engine = Load(loader);
    if (!engine) {
        std::printf("error: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    engine->SetFirstBufferHook([&first] { first.Reached(); });
    if (const QString why = engine->Unavailable(Voice::Spain); !why.isEmpty()) {
        std::printf("error: %s\n", qPrintable(why));
        return 1;
    }
    engine->Say("yo hablo", Voice::Spain, false);
    Clock::time_point reached;
    if (!first.Wait(reached)) {
        std::printf("error: no buffer reached the sound output within 5 s\n");
        return 1;
    }
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(reached - start).count()));
    engine->Stop();
    return 0;
}

void BM_SpeechColdFirstBuffer(benchmark::State& state) {
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {ColdChildFlag});
        if (!child.waitForFinished(20000)) {
            state.SkipWithError("the measuring process did not end");
            return;
        }
        const QByteArray out = child.readAllStandardOutput().trimmed();
        if (child.exitCode() != 0 || out.startsWith("error")) {
            state.SkipWithError(out.isEmpty() ? "the measuring process failed" : out.constData());
            return;
        }
        state.SetIterationTime(out.toDouble() / 1e9);
    }
}
BENCHMARK(BM_SpeechColdFirstBuffer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Later requests: the unit is loaded and a request may stop the one before it.
void BM_SpeechWarmFirstBuffer(benchmark::State& state) {
    static QPluginLoader loader;
    static FirstBuffer first;
    static SpeechEngine* engine = [] {
        SpeechEngine* e = Load(loader);
        if (e) {
            e->SetFirstBufferHook([] { first.Reached(); });
        }
        return e;
    }();
    if (!engine) {
        state.SkipWithError(qPrintable(loader.errorString()));
        return;
    }
    if (const QString why = engine->Unavailable(Voice::Spain); !why.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    const char* texts[] = {"yo hablo", "él habló", "vosotros habláis", "que ellas estén"};
    int n = 0;
    for (auto _ : state) {
        first.Arm();
        const Clock::time_point start = Clock::now();
        engine->Say(texts[n++ % 4], Voice::Spain, false);
        Clock::time_point reached;
        if (!first.Wait(reached)) {
            state.SkipWithError("no buffer reached the sound output within 5 s");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(reached - start).count());
    }
    engine->Stop();
}
BENCHMARK(BM_SpeechWarmFirstBuffer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], ColdChildFlag) == 0) {
        const int rc = ColdChild();
        // As the program does once speech has been used: Qt Multimedia 6.4 can abort in
        // its destructors at exit.
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
