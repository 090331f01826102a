#include "speech_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>

namespace quil::speech {
namespace {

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

SpeechOutput::SpeechOutput(QObject* parent) : QObject(parent), drain_(this) {
    drain_.setSingleShot(true);
    connect(&drain_, &QTimer::timeout, this, &SpeechOutput::Done);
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
    sink_ = std::make_unique<QAudioSink>(device, format);
    // A short buffer: a new request is heard soon after the old one is stopped.
    sink_->setBufferSize(format.bytesForDuration(200000));
    connect(sink_.get(), &QAudioSink::stateChanged, this, &SpeechOutput::OnStateChanged);
    sink_->start(stream_.get());
    if (sink_->error() != QAudio::NoError) {
        const QString why = AudioErrorText(sink_->error());
        Stop();
        emit Failed(id, why);
    }
}

void SpeechOutput::Stop() {
    drain_.stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_.reset();
    }
    stream_.reset();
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
        return;
    }
    if (state == QAudio::IdleState && stream_->atEnd() && !drain_.isActive()) {
        // Idle means the sink has handed everything over, not that it has been heard:
        // stopping now would cut off what the sound server still holds.
        const qint64 leftUs = stream_->DurationUs() - sink_->processedUSecs();
        drain_.start(static_cast<int>(std::clamp<qint64>(leftUs / 1000, 0, 2000)) + 100);
    }
    // Idle before the end is an underrun; the stream's readyRead wakes the sink again.
}

void SpeechOutput::Done() {
    const unsigned id = id_;
    Stop();
    emit Finished(id);
}

} // namespace quil::speech
