#include "sample_stream.h"

#include <algorithm>
#include <cstring>

namespace quil::speech {

SampleStream::SampleStream(int sampleRate, QObject* parent) : QIODevice(parent), rate_(sampleRate) {
    // Unbuffered: QIODevice's own buffer would be touched from two threads.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SampleStream::Append(const std::int16_t* samples, std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        // Drop what has been read once it is most of the buffer, so a long text does
        // not keep all of its sound.
        if (readAt_ > 0 && readAt_ >= data_.size() / 2) {
            data_.remove(0, readAt_);
            readAt_ = 0;
        }
        data_.append(reinterpret_cast<const char*>(samples),
                     static_cast<qsizetype>(count * sizeof(std::int16_t)));
        appended_ += static_cast<qint64>(count);
    }
    emit readyRead();
}

void SampleStream::Finish() {
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    emit readyRead();
}

qint64 SampleStream::DurationUs() const {
    std::lock_guard lock(mutex_);
    return appended_ * 1000000 / rate_;
}

qint64 SampleStream::bytesAvailable() const {
    std::lock_guard lock(mutex_);
    return data_.size() - readAt_;
}

bool SampleStream::atEnd() const {
    std::lock_guard lock(mutex_);
    return finished_ && readAt_ == data_.size();
}

qint64 SampleStream::readData(char* data, qint64 maxSize) {
    std::lock_guard lock(mutex_);
    // Whole samples only.
    const qint64 n = std::min<qint64>(maxSize, data_.size() - readAt_) & ~qint64(1);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(data, data_.constData() + readAt_, static_cast<std::size_t>(n));
    readAt_ += n;
    return n;
}

qint64 SampleStream::writeData(const char*, qint64) {
    return -1; // samples come through Append
}

} // namespace quil::speech
