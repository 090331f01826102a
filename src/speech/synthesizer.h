// Spanish speech from text with espeak-ng, as 16-bit mono samples. Needs no sound device.
#pragma once

#include "voices.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quil::speech {

struct TSpeechAudio {
    int SampleRate = 0;
    std::vector<std::int16_t> Samples;
};

// espeak-ng keeps one state per process: every synthesizer shares it, one call at a time.
// It is started by the first synthesizer, with that one's data folder, and lives until
// the process ends.
class Synthesizer {
public:
    // dataPath: a folder holding espeak-ng-data; empty for espeak-ng's own.
    explicit Synthesizer(const std::string& dataPath = {});
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    // Why espeak-ng could not start; empty when it did.
    const std::string& InitError() const { return initError_; }
    int SampleRate() const { return sampleRate_; }

    // Why the voice cannot be used; empty when it can.
    std::string CheckVoice(Voice voice);

    // Each block of samples goes to chunk as espeak-ng makes it; chunk returns false to
    // stop. Returns why the text could not be spoken, or empty.
    using Chunk = std::function<bool(const std::int16_t* samples, std::size_t count)>;
    std::string Synthesize(std::string_view text, Voice voice, bool slow, const Chunk& chunk);
    std::string Synthesize(std::string_view text, Voice voice, bool slow, TSpeechAudio& out);

private:
    std::string initError_;
    int sampleRate_ = 0;
};

// The message for a voice that espeak-ng does not have.
std::string VoiceMissingText(Voice voice);

} // namespace quil::speech
