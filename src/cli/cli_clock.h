// The clock of the commands that store or read the history.
#pragma once

#include "recall.h"

#include <optional>
#include <string_view>

namespace quil {

// The name of the variable that fixes the clock, for tests only: a UTC time written
// "2026-03-05T10:00:00Z". Every reading of the clock then gives that time.
inline constexpr const char* TestNowVariable = "QUILLORA_TEST_NOW";

// The time now, or the time QUILLORA_TEST_NOW fixes.
TMillis CliNow();

// "YYYY-MM-DDTHH:MM:SSZ" as milliseconds since the epoch; nothing for any other text.
std::optional<TMillis> ParseUtcTime(std::string_view text);

// "YYYY-MM-DD": the start of that day in local time; nothing for any other text.
std::optional<TMillis> ParseLocalDate(std::string_view text);

} // namespace quil
