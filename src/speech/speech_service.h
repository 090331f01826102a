// Speech in the background: synthesis on a thread of its own, playback on another, so
// that the caller's thread never waits for either. A new request stops the one before.
#pragma once

#include "speech_output.h"
#include "synthesizer.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quil::speech {

class SpeechService : public QObject {
    Q_OBJECT
public:
    // dataPath: a folder holding espeak-ng-data; empty for espeak-ng's own.
    explicit SpeechService(const std::string& dataPath = {}, QObject* parent = nullptr);
    ~SpeechService() override;

    // Why the voice cannot be heard now: no voice data, or no sound output, asked of
    // the sound system on each call. Empty when it can.
    QString Unavailable(Voice voice) const;
    // Why the voice cannot be synthesized; checked once, at start.
    QString VoiceProblem(Voice voice) const;

    void Say(const QString& text, Voice voice, bool slow);
    void Stop();

    // Called on the playback thread when the sink has taken the first samples of a request.
    void SetFirstBufferHook(std::function<void()> hook);

signals:
    // The last request has been played to its end.
    void Finished();
    void Failed(const QString& why);

private:
    struct TJob {
        unsigned Id = 0;
        std::string Text;
        Voice SpeechVoice = DefaultVoice;
        bool Slow = false;
    };
    void SynthesisLoop();
    void Synthesize(const TJob& job);

    Synthesizer synth_;
    QString voiceProblem_[2];
    std::atomic<unsigned> generation_{0};
    std::function<void()> firstBuffer_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<TJob> job_;
    bool quit_ = false;
    std::thread synthesis_;

    QThread playback_;
    SpeechOutput* output_ = nullptr; // lives on playback_
};

} // namespace quil::speech
