// Synthesis with espeak-ng: real Spanish speech, the voices and the rate actually used,
// and clear errors when the voice or the data are missing.
#include "synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;
using quil::speech::Synthesizer;
using quil::speech::TSpeechAudio;
using quil::speech::Voice;
using quil::speech::VoiceMissingText;

namespace {

double Seconds(const TSpeechAudio& a) {
    return static_cast<double>(a.Samples.size()) / a.SampleRate;
}

double Rms(const TSpeechAudio& a) {
    double sum = 0;
    for (std::int16_t s : a.Samples) {
        sum += static_cast<double>(s) * s;
    }
    return a.Samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(a.Samples.size()));
}

// Where the energy of the sound lies, from 0 (its start) to 1 (its end), counted over the
// span between the first and the last sample above a twentieth of the loudest.
double EnergyCentre(const TSpeechAudio& a) {
    int loudest = 0;
    for (std::int16_t s : a.Samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    std::size_t begin = 0;
    std::size_t end = a.Samples.size();
    while (begin < end && std::abs(a.Samples[begin]) * 20 < loudest) {
        ++begin;
    }
    while (end > begin && std::abs(a.Samples[end - 1]) * 20 < loudest) {
        --end;
    }
    double weight = 0;
    double moment = 0;
    for (std::size_t k = begin; k < end; ++k) {
        const double power = static_cast<double>(a.Samples[k]) * a.Samples[k];
        weight += power;
        moment += power * static_cast<double>(k - begin);
    }
    return end > begin && weight > 0 ? moment / weight / static_cast<double>(end - begin) : 0;
}

TSpeechAudio Say(Synthesizer& synth, const char* text, Voice voice, bool slow = false) {
    TSpeechAudio audio;
    const std::string error = synth.Synthesize(text, voice, slow, audio);
    EXPECT_EQ(error, "") << text;
    return audio;
}

} // namespace

TEST(Synthesizer, SpeaksAFormInBothVoices) {
    Synthesizer synth;
    ASSERT_EQ(synth.InitError(), "");
    for (Voice voice : {Voice::Spain, Voice::LatinAmerica}) {
        SCOPED_TRACE(std::string(quil::speech::VoiceName(voice)));
        EXPECT_EQ(synth.CheckVoice(voice), "");
        const TSpeechAudio audio = Say(synth, "yo hablo", voice);
        EXPECT_EQ(audio.SampleRate, synth.SampleRate());
        EXPECT_GE(Seconds(audio), 0.4);
        EXPECT_LE(Seconds(audio), 2.0);
        // Speech, not silence: full-scale is 32767, espeak-ng speaks at a few thousand.
        EXPECT_GT(Rms(audio), 500.0);
    }
}

// Where the stress falls is what the written accent means. espeak-ng's sound varies a
// little from one call to the next, so the test looks at where the energy of the word
// lies: late when the last syllable is stressed, early when the one before it is.
TEST(Synthesizer, TheWrittenAccentIsHeard) {
    Synthesizer synth;
    const char* pairs[][2] = {
        {"habló", "hablo"}, {"esté", "este"}, {"hablé", "hable"}, {"él habló", "él hablo"}};
    for (Voice voice : {Voice::Spain, Voice::LatinAmerica}) {
        for (const auto& pair : pairs) {
            const double late = EnergyCentre(Say(synth, pair[0], voice));
            const double early = EnergyCentre(Say(synth, pair[1], voice));
            EXPECT_GT(late, early + 0.15) << pair[0] << " / " << pair[1];
        }
    }
}

// A voice change that failed silently would go on in the previous voice. The Latin
// American voice speaks more slowly than Spain's; repeats of one voice differ by far less.
TEST(Synthesizer, EachVoiceIsTheOneAskedFor) {
    Synthesizer synth;
    const double spain = Seconds(Say(synth, "yo hablo", Voice::Spain));
    const double latin = Seconds(Say(synth, "yo hablo", Voice::LatinAmerica));
    const double again = Seconds(Say(synth, "yo hablo", Voice::Spain));
    EXPECT_GT(latin, spain * 1.05);
    EXPECT_NEAR(again, spain, spain * 0.02);
}

