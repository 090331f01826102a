#include "speech_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <utility>

namespace quil::speech {
namespace {

// Long past the server's last message about a stopped stream.
constexpr int StoppedSinkLifetimeMs = 5000;

QString AudioErrorText(QAudio::Error error) {
    switch (error) {
    case QAudio::OpenError:
        return "The sound output could not be opened.";
    case QAudio::IOError:
        return "Writing to the sound output failed.";
    case QAudio::UnderrunError:
        return "The sound output ran dry.";
    case QAudio::FatalError:
        return "The sound system is not available.";
    case QAudio::NoError:
        break;
    }
    return {};
}

} // namespace

QString NoOutputText() {
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        return "No sound output was found (speech plays through PulseAudio or PipeWire).";
    }
    return {};
}

SpeechOutput::SpeechOutput(QObject* parent) : QObject(parent), feed_(this) {
    // Often enough that a 200 ms buffer never runs dry; it also watches for the end.
    feed_.setInterval(20);
    connect(&feed_, &QTimer::timeout, this, &SpeechOutput::Feed);
}

SpeechOutput::~SpeechOutput() {
    Stop();
}

void SpeechOutput::Play(std::shared_ptr<SampleStream> stream, unsigned id) {
    Stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        emit Failed(id, NoOutputText());
        return;
    }
    QAudioFormat format;
    format.setSampleRate(stream->SampleRate());
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        emit Failed(id, "The sound output \"" + device.description() + "\" cannot play " +
                            QString::number(stream->SampleRate()) + " Hz mono 16-bit sound.");
        return;
    }
    id_ = id;
    stream_ = std::move(stream);
    sink_ = new QAudioSink(device, format);
    // A short buffer: a new request is heard soon after the old one is stopped.
    sink_->setBufferSize(format.bytesForDuration(200000));
    connect(sink_, &QAudioSink::stateChanged, this, &SpeechOutput::OnStateChanged);
    // Pushed, not pulled: Qt's PulseAudio sink pulls only on its first timer tick, 20 ms
    // after the start, while a push reaches the server at once.
    input_ = sink_->start();
    if (!input_ || sink_->error() != QAudio::NoError) {
        const QString why = AudioErrorText(sink_ ? sink_->error() : QAudio::OpenError);
        Stop();
        emit Failed(id, why.isEmpty() ? AudioErrorText(QAudio::OpenError) : why);
        return;
    }
    wroteFirst_ = false;
    sinceProgress_.start();
    connect(stream_.get(), &QIODevice::readyRead, this, &SpeechOutput::Feed);
    feed_.start();
    Feed();
}

void SpeechOutput::Feed() {
    if (!sink_) {
        return;
    }
    char buffer[8192];
    qint64 room = sink_->bytesFree();
    while (room > 0) {
        const qint64 n = stream_->read(buffer, std::min<qint64>(room, sizeof buffer));
        if (n <= 0) {
            break;
        }
        const qint64 written = input_->write(buffer, n);
        if (written != n) {
            const unsigned id = id_;
            Stop();
            emit Failed(id, AudioErrorText(QAudio::IOError));
            return;
        }
        room -= n;
        sinceProgress_.restart();
        if (!wroteFirst_) {
            wroteFirst_ = true;
            sinceFirst_.start();
            if (stream_->OnFirstBuffer) {
                stream_->OnFirstBuffer();
            }
        }
    }
    // The sound server takes samples as it plays them; one that takes none for seconds
    // while more are waiting will not play them.
    if (stream_->bytesAvailable() > 0 && sinceProgress_.elapsed() > 3000) {
        const unsigned id = id_;
        Stop();
        emit Failed(id, "The sound output has stopped playing.");
        return;
    }
    if (stream_->atEnd()) {
        // Everything has been handed over, not yet heard: stopping now would cut off what
        // the sound server still holds, which may be a second or more on some outputs.
        // The sink counts what the server has played; a server that does not say is given
        // the length of the sound and three seconds more.
        const qint64 durationUs = stream_->DurationUs();
        if (sink_->processedUSecs() >= durationUs - 20000 ||
            (wroteFirst_ && sinceFirst_.elapsed() > durationUs / 1000 + 3000)) {
            Done();
        }
    }
}

void SpeechOutput::Stop() {
    feed_.stop();
    input_ = nullptr;
    std::shared_ptr<SampleStream> stream = std::move(stream_);
    if (stream) {
        stream->disconnect(this);
    }
    QAudioSink* sink = std::exchange(sink_, nullptr);
    if (sink) {
        sink->disconnect(this);
        sink->stop();
        // Deleted well after it stopped, never from inside one of its own signals: Qt's
        // PulseAudio sink runs the event loop while it is destroyed, and the server's late
        // state messages still reach it for a while after stop(). One deleted at once
        // crashed the process now and then. The stream it reads stays alive until the
        // sink is gone; at the end of the program a stopped sink is simply left.
        connect(sink, &QObject::destroyed, [stream] {});
        QTimer::singleShot(StoppedSinkLifetimeMs, sink, &QObject::deleteLater);
    }
}

void SpeechOutput::OnStateChanged(QAudio::State state) {
    if (!sink_) {
        return;
    }
    const QAudio::Error error = sink_->error();
    if (state == QAudio::StoppedState && error != QAudio::NoError) {
        const unsigned id = id_;
        Stop();
        emit Failed(id, AudioErrorText(error));
    }
    // Idle while pushing is an underrun: the feed carries on as samples come.
}

void SpeechOutput::Done() {
    const unsigned id = id_;
    Stop();
    emit Finished(id);
}

} // namespace quil::speech
