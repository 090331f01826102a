// Comparing a typed answer with the expected one letter by letter: capitals, blanks,
// written marks, and the parts of an answer (pronoun, "no", verb form).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quil {

// Lower case of the ASCII and Latin-1 letters (Á > á, Ñ > ñ); everything else unchanged.
std::string FoldCase(std::string_view s);

// The letters without accent, diaeresis or tilde (á > a, Ü > U, ñ > n).
std::string FoldMarks(std::string_view s);

// FoldMarks(a) == FoldMarks(b), without making either.
bool SameLetters(std::string_view a, std::string_view b);

// The words of a text: runs of characters between blanks (spaces, tabs, no-break spaces).
std::vector<std::string_view> Words(std::string_view s);

// The words joined by single spaces: no blank at either end, none doubled.
std::string TidyBlanks(std::string_view s);

// The words run together, every blank left out.
std::string WithoutBlanks(std::string_view s);

// What is wrong with the blanks of Typed, which equals Expected once the blanks are left out:
// "a blank at the start", "a double blank", "a blank missing", ... joined by ", ".
std::string BlankDetail(std::string_view Typed, std::string_view Expected);

// Typed and Expected differ in written marks only, position by position.
struct TMarkDifference {
    std::string Subject; // "the accent", "the accents", "the diaeresis", "the tilde", ...
    // "á", "no accent on a", "é, not è" (another accent on the letter), "é, not í" (the accent
    // on another vowel of the word); several joined as "á and ó", "á, é and ó".
    std::string Letters;
    bool Plural = false; // the subject takes "differ"
};

// Compares two texts of the same letters; nullopt when anything but the marks differs
// (or nothing does).
std::optional<TMarkDifference> MarkDifference(std::string_view Typed, std::string_view Expected);

// An answer cut into its parts. Pronouns are recognised without their accents (tu, el).
struct TAnswerParts {
    std::string Pronoun;  // as written; "" when the answer starts with none
    bool Negated = false; // "no" stands before the verb form (or before the pronoun)
    bool NoFirst = false; // "no" stands before the pronoun
    std::string Form;     // the rest, words joined by single spaces
};

// Parts of an answer whose blanks are tidied.
TAnswerParts SplitAnswer(std::string_view Answer);

// The other gender's pronoun (él - ella, nosotros - nosotras ...), "" for the others.
std::string_view OtherGenderPronoun(std::string_view Pronoun);

// The change of the stressed stem vowel from a regular stem to a changed one, as
// "e > ie", "o > ue", "u > ue", "e > ye" or "i > í"; "" when the stems differ otherwise.
std::string VowelChange(std::string_view RegularStem, std::string_view ChangedStem);

} // namespace quil
