/*
 * Turns the exercise settings into text entries and back, and works out where the settings file
 * lies, without opening it. Writing and reading walk the same ChoiceKeys table and the same
 * ForEachTenseKey, so a value is looked for under the key it was stored with. On the way back the
 * choices gather in a separate selection, which replaces the old one only if it has no gap.
 */
#include "remembered.h"

#include "grammar.h"
#include "question.h"
#include "rules.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace quil {
namespace fs = std::filesystem;

namespace {

// The eleven choices of the dialog by their keys, in its order.
struct TChoiceKey {
    const char* Key;
    // A pointer to member lets one row serve both directions: ExerciseEntries reads the flag
    // through it and ExerciseFromEntries sets it.
    bool TSelection::*Field;
};
constexpr TChoiceKey ChoiceKeys[] = {
    {"Exercise/Regular", &TSelection::Regular},
    {"Exercise/Irregular", &TSelection::Irregular},
    {"Exercise/SemiIrregular", &TSelection::SemiIrregular},
    {"Exercise/Indicative", &TSelection::ExInd},
    {"Exercise/Subjunctive", &TSelection::ExSubj},
    {"Exercise/Imperative", &TSelection::ExImp},
    {"Exercise/Participle", &TSelection::ExPart},
    {"Exercise/Affirmative", &TSelection::ExAff},
    {"Exercise/Negative", &TSelection::ExNeg},
    {"Exercise/Masculine", &TSelection::ExMasc},
    {"Exercise/Feminine", &TSelection::ExFem},
};

constexpr const char* QuestionsKey = "Exercise/Questions";

// "Tenses/" and the tense's section in the conjugation files: a name that is a file
// format already, and so never changes. The imperative has no box.
template <typename F> void ForEachTenseKey(F f) {
    for (const TMood m : AllMoods) {
        if (m == TMood::Infinitive || m == TMood::Imperative) {
            continue;
        }
        for (int t = 1; t <= TenseCount(m); ++t) {
            const TTense tense = TenseOf(m, t);
            f("Tenses/" + std::string(FindSlotSection(m, tense)->Section), m, tense);
        }
    }
}

// Just the exact texts "true" and "false" count; a missing key, "True" or "1" gives nothing, and
// the caller then leaves its value as it was.
std::optional<bool> Boolean(const TSettingsEntries& e, const std::string& key) {
    auto it = e.find(key);
    if (it == e.end()) {
        return std::nullopt;
    }
    if (it->second == "true") {
        return true;
    }
    if (it->second == "false") {
        return false;
    }
    return std::nullopt;
}

const char* Text(bool b) {
    return b ? "true" : "false";
}

} // namespace

fs::path SettingsFile(const char* xdgConfigHome, const char* home) {
    // Null is ruled out before the dereference, so an unset variable and an empty one both fall
    // through to home.
    if (xdgConfigHome && *xdgConfigHome && fs::path(xdgConfigHome).is_absolute()) {
        return fs::path(xdgConfigHome) / "quillora" / SettingsFileName;
    }
    if (home && *home) {
        return fs::path(home) / ".config" / "quillora" / SettingsFileName;
    }
    return {};
}

TSettingsEntries ExerciseEntries(const TExerciseSettings& s) {
    TSettingsEntries e;
    e[QuestionsKey] = std::to_string(s.NQuestions);
    for (const TChoiceKey& c : ChoiceKeys) {
        e[c.Key] = Text(s.*c.Field);
    }
    ForEachTenseKey([&](const std::string& key, TMood m, TTense t) {
        e[key] = Text(s.ExTenses.Allowed(m, t));
    });
    return e;
}

TExerciseSettings ExerciseFromEntries(const TSettingsEntries& Entries,
                                      const TExerciseSettings& Base) {
    TExerciseSettings s = Base;
    if (auto it = Entries.find(QuestionsKey); it != Entries.end()) {
        const std::string& text = it->second;
        long long n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The number must fill the whole text, so "20x" is refused. Parsing as long long lets
        // 3000000000 be read and then turned down by the int limit, while "-5" passes and is
        // raised to 10.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
            n <= std::numeric_limits<int>::max()) {
            s.NQuestions = static_cast<int>(std::max<long long>(n, 10));
        }
    }
    TSelection selection = Base.Selection();
    for (const TChoiceKey& c : ChoiceKeys) {
        if (const std::optional<bool> b = Boolean(Entries, c.Key)) {
            selection.*c.Field = *b;
        }
    }
    ForEachTenseKey([&](const std::string& key, TMood m, TTense t) {
        if (const std::optional<bool> b = Boolean(Entries, key)) {
            selection.ExTenses.Set(m, t, *b);
        }
    });
    // The choices are taken together or not at all: with Masculine and Feminine both "false" the
    // gap is Gender and Base's selection stays, though a number of questions read above is kept.
    if (FirstChoiceGap(selection) == TChoiceGap::None) {
        s.Selection() = selection;
    }
    return s;
}

} // namespace quil
