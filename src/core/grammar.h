// The English grammar terms, the Spanish subject pronouns and the accented letters.
// The enums below are the grammar inside the program; the terms are its text, made at the
// edge: the questions, the review and the CLI's exports. Index 0 of every table is unused:
// the grammar counts from 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quil {

inline constexpr std::array<std::string_view, 6> Moods = {
    "", "infinitive", "participle", "imperative", "indicative", "subjunctive"};

// The tenses, each once: the present and the imperfect serve two moods.
inline constexpr std::array<std::string_view, 10> TenseTerms = {
    "",        "infinitive", "gerund",    "past participle", "imperative",
    "present", "imperfect",  "preterite", "future",          "conditional"};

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

// The grammar as types. Each value is its term's index in the tables above, so the one
// table of terms serves both ways (Term and the ...OfTerm lookups).
enum class TMood : std::uint8_t { Infinitive = 1, Participle, Imperative, Indicative, Subjunctive };
enum class TNumber : std::uint8_t { Singular = 1, Plural };
enum class TPerson : std::uint8_t { First = 1, Second, Third };
enum class TGender : std::uint8_t { Masculine = 1, Feminine };
enum class TForm : std::uint8_t { Affirmative = 1, Negative };
enum class TTense : std::uint8_t {
    Infinitive = 1,
    Gerund,
    PastParticiple,
    Imperative,
    Present,
    Imperfect,
    Preterite,
    Future,
    Conditional,
};

// The tenses of each mood in table order: [mood][tense], both from 1.
using TTenses = std::array<std::array<TTense, 6>, 6>;
inline constexpr TTenses Tenses = {{
    {},
    {TTense{}, TTense::Infinitive},
    {TTense{}, TTense::Gerund, TTense::PastParticiple},
    {TTense{}, TTense::Imperative},
    {TTense{}, TTense::Present, TTense::Imperfect, TTense::Preterite, TTense::Future,
     TTense::Conditional},
    {TTense{}, TTense::Present, TTense::Imperfect},
}};

inline constexpr std::array<TMood, 5> AllMoods = {
    TMood::Infinitive, TMood::Participle, TMood::Imperative, TMood::Indicative, TMood::Subjunctive};
inline constexpr std::array<TNumber, 2> AllNumbers = {TNumber::Singular, TNumber::Plural};
inline constexpr std::array<TPerson, 3> AllPersons = {TPerson::First, TPerson::Second,
                                                      TPerson::Third};
inline constexpr std::array<TGender, 2> AllGenders = {TGender::Masculine, TGender::Feminine};
inline constexpr std::array<TForm, 2> AllForms = {TForm::Affirmative, TForm::Negative};

// A value's index in its term table (and in the selection's [mood][tense] marks).
template <class E> constexpr std::size_t Index(E Value) {
    return static_cast<std::size_t>(Value);
}

constexpr std::string_view Term(TMood m) {
    return Moods[Index(m)];
}
constexpr std::string_view Term(TNumber n) {
    return Numbers[Index(n)];
}
constexpr std::string_view Term(TPerson p) {
    return Persons[Index(p)];
}
constexpr std::string_view Term(TGender g) {
    return Genders[Index(g)];
}
constexpr std::string_view Term(TForm f) {
    return FormKinds[Index(f)];
}
constexpr std::string_view Term(TTense t) {
    return TenseTerms[Index(t)];
}

// How many tenses the mood has; its tenses are counted from 1.
constexpr int TenseCount(TMood m) {
    return TenseCounts[Index(m)];
}
// Tense t (from 1) of the mood.
constexpr TTense TenseOf(TMood m, int t) {
    return Tenses[Index(m)][static_cast<std::size_t>(t)];
}
// The tense's place (from 1) in its mood, as the selection's marks count; 0 for a tense
// the mood does not have.
constexpr std::size_t TenseIndex(TMood m, TTense t) {
    for (int k = 1; k <= TenseCounts[Index(m)]; ++k) {
        if (TenseOf(m, k) == t) {
            return static_cast<std::size_t>(k);
        }
    }
    return 0;
}

// The moods with persons (and so with a number, a person and a pronoun slot): the
// imperative, the indicative and the subjunctive; not the infinitive nor the participle.
constexpr bool IsPersonalMood(TMood m) {
    return m >= TMood::Imperative;
}

namespace detail {
template <class E, std::size_t N>
constexpr std::optional<E> OfTerm(std::string_view Text,
                                  const std::array<std::string_view, N>& Terms) {
    for (std::size_t i = 1; i < N; ++i) {
        if (Terms[i] == Text) {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}
} // namespace detail

// The value of a term; nothing for a text that is none of its terms ("-" included).
constexpr std::optional<TMood> MoodOfTerm(std::string_view t) {
    return detail::OfTerm<TMood>(t, Moods);
}
constexpr std::optional<TNumber> NumberOfTerm(std::string_view t) {
    return detail::OfTerm<TNumber>(t, Numbers);
}
constexpr std::optional<TPerson> PersonOfTerm(std::string_view t) {
    return detail::OfTerm<TPerson>(t, Persons);
}
constexpr std::optional<TGender> GenderOfTerm(std::string_view t) {
    return detail::OfTerm<TGender>(t, Genders);
}
constexpr std::optional<TForm> FormOfTerm(std::string_view t) {
    return detail::OfTerm<TForm>(t, FormKinds);
}
constexpr std::optional<TTense> TenseOfTerm(std::string_view t) {
    return detail::OfTerm<TTense>(t, TenseTerms);
}

// The imperative's 3rd persons are the polite "you": [number].
inline constexpr std::array<std::string_view, 3> UstedPronouns = {"", "usted", "ustedes"};

// Whether the answer in the mood starts with its subject pronoun: in the indicative and
// the subjunctive, and in the imperative when the learner asks for its pronouns.
constexpr bool TakesPronoun(TMood m, bool UseImpPron) {
    return m == TMood::Indicative || m == TMood::Subjunctive ||
           (m == TMood::Imperative && UseImpPron);
}

// The subject pronoun of a person in a mood: "ella", "nosotros", and "usted" for the
// imperative's 3rd person singular.
constexpr std::string_view SubjectPronoun(TGender g, TNumber n, TPerson p, TMood m) {
    if (m == TMood::Imperative && p == TPerson::Third) {
        return UstedPronouns[Index(n)];
    }
    return (g == TGender::Masculine ? PronounsMasc : PronounsFem)[Index(n)][Index(p)];
}

// Calls Visit for every subject pronoun once: the masculine and feminine tables (their
// shared words once), then "usted" and "ustedes".
template <class F> constexpr void ForEachPronoun(F Visit) {
    for (std::size_t n = 1; n <= 2; ++n) {
        for (std::size_t p = 1; p <= 3; ++p) {
            Visit(PronounsMasc[n][p]);
            if (PronounsFem[n][p] != PronounsMasc[n][p]) {
                Visit(PronounsFem[n][p]);
            }
        }
    }
    Visit(UstedPronouns[1]);
    Visit(UstedPronouns[2]);
}

// The letters of the main window's buttons btLetter1 ... btLetter6.
inline constexpr std::array<std::string_view, 7> Letters = {"", "á", "é", "í", "ó", "ú", "ñ"};

// The one other letter of the answers (averigüé), typed by a key of its own.
inline constexpr std::string_view LetterUDiaeresis = "ü";

// Marker for number and person in the moods "infinitive" and "participle".
inline constexpr std::string_view NoSlot = "-";

} // namespace quil
