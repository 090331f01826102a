// The English grammar terms, the Spanish subject pronouns and the accented letters.
// The terms travel between the parts of the program as plain strings and are compared
// byte for byte, so their wording is part of the data format of the conjugation files.
// Index 0 of every table is unused: the grammar counts from 1.
#pragma once

#include <array>
#include <string_view>

namespace quil {

inline constexpr std::array<std::string_view, 6> Moods = {
    "", "infinitive", "participle", "imperative", "indicative", "subjunctive"};

using TTenses = std::array<std::array<std::string_view, 6>, 6>;

inline constexpr TTenses Tenses = {{
    {},
    {"", "infinitive"},
    {"", "gerund", "past participle"},
    {"", "imperative"},
    {"", "present", "imperfect", "preterite", "future", "conditional"},
    {"", "present", "imperfect"},
}};

inline constexpr std::array<int, 6> TenseCounts = {0, 1, 2, 1, 5, 2};

inline constexpr std::array<std::string_view, 3> FormKinds = {"", "affirmative", "negative"};
inline constexpr std::array<std::string_view, 3> Numbers = {"", "singular", "plural"};
inline constexpr std::array<std::string_view, 4> Persons = {"", "1st person", "2nd person",
                                                            "3rd person"};
inline constexpr std::array<std::string_view, 3> Genders = {"", "masculine", "feminine"};

// [number][person]
using TPronouns = std::array<std::array<std::string_view, 4>, 3>;

inline constexpr TPronouns PronounsMasc = {{
    {},
    {"", "yo", "tú", "él"},
    {"", "nosotros", "vosotros", "ellos"},
}};

inline constexpr TPronouns PronounsFem = {{
    {},
    {"", "yo", "tú", "ella"},
    {"", "nosotras", "vosotras", "ellas"},
}};

// The letters of the main window's buttons btLetter1 ... btLetter6.
inline constexpr std::array<std::string_view, 7> Letters = {"", "á", "é", "í", "ó", "ú", "ñ"};

// The one other letter of the answers (averigüé), typed by a key of its own.
inline constexpr std::string_view LetterUDiaeresis = "ü";

// Marker for number and person in the moods "infinitive" and "participle".
inline constexpr std::string_view NoSlot = "-";

} // namespace quil
