// Plays a stream of samples on the machine's sound output through Qt Multimedia. Lives
// on a thread of its own, so that the windows never wait for the sound system.
#pragma once

#include "sample_stream.h"

#include <QAudio>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QAudioSink;

namespace quil::speech {

class SpeechOutput : public QObject {
    Q_OBJECT
public:
    explicit SpeechOutput(QObject* parent = nullptr);
    ~SpeechOutput() override;

    // Stops what is playing and plays the stream, which may still be growing.
    void Play(std::shared_ptr<SampleStream> stream, unsigned id);
    void Stop();

signals:
    // The request id has been played to its end.
    void Finished(unsigned id);
    void Failed(unsigned id, const QString& why);

private:
    void Feed();
    void OnStateChanged(QAudio::State state);
    void Done();

    QAudioSink* sink_ = nullptr; // deleted later, see Stop
    QIODevice* input_ = nullptr; // the sink's, written as the server makes room
    std::shared_ptr<SampleStream> stream_;
    unsigned id_ = 0;
    bool wroteFirst_ = false;
    QElapsedTimer sinceProgress_; // a sink that takes nothing for long has stalled
    QElapsedTimer sinceFirst_;    // the sound is heard from about the first write on
    QTimer feed_;
};

// Why no sound can be played now, asked of the sound system; empty when there is an output.
QString NoOutputText();

} // namespace quil::speech
