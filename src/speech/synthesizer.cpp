#include "synthesizer.h"

#include <espeak-ng/espeak_ng.h>

#include <cstdio>
#include <mutex>
#include <pthread.h>

#if defined(__ELF__)
// espeak-ng 1.51 makes a sound device of its own in espeak_ng_InitializeOutput even for
// synchronous output, which it never plays (later versions make one only to play it):
// through pcaudiolib it connects to PulseAudio, which lays out its runtime folder and
// files in the learner's home, or else opens ALSA. Quillora plays the samples itself, so
// espeak-ng gets no device. Defined here, in the program or in the plugin that espeak-ng
// is loaded for, this function is found before pcaudiolib's when espeak-ng's calls are
// bound.
struct audio_object;
extern "C" [[gnu::visibility("default")]] audio_object*
create_audio_device_object(const char* /*device*/, const char* /*application*/,
                           const char* /*description*/) {
    return nullptr;
}
#endif

namespace quil::speech {
namespace {

// espeak-ng's state is global, and so is what this file knows of it. espeak-ng is never
// terminated: in 1.51 espeak_ng_Terminate can wait forever for its own queue thread, and
// the process ends soon enough.
struct TEngine {
    std::mutex Mutex;
    bool Started = false;
    std::string RequestedPath; // as the first synthesizer gave it
    std::string InitError;
    int SampleRate = 0;
    bool VoiceSet = false; // a failed voice change leaves none set
    Voice CurrentVoice = DefaultVoice;
    int Rate = 0;
};

TEngine& Engine() {
    static TEngine* engine = new TEngine; // never destroyed, like espeak-ng's own state
    return *engine;
}

std::string StatusText(espeak_ng_STATUS status) {
    char buffer[512] = {};
    espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return buffer;
}

void Start(TEngine& e, const std::string& dataPath) {
    e.Started = true;
    e.RequestedPath = dataPath;
    espeak_ng_InitializePath(dataPath.empty() ? nullptr : dataPath.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status == ENS_OK) {
        // Synchronous: the samples come back to this program, which plays them itself.
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    }
    if (status != ENS_OK) {
        e.InitError = "espeak-ng could not start: " + StatusText(status);
        return;
    }
    e.SampleRate = espeak_ng_GetSampleRate();
    if (e.SampleRate <= 0) {
        e.InitError = "espeak-ng reports no sample rate.";
        return;
    }
}

// espeak-ng 1.51 reads stack memory it never wrote while it translates a clause (valgrind:
// uninitialised values in utf8_in, from a stack allocation of its own) and walks back over
// it until it meets a blank. On a worker thread's used stack that walk can run into
// unmapped memory. Blanks laid below the caller before each call end the walk at once.
[[gnu::noinline]] void LayBlanksBelow() {
    volatile unsigned char area[512 * 1024];
    for (std::size_t i = 0; i < sizeof area; ++i) {
        area[i] = ' ';
    }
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

// Called with the mutex held. A failed espeak_ng_SetVoiceByName leaves the previous
// voice in place, and synthesis would go on in it, so no voice counts as set then.
std::string SetVoice(TEngine& e, Voice voice) {
    if (e.VoiceSet && e.CurrentVoice == voice) {
        return {};
    }
    e.VoiceSet = false;
    const std::string name(VoiceName(voice));
    const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(name.c_str());
    if (status == ENS_VOICE_NOT_FOUND) {
        return VoiceMissingText(voice);
    }
    if (status != ENS_OK) {
        return "espeak-ng could not set the voice \"" + name + "\": " + StatusText(status);
    }
    // Setting a voice puts the rate back to the voice's own.
    e.Rate = 0;
    e.CurrentVoice = voice;
    e.VoiceSet = true;
    return {};
}

} // namespace

std::string VoiceMissingText(Voice voice) {
    return std::string("The Spanish voice \"") + std::string(VoiceName(voice)) +
           "\" of espeak-ng is not installed (Debian package espeak-ng-data).";
}

Synthesizer::Synthesizer(const std::string& dataPath) {
    TEngine& e = Engine();
    std::lock_guard lock(e.Mutex);
    if (!e.Started) {
        Start(e, dataPath);
    } else if (dataPath != e.RequestedPath) {
        initError_ = "espeak-ng has already been started with another data folder.";
        return;
    }
    initError_ = e.InitError;
    sampleRate_ = e.SampleRate;
}

std::string Synthesizer::CheckVoice(Voice voice) {
    if (!initError_.empty()) {
        return initError_;
    }
    TEngine& e = Engine();
    std::lock_guard lock(e.Mutex);
    return SetVoice(e, voice);
}

std::string Synthesizer::Synthesize(std::string_view text, Voice voice, bool slow,
                                    const Chunk& chunk) {
    if (!initError_.empty()) {
        return initError_;
    }
    TEngine& e = Engine();
    std::lock_guard lock(e.Mutex);
    if (std::string error = SetVoice(e, voice); !error.empty()) {
        return error;
    }
    const int rate = slow ? SlowRate : NormalRate;
    if (e.Rate != rate) {
        const espeak_ng_STATUS status = espeak_ng_SetParameter(espeakRATE, rate, 0);
        if (status != ENS_OK) {
            return "espeak-ng could not set the rate of speech: " + StatusText(status);
        }
        e.Rate = rate;
    }
    const std::string zeroEnded(text);
    TCallbackTarget target{&chunk, false};

    espeak_SetSynthCallback(OnSamples);
    LayBlanksBelow();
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
