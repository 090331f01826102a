// Findings about the pronoun and "no": missing, not wanted, another one, or after the verb.
#include "diagnosis_parts.h"

namespace quil::diagnosis {

// The pronoun is compared before the "no", and the first difference found is the one returned, so
// an answer wrong in both hears only about its pronoun. An empty result means that both agree; it
// says nothing of the verb form.
std::optional<TFinding> PronounFinding(const TQuestionSlot& q, const TAnswerParts& typed,
                                       const TAnswerParts& expected) {
    // Marks are folded for the comparison alone, so 'tu' for 'tú' is no other pronoun here; the
    // texts quote the pronouns unfolded.
    std::string tp = FoldMarks(typed.Pronoun);
    std::string ep = FoldMarks(expected.Pronoun);
    if (tp != ep) {
        if (expected.Pronoun.empty()) {
            // The drill's rule, not the grammar's: Spanish can give a gerund its subject.
            return Found(TFindingKind::Pronoun, "the exercise asks for the " +
                                                    std::string(q.TenseTerm()) +
                                                    " without a pronoun");
        }
        if (typed.Pronoun.empty()) {
            return Found(TFindingKind::Pronoun, "the pronoun is missing: " + expected.Pronoun);
        }
        // The index found also picks the row in the pronoun tables below; 0 stands for an expected
        // pronoun that is neither of the two.
        const std::size_t usted = expected.Pronoun == UstedPronouns[1]   ? 1
                                  : expected.Pronoun == UstedPronouns[2] ? 2
                                                                         : 0;
        if (q.Mood == TMood::Imperative && usted != 0) {
            // 'él hable' for 'usted hable': the 3rd person's own pronoun.
            if (tp == FoldMarks(PronounsMasc[usted][3]) || tp == FoldMarks(PronounsFem[usted][3])) {
                return Found(TFindingKind::Pronoun,
                             "the imperative uses " + expected.Pronoun + ", not " + typed.Pronoun);
            }
        }
        if (FoldMarks(OtherGenderPronoun(expected.Pronoun)) == tp) {
            return Found(TFindingKind::Pronoun, "the question asks for the " +
                                                    std::string(Term(GenderOf(q))) + ": " +
                                                    expected.Pronoun + ", not " + typed.Pronoun);
        }
        return Found(TFindingKind::Pronoun,
                     "the pronoun is " + expected.Pronoun + ", not " + typed.Pronoun);
    }
    // From here on the pronouns agree. A "no" put first is reported as misplaced before the test
    // for a missing one.
    if (typed.NoFirst && expected.Negated) {
        return Found(TFindingKind::Negation, "\"no\" goes between the pronoun and the verb");
    }
    if (expected.Negated && !typed.Negated) {
        return Found(TFindingKind::Negation,
                     "\"no\" is missing: the question asks for the negative");
    }
    if (!expected.Negated && typed.Negated) {
        return Found(TFindingKind::Negation,
                     "\"no\" is not wanted: the question asks for the affirmative");
    }
    return std::nullopt;
}

// 'hable usted' for 'usted hable': the pronoun after the verb, as Spanish says it, where
// the drill wants it first, or where the exercise wants none.
std::optional<TFinding> PronounAfterFinding(const TQuestionSlot& q, const TExerciseSettings& o,
                                            const std::string& typedText,
                                            std::string_view Expected) {
    std::vector<std::string_view> words = Words(typedText);
    if (q.Mood != TMood::Imperative || words.size() < 2) {
        return std::nullopt;
    }
    // The last word has to be a pronoun and nothing else; a verb form at the end leaves this
    // finding out.
    TAnswerParts last = SplitAnswer(words.back());
    if (last.Pronoun.empty() || !last.Form.empty()) {
        return std::nullopt;
    }
    // Cuts the last word and the one blank before it: 'hable usted' has 11 characters, less 5 and
    // 1 leaves 'hable'.
    std::string before = typedText.substr(0, typedText.size() - words.back().size() - 1);
    // Moving the pronoun to the front must give the expected answer exactly, so 'no hable usted'
    // matches 'usted no hable', while a wrong verb form finds nothing here.
    if (o.UseImpPron && std::string(words.back()) + " " + before == Expected) {
        return Found(TFindingKind::Pronoun,
                     "the drill puts the pronoun first: " + std::string(Expected));
    }
    if (!o.UseImpPron && before == Expected) {
        return Found(TFindingKind::Pronoun,
                     "the exercise asks for the imperative without a pronoun");
    }
    return std::nullopt;
}

} // namespace quil::diagnosis
