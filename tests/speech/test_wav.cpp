// WAV files: what is written reads back the same; what is not a 16-bit mono WAV is refused.
#include "wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using quil::speech::TSpeechAudio;

// The samples include both ends of the 16-bit range and small values of either sign, so clipping,
// a lost sign or swapped bytes would show in the comparison.
TEST(Wav, WrittenAndReadBack) {
    const fs::path file = fs::temp_directory_path() / "quillora-wav-roundtrip.wav";
    TSpeechAudio audio;
    audio.SampleRate = 22050;
    audio.Samples = {0, 1, -1, 32767, -32768, 1234, -4321};
    ASSERT_EQ(quil::speech::WriteWav(file.string(), audio), "");
    // A 44-byte header, then two bytes per sample: 44 + 2 * 7 = 58 here.
    EXPECT_EQ(fs::file_size(file), 44u + 2 * audio.Samples.size());
    TSpeechAudio back;
    ASSERT_EQ(quil::speech::ReadWav(file.string(), back), "");
    EXPECT_EQ(back.SampleRate, 22050);
    EXPECT_EQ(back.Samples, audio.Samples);
    fs::remove(file);
}

TEST(Wav, RefusesWhatItCannotRead) {
    const fs::path file = fs::temp_directory_path() / "quillora-wav-bad.wav";
    const std::string cases[] = {
        "",
        "RIFF\x24\0\0\0WAVX",
        // 8-bit stereo
        std::string(
            "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x22\x56\0\0\x88\x58\x01\0\x02\0\x08\0",
            36),
        // a data chunk longer than the file
        std::string(
            "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
            "data\xff\0\0\0",
            44),
    };
    for (const std::string& bytes : cases) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before ReadWav opens the file; opening it again truncates the case before.
        std::ofstream(file, std::ios::binary) << bytes;
        TSpeechAudio audio;
        EXPECT_NE(quil::speech::ReadWav(file.string(), audio), "") << bytes.size();
    }
    fs::remove(file);
    TSpeechAudio audio;
    // With the file removed, the folder this path needs does not exist, so WriteWav must return an
    // error text.
    EXPECT_NE(quil::speech::WriteWav((file / "no" / "such.wav").string(), audio), "");
}
