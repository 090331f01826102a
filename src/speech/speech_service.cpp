/*
 * Turns a request into sound across threads: Say leaves a job, the synthesis thread fills a stream
 * from it, and the playback thread plays that stream while it grows. The generation number ties
 * them together: Say and Stop raise it, and work that carries an older id is dropped where it is
 * next checked. Results return as queued calls, so the thread that owns the service must run an
 * event loop to get the signals.
 */
#include "speech_service.h"

#include <memory>

namespace quil::speech {

SpeechService::SpeechService(const std::string& dataPath, QObject* parent)
    : QObject(parent), synth_(dataPath) {
    // Filled before the synthesis thread starts and not written again, so VoiceProblem can read it
    // without the lock.
    for (Voice v : {Voice::Spain, Voice::LatinAmerica}) {
        voiceProblem_[static_cast<int>(v)] = QString::fromStdString(synth_.CheckVoice(v));
    }
    playback_.setObjectName("speech playback");
    // Made without a parent, since Qt does not move an object that has one to another thread.
    output_ = new SpeechOutput;
    output_->moveToThread(&playback_);
    connect(output_, &SpeechOutput::Finished, this, [this](unsigned id) {
        // Checked on arrival: a newer Say or a Stop may have come while the signal was queued.
        if (id == generation_) {
            emit Finished();
        }
    });
    connect(output_, &SpeechOutput::Failed, this, [this](unsigned id, const QString& why) {
        if (id == generation_) {
            emit Failed(why);
        }
    });
    playback_.start();
    synthesis_ = std::thread([this] { SynthesisLoop(); });
}

SpeechService::~SpeechService() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        ++generation_; // stops a synthesis under way
    }
    wake_.notify_all();
    // The order matters: the synthesis thread posts to the output, so it ends first. The output is
    // then deleted on its own thread, where its timer runs, which needs that thread's event loop,
    // so quit comes last.
    synthesis_.join();
    QMetaObject::invokeMethod(
        output_, [this] { delete output_; }, Qt::BlockingQueuedConnection);
    playback_.quit();
    playback_.wait();
}

QString SpeechService::VoiceProblem(Voice voice) const {
    return voiceProblem_[static_cast<int>(voice)];
}

QString SpeechService::Unavailable(Voice voice) const {
    if (QString why = VoiceProblem(voice); !why.isEmpty()) {
        return why;
    }
    return NoOutputText();
}

void SpeechService::SetFirstBufferHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    firstBuffer_ = std::move(hook);
}

void SpeechService::Say(const QString& text, Voice voice, bool slow) {
    {
        std::lock_guard lock(mutex_);
        const unsigned id = ++generation_;
        // Only the newest job waits. If job 1 is being synthesized when 2 and 3 arrive, 3 replaces
        // 2, and 1 ends at its next block because the generation is now 3.
        job_ = TJob{id, text.toStdString(), voice, slow};
    }
    QMetaObject::invokeMethod(output_, &SpeechOutput::Stop, Qt::QueuedConnection);
    wake_.notify_all();
}

void SpeechService::Stop() {
    // A job still waiting is left in place, but its id is now behind, so its first block of
    // samples ends it.
    ++generation_;
    QMetaObject::invokeMethod(output_, &SpeechOutput::Stop, Qt::QueuedConnection);
}

void SpeechService::SynthesisLoop() {
    for (;;) {
        TJob job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || job_; });
            if (quit_) {
                return;
            }
            // Taken out under the lock and synthesized without it, so Say can leave the next job
            // meanwhile.
            job = std::move(*job_);
            job_.reset();
        }
        Synthesize(job);
    }
}

void SpeechService::Synthesize(const TJob& job) {
    // The stream lives on the playback thread, where the sink reads it, and is deleted
    // there whichever thread lets go of it last.
    std::shared_ptr<SampleStream> stream(new SampleStream(synth_.SampleRate()),
                                         [](SampleStream* s) { s->deleteLater(); });
    stream->moveToThread(&playback_);
    {
        std::lock_guard lock(mutex_);
        // Each stream gets its own copy, so a new hook counts from the next job on.
        stream->OnFirstBuffer = firstBuffer_;
    }
    bool started = false;
    const std::string error = synth_.Synthesize(
        job.Text, job.SpeechVoice, job.Slow, [&](const std::int16_t* samples, std::size_t count) {
            if (generation_ != job.Id) {
                return false; // a newer request, or Stop
            }
            stream->Append(samples, count);
            if (!started) {
                started = true;
                // Dropped if a newer request came meanwhile.
                QMetaObject::invokeMethod(
                    output_,
                    [this, stream, id = job.Id] {
                        if (id == generation_) {
                            output_->Play(stream, id);
                        }
                    },
                    Qt::QueuedConnection);
            }
            return true;
        });
    // Also reached after an error or an early stop, so that a stream already playing can come to
    // its end.
    stream->Finish();
    if (!error.empty()) {
        QMetaObject::invokeMethod(
            this,
            [this, id = job.Id, why = QString::fromStdString(error)] {
                if (id == generation_) {
                    emit Failed(why);
                }
            },
            Qt::QueuedConnection);
    } else if (!started) {
        // Nothing to hear: a text of blanks or punctuation.
        QMetaObject::invokeMethod(
            this,
            [this, id = job.Id] {
                // A job stopped before its first block comes here too, with no error; its old id
                // keeps it from being reported as finished.
                if (id == generation_) {
                    emit Finished();
                }
            },
            Qt::QueuedConnection);
    }
}

} // namespace quil::speech
