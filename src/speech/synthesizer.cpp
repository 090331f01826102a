#include "synthesizer.h"

#include <espeak-ng/espeak_ng.h>

#include <atomic>

namespace quil::speech {
namespace {

// espeak-ng's state is global; this guards it and says whether a synthesizer owns it.
std::mutex espeakMutex;
bool espeakOwned = false;

std::string StatusText(espeak_ng_STATUS status) {
    char buffer[512] = {};
    espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return buffer;
}

struct TCallbackTarget {
    const Synthesizer::Chunk* Chunk = nullptr;
    bool Stopped = false;
};

int OnSamples(short* wav, int count, espeak_EVENT* events) {
    auto* target = events ? static_cast<TCallbackTarget*>(events->user_data) : nullptr;
    if (!target || !wav || count <= 0) {
        return 0; // the end of the text, or events without sound
    }
    if (!(*target->Chunk)(reinterpret_cast<const std::int16_t*>(wav),
                          static_cast<std::size_t>(count))) {
        target->Stopped = true;
        return 1;
    }
    return 0;
}

} // namespace

std::string VoiceMissingText(Voice voice) {
    return std::string("The Spanish voice \"") + std::string(VoiceName(voice)) +
           "\" of espeak-ng is not installed (Debian package espeak-ng-data).";
}

Synthesizer::Synthesizer(const std::string& dataPath) {
    std::lock_guard lock(espeakMutex);
    if (espeakOwned) {
        initError_ = "espeak-ng is already in use in this program.";
        return;
    }
    espeak_ng_InitializePath(dataPath.empty() ? nullptr : dataPath.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) {
        initError_ = "espeak-ng could not start: " + StatusText(status);
        espeak_ng_Terminate();
        return;
    }
    // Synchronous: the samples come back to this program, which plays them itself.
    status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (status != ENS_OK) {
        initError_ = "espeak-ng could not start: " + StatusText(status);
        espeak_ng_Terminate();
        return;
    }
    sampleRate_ = espeak_ng_GetSampleRate();
    if (sampleRate_ <= 0) {
        initError_ = "espeak-ng reports no sample rate.";
        espeak_ng_Terminate();
        return;
    }
    espeak_SetSynthCallback(OnSamples);
    espeakOwned = true;
}

Synthesizer::~Synthesizer() {
    std::lock_guard lock(espeakMutex);
    if (initError_.empty()) {
        espeak_ng_Terminate();
        espeakOwned = false;
    }
}

// Called with the mutex held. A failed espeak_ng_SetVoiceByName leaves the previous
// voice in place, and synthesis would go on in it, so no voice counts as set then.
std::string Synthesizer::SetVoice(Voice voice) {
    if (voiceSet_ && voice_ == voice) {
        return {};
    }
    voiceSet_ = false;
    const std::string name(VoiceName(voice));
    const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(name.c_str());
    if (status == ENS_VOICE_NOT_FOUND) {
        return VoiceMissingText(voice);
    }
    if (status != ENS_OK) {
        return "espeak-ng could not set the voice \"" + name + "\": " + StatusText(status);
    }
    // The rate belongs to the voice: setting a voice puts it back to the default.
    rate_ = 0;
    voice_ = voice;
    voiceSet_ = true;
    return {};
}

std::string Synthesizer::CheckVoice(Voice voice) {
    if (!initError_.empty()) {
        return initError_;
    }
    std::lock_guard lock(espeakMutex);
    return SetVoice(voice);
}

std::string Synthesizer::Synthesize(std::string_view text, Voice voice, bool slow,
                                    const Chunk& chunk) {
    if (!initError_.empty()) {
        return initError_;
    }
    std::lock_guard lock(espeakMutex);
    if (std::string error = SetVoice(voice); !error.empty()) {
        return error;
    }
    const int rate = slow ? SlowRate : NormalRate;
    if (rate_ != rate) {
        const espeak_ng_STATUS status = espeak_ng_SetParameter(espeakRATE, rate, 0);
        if (status != ENS_OK) {
            return "espeak-ng could not set the rate of speech: " + StatusText(status);
        }
        rate_ = rate;
    }
    const std::string zeroEnded(text);
    TCallbackTarget target{&chunk, false};
    const espeak_ng_STATUS status =
        espeak_ng_Synthesize(zeroEnded.c_str(), zeroEnded.size() + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, &target);
    if (status != ENS_OK && !target.Stopped) {
        return "espeak-ng could not speak the text: " + StatusText(status);
    }
    return {};
}

std::string Synthesizer::Synthesize(std::string_view text, Voice voice, bool slow,
                                    TSpeechAudio& out) {
    out.SampleRate = sampleRate_;
    out.Samples.clear();
    return Synthesize(text, voice, slow, [&out](const std::int16_t* samples, std::size_t count) {
        out.Samples.insert(out.Samples.end(), samples, samples + count);
        return true;
    });
}

} // namespace quil::speech
