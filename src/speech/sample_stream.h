// Samples on their way from the synthesizer to the sound output: written by the
// synthesis thread, read by the audio sink while more are still being made.
#pragma once

#include <QByteArray>
#include <QIODevice>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>

namespace quil::speech {

class SampleStream : public QIODevice {
    Q_OBJECT
public:
    explicit SampleStream(int sampleRate, QObject* parent = nullptr);

    // From any thread.
    void Append(const std::int16_t* samples, std::size_t count);
    // No more samples will come.
    void Finish();
    // Microseconds of sound appended so far.
    qint64 DurationUs() const;
    int SampleRate() const { return rate_; }

    // For measurements: the output calls it once it has written the first samples.
    std::function<void()> OnFirstBuffer;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    mutable std::mutex mutex_;
    QByteArray data_;
    qsizetype readAt_ = 0;
    qint64 appended_ = 0; // samples
    bool finished_ = false;
    const int rate_;
};

} // namespace quil::speech
