// WAV files of speech: 16-bit mono PCM.
#pragma once

#include "synthesizer.h"

#include <string>

namespace quil::speech {

// Returns why the file could not be written, or empty.
std::string WriteWav(const std::string& path, const TSpeechAudio& audio);

// Reads a 16-bit mono PCM WAV file; returns why it could not, or empty.
std::string ReadWav(const std::string& path, TSpeechAudio& audio);

} // namespace quil::speech