TEST(Synthesizer, SpeakingSlowlyTakesLonger) {
    Synthesizer synth;
    const double normal = Seconds(Say(synth, "nosotros hablábamos", Voice::Spain));
    const double slow = Seconds(Say(synth, "nosotros hablábamos", Voice::Spain, true));
    const double back = Seconds(Say(synth, "nosotros hablábamos", Voice::Spain));
    EXPECT_GT(slow, normal * 1.2);
    EXPECT_NEAR(back, normal, normal * 0.02);
}

TEST(Synthesizer, TheChunkCanStopSynthesis) {
    Synthesizer synth;
    int calls = 0;
    const std::string error = synth.Synthesize(
        "nosotros hablábamos con ellos mientras vosotros estabais en casa", Voice::Spain, false,
        [&calls](const std::int16_t*, std::size_t) { return ++calls < 2; });
    EXPECT_EQ(error, "");
    EXPECT_EQ(calls, 2);
    // And the next text is spoken whole.
    EXPECT_GE(Seconds(Say(synth, "yo hablo", Voice::Spain)), 0.4);
}

// espeak-ng's voice is process-wide: one synthesizer's voice change must not leak into
// what another one says.
TEST(Synthesizer, SynthesizersShareOneEspeak) {
    Synthesizer first;
    Synthesizer second;
    ASSERT_EQ(second.InitError(), "");
    const double spain = Seconds(Say(first, "yo hablo", Voice::Spain));
    Say(second, "yo hablo", Voice::LatinAmerica);
    EXPECT_NEAR(Seconds(Say(first, "yo hablo", Voice::Spain)), spain, spain * 0.02);
    Synthesizer elsewhere("/nonexistent-espeak-data");
    EXPECT_NE(elsewhere.InitError(), "");
}

// espeak-ng starts once per process, with the first data folder it is given, so these run
// in a process of their own.
class SynthesizerData : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SynthesizerData, NoDataIsAClearError) {
    const fs::path empty = fs::temp_directory_path() / "quillora-no-espeak-data";
    fs::create_directories(empty);
    EXPECT_EXIT(
        {
            Synthesizer synth(empty.string());
            TSpeechAudio audio;
            const bool clear =
                synth.InitError().find("espeak-ng could not start") == 0 &&
                synth.CheckVoice(Voice::Spain) == synth.InitError() &&
                synth.Synthesize("yo hablo", Voice::Spain, false, audio) == synth.InitError();
            std::fprintf(stderr, "%s\n", synth.InitError().c_str());
            std::exit(clear ? 0 : 1);
        },
        testing::ExitedWithCode(0), "espeak-ng could not start");
    fs::remove_all(empty);
}

// espeak-ng's data with English only, as a partial install would leave it.
TEST_F(SynthesizerData, AMissingVoiceIsAClearError) {
    const std::string source = QUIL_ESPEAK_DATA;
    if (source.empty() || !fs::exists(fs::path(source) / "phontab")) {
        GTEST_SKIP() << "espeak-ng's data folder was not found when the build was configured";
    }
    const fs::path data = fs::temp_directory_path() / "quillora-espeak-without-spanish";
    fs::remove_all(data);
    fs::create_directories(data / "lang" / "gmw");
    for (const char* f :
         {"phontab", "phonindex", "phondata", "intonations", "phondata-manifest", "en_dict"}) {
        fs::create_symlink(fs::path(source) / f, data / f);
    }
    fs::create_symlink(fs::path(source) / "lang" / "gmw" / "en", data / "lang" / "gmw" / "en");
    EXPECT_EXIT(
        {
            Synthesizer synth(data.string());
            TSpeechAudio audio;
            // No fallback to another voice: nothing is spoken.
            const bool clear =
                synth.InitError().empty() &&
                synth.CheckVoice(Voice::Spain) == VoiceMissingText(Voice::Spain) &&
                synth.CheckVoice(Voice::LatinAmerica) == VoiceMissingText(Voice::LatinAmerica) &&
                synth.Synthesize("yo hablo", Voice::Spain, false, audio) ==
                    VoiceMissingText(Voice::Spain) &&
                audio.Samples.empty();
            std::fprintf(stderr, "%s\n", synth.CheckVoice(Voice::Spain).c_str());
            std::exit(clear ? 0 : 1);
        },
        testing::ExitedWithCode(0), "voice \"es\" of espeak-ng is not installed");
    fs::remove_all(data);
}
