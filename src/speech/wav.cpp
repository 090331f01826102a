/*
 * Turns speech samples into 16-bit mono PCM WAV files and back. Writing builds the whole file in a
 * string, a 44-byte header and then the samples, and puts it on disk with one write. Reading loads
 * the whole file, walks its chunks in order and copies the samples out once a format chunk has
 * been accepted. Both directions report a failure as text, with an empty string for success.
 */
#include "wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace quil::speech {
namespace {

// WAV is little-endian whatever the machine.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Starts at the highest byte, so the bytes 34 12 give 0x12 and then 0x1234. The caller must have
// checked that all the bytes lie inside the string.
std::uint32_t Get(const std::string& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

} // namespace

std::string WriteWav(const std::string& path, const TSpeechAudio& audio) {
    const auto dataBytes = static_cast<std::uint32_t>(audio.Samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own id and size field, 8 of the 44 header bytes: 100 samples
    // make 200 data bytes and a size of 236.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);                                           // size of the format chunk
    Put(out, 1, 2);                                            // PCM
    Put(out, 1, 2);                                            // mono
    Put(out, static_cast<std::uint32_t>(audio.SampleRate), 4); // frames per second
    Put(out, static_cast<std::uint32_t>(audio.SampleRate) * 2, 4);
    Put(out, 2, 2);  // bytes per frame
    Put(out, 16, 2); // bits per sample
    out += "data";
    Put(out, dataBytes, 4);
    for (std::int16_t s : audio.Samples) {
        Put(out, static_cast<std::uint16_t>(s), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return "Cannot write " + path + ": " + std::strerror(errno);
    }
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes what is still buffered, so a full disk may show only now; the stream is
    // therefore tested again afterwards.
    file.close();
    if (!file) {
        return "Cannot write " + path + ": " + std::strerror(errno);
    }
    return {};
}

std::string ReadWav(const std::string& path, TSpeechAudio& audio) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return "Cannot read " + path;
    }
    const std::string in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 12 || in.compare(0, 4, "RIFF") != 0 || in.compare(8, 4, "WAVE") != 0) {
        return path + " is no WAV file";
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= in.size()) {
        const std::string id = in.substr(at, 4);
        const std::uint32_t size = Get(in, at + 4, 4);
        const std::size_t body = at + 8;
        // Subtracting cannot wrap, as the loop condition keeps body within the file, while body +
        // size could where size_t has 32 bits.
        if (size > in.size() - body) {
            return path + ": chunk \"" + id + "\" runs past the end";
        }
        if (id == "fmt ") {
            // The size test comes first so that the reads up to offset 15 stay inside the chunk.
            if (size < 16 || Get(in, body, 2) != 1 || Get(in, body + 2, 2) != 1 ||
                Get(in, body + 14, 2) != 16) {
                return path + " is not 16-bit mono PCM";
            }
            audio.SampleRate = static_cast<int>(Get(in, body + 4, 4));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return path + ": data before format";
            }
            // An odd last byte is dropped: 5 bytes give 2 samples.
            audio.Samples.resize(size / 2);
            for (std::size_t i = 0; i < audio.Samples.size(); ++i) {
                audio.Samples[i] = static_cast<std::int16_t>(Get(in, body + 2 * i, 2));
            }
            return {};
        }
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    return path + " has no sound data";
}

} // namespace quil::speech
