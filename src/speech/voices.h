// The two Spanish voices Quillora speaks with, and the rates of speech.
#pragma once

#include <optional>
#include <string_view>

namespace quil::speech {

enum class Voice { Spain, LatinAmerica };

// Spain's voice is the default: the drill's vosotros forms are Spain's.
inline constexpr Voice DefaultVoice = Voice::Spain;

// espeak-ng's names of the voices.
constexpr std::string_view VoiceName(Voice v) {
    return v == Voice::Spain ? "es" : "es-419";
}

constexpr std::optional<Voice> VoiceFromName(std::string_view name) {
    if (name == "es") {
        return Voice::Spain;
    }
    if (name == "es-419") {
        return Voice::LatinAmerica;
    }
    return std::nullopt;
}

// Words per minute: espeak-ng's normal rate, and a slower one for learners.
constexpr int NormalRate = 175;
constexpr int SlowRate = 120;

} // namespace quil::speech
