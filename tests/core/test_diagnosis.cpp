// The diagnosis of wrong answers: the string rules row by row, then whole answers on the
// shipped verbs.
#include "answer_text.h"
#include "conj_file.h"
#include "conjugate.h"
#include "diagnosis.h"
#include "grammar.h"
#include "review.h"
#include "se_form.h"
#include "table.h"

#include "fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace quil;

namespace quil {
// GoogleTest finds this by the namespace of its argument, so it has to stand in quil and not in
// the unnamed namespace below. With it a failed comparison shows the kind as number and name, and
// the text, instead of raw bytes.
void PrintTo(const TFinding& f, std::ostream* os) {
    *os << "{" << static_cast<int>(f.Kind) << " " << FindingKindName(f.Kind) << ", \"" << f.Text
        << "\"}";
}
} // namespace quil

namespace {

using K = TFindingKind;

// FoldCase lowers accented capitals too but leaves × alone, which stands among the capitals of
// Latin-1 without being a letter. FoldMarks is the other half: it takes the marks off and keeps
// the case. SameLetters compares with the marks left aside, so jugue equals jugué although the two
// differ in bytes, but a letter more, fewer or different is a difference.
TEST(AnswerText, FoldCaseAndMarks) {
    EXPECT_EQ(FoldCase("Yo HABLO"), "yo hablo");
    EXPECT_EQ(FoldCase("ÁÉÍÓÚÜÑ ×"), "áéíóúüñ ×");
    EXPECT_EQ(FoldMarks("áéíóúüñ àÁÜÑ"), "aeiouun aAUN");
    EXPECT_EQ(FoldMarks("hablo"), "hablo");
    EXPECT_TRUE(SameLetters("jugue", "jugué"));
    EXPECT_TRUE(SameLetters("averigüé", "averigue"));
    EXPECT_TRUE(SameLetters("", ""));
    EXPECT_FALSE(SameLetters("jugue", "jugu"));
    EXPECT_FALSE(SameLetters("jugu", "jugué"));
    EXPECT_FALSE(SameLetters("hablo", "habla"));
    EXPECT_FALSE(SameLetters("sueño", "sueñe"));
}

// Tabs and no-break spaces count as blanks here: TidyBlanks cuts them off at both ends and makes
// each inner run one plain blank, so a text of blanks alone becomes empty.
TEST(AnswerText, Blanks) {
    EXPECT_EQ(TidyBlanks("  yo \t no\u00A0 hablo  "), "yo no hablo");
    EXPECT_EQ(WithoutBlanks(" yo no  hablo "), "yonohablo");
    EXPECT_EQ(TidyBlanks("   "), "");

    struct Case {
        const char* typed;
        const char* detail;
    };
    // The right answer is "yo hablo" throughout. "yo hab lo" has all its blanks and one more,
    // while "yoh ablo" has the right number at the wrong place, and the two are told apart.
    // Several faults are listed from start to end, and more than one blank at an end gives the
    // plural.
    const Case cases[] = {
        {"yo hablo ", "a blank at the end"},
        {" yo hablo", "a blank at the start"},
        {"yo  hablo", "a double blank"},
        {"yo\thablo", "a blank of another kind"},
        {"yo\u00A0hablo", "a blank of another kind"},
        {"yohablo", "a blank missing"},
        {"yo hab lo", "a blank too many"},
        {"yoh ablo", "a blank in the wrong place"},
        {"  yo   hablo  ", "blanks at the start, a double blank, blanks at the end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlankDetail(c.typed, "yo hablo"), c.detail) << c.typed;
    }
}

// Marks are compared letter by letter once the letters are known to agree. A difference in any
// letter, or in the number of letters, gives no result at all, so that a wrong ending is not
// explained as a missing accent.
TEST(AnswerText, MarkDifference) {
    struct Case {
        const char* typed;
        const char* expected;
        const char* subject; // "" for no difference in marks alone
        const char* letters;
        // Decides between "differs" and "differ" when the subject is put into a sentence, as
        // SurfaceFinding's texts do.
        bool plural;
    };
    // A mark that is wanted is named by its letter, one too many as "no accent on", and a wrong
    // one as "é, not è". In háblo for habló the accent has only moved, so both ends go into one
    // phrase: "ó, not á". Where a phrase already holds a comma, the list goes on with a semicolon.
    // Marks of different sorts, as ü and é in averigüé, are called "the written marks" together.
    const Case cases[] = {
        {"tuhablas", "túhablas", "the accent", "ú", false},
        {"habló", "hablo", "the accent", "no accent on o", false},
        {"hablè", "hablé", "the accent", "é, not è", false},
        {"háblo", "habló", "the accents", "ó, not á", true},
        {"el hablo", "él habló", "the accents", "é and ó", true},
        {"el háblo", "él hablo", "the accents", "é and no accent on a", true},
        {"tu hablás", "tú hablas", "the accents", "ú and no accent on a", true},
        {"él habló hablo", "él hablo habló", "the accents", "no accent on o and ó", true},
        {"háblo hàblo", "hablo háblo", "the accents", "no accent on a; á, not à", true},
        {"hablo hablo hablo", "hábló hablo hábló", "the accents", "á, ó, á and ó", true},
        {"averigue", "averigüe", "the diaeresis", "ü", false},
        {"averigüe", "averigue", "the diaeresis", "no diaeresis on u", false},
        {"sueno", "sueño", "the tilde", "ñ", false},
        {"averigue", "averigüé", "the written marks", "ü and é", true},
        {"hablo", "hablo", "", "", false},
        {"hable", "hablo", "", "", false},
        {"habl", "habló", "", "", false},
    };
    for (const Case& c : cases) {
        std::optional<TMarkDifference> d = MarkDifference(c.typed, c.expected);
        // An empty subject in the table stands for no result. The row ends here, as there is
        // nothing to read from the optional.
        if (*c.subject == '\0') {
            EXPECT_FALSE(d.has_value()) << c.typed;
            continue;
        }
        // Must be an ASSERT: the lines below read through the optional, which would be undefined
        // without a value.
        ASSERT_TRUE(d.has_value()) << c.typed;
        EXPECT_EQ(d->Subject, c.subject) << c.typed;
        EXPECT_EQ(d->Letters, c.letters) << c.typed;
        EXPECT_EQ(d->Plural, c.plural) << c.typed;
    }
}

// Takes an answer apart into pronoun, "no" and form, whether or not the parts are right. Later
// checks can then blame one part while the others fit.
TEST(AnswerText, SplitAnswer) {
    struct Case {
        const char* answer;
        const char* pronoun;
        // NoFirst is true when "no" stands before a pronoun, as in "no yo hablo". In "no hables"
        // there is no pronoun to go before, so it stays false although the answer is negated.
        bool negated, noFirst;
        const char* form;
    };
    // tu and el are taken as pronouns without their accent and returned as typed, so the missing
    // accent can still be named. A lone "no" is kept as the form, not as a negation of nothing,
    // whereas a lone "yo" is a pronoun with an empty form. Whatever follows the pronoun and "no"
    // stays together, as "hablo mucho" shows.
    const Case cases[] = {
        {"yo no hablo", "yo", true, false, "hablo"},
        {"no yo hablo", "yo", true, true, "hablo"},
        {"hablo", "", false, false, "hablo"},
        {"no hables", "", true, false, "hables"},
        {"tu hablas", "tu", false, false, "hablas"},
        {"el habla", "el", false, false, "habla"},
        {"ustedes no hablen", "ustedes", true, false, "hablen"},
        {"no", "", false, false, "no"},
        {"yo", "yo", false, false, ""},
        {"hablo mucho", "", false, false, "hablo mucho"},
        {"", "", false, false, ""},
    };
    for (const Case& c : cases) {
        TAnswerParts p = SplitAnswer(c.answer);
        EXPECT_EQ(p.Pronoun, c.pronoun) << c.answer;
        EXPECT_EQ(p.Negated, c.negated) << c.answer;
        EXPECT_EQ(p.NoFirst, c.noFirst) << c.answer;
        EXPECT_EQ(p.Form, c.form) << c.answer;
    }
}

// el is understood without its accent, but the answer comes back written properly. A pronoun with
// no counterpart of the other gender, such as usted or yo, gives an empty string.
TEST(AnswerText, OtherGenderPronoun) {
    EXPECT_EQ(OtherGenderPronoun("él"), "ella");
    EXPECT_EQ(OtherGenderPronoun("el"), "ella");
    EXPECT_EQ(OtherGenderPronoun("ella"), "él");
    EXPECT_EQ(OtherGenderPronoun("nosotras"), "nosotros");
    EXPECT_EQ(OtherGenderPronoun("ellos"), "ellas");
    EXPECT_EQ(OtherGenderPronoun("usted"), "");
    EXPECT_EQ(OtherGenderPronoun("yo"), "");
}

// Compares the regular stem with the changed one and names the vowel concerned. acost and acuest
// agree in ac and st, which leaves o > ue; pens and piens give e > ie, the whole vowel, although
// the e is still there.
TEST(AnswerText, VowelChange) {
    struct Case {
        const char* regular;
        const char* changed;
        const char* change;
    };
    // busc to busqu is a change of spelling, not of vowel, and gives nothing. So do equal stems, a
    // stem with no vowel to change, as d, and one that has lost most of its letters.
    const Case cases[] = {
        {"pens", "piens", "e > ie"},
        {"cont", "cuent", "o > ue"},
        {"jug", "jueg", "u > ue"},
        {"err", "yerr", "e > ye"},
        {"envi", "enví", "i > í"},
        {"actu", "actú", "u > ú"},
        {"situ", "sitú", "u > ú"},
        {"acost", "acuest", "o > ue"},
        {"busc", "busqu", ""},
        {"habl", "habl", ""},
        {"d", "di", ""},
        {"pens", "p", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VowelChange(c.regular, c.changed), c.change) << c.changed;
    }
}

// The words a question uses for its slot, which the findings reuse.
TEST(SlotText, TheQuestionsWords) {
    struct Case {
        const char *mood, *tense, *form, *number, *person, *gender;
        // noInd leaves out the word "indicative" and noAff the word "(affirmative)". The
        // subjunctive and the negative are written whatever these two say.
        bool noInd, noAff;
        const char* text;
    };
    // The imperative has its name as mood and as tense but is written once. A masculine slot says
    // nothing of its gender, while a feminine one adds "fem". The participle and the gerund have
    // "-" for number and person, and neither appears in the text.
    const Case cases[] = {
        {"indicative", "present", "affirmative", "singular", "1st person", "masculine", true, true,
         "present, 1st pers sg"},
        {"indicative", "present", "affirmative", "singular", "1st person", "masculine", false,
         false, "indicative present, 1st pers sg (affirmative)"},
        {"indicative", "preterite", "negative", "plural", "3rd person", "feminine", true, true,
         "preterite, 3rd pers pl, fem (negative)"},
        {"subjunctive", "imperfect", "negative", "plural", "3rd person", "feminine", true, true,
         "subjunctive imperfect, 3rd pers pl, fem (negative)"},
        {"imperative", "imperative", "negative", "plural", "1st person", "masculine", false, false,
         "imperative, 1st pers pl (negative)"},
        {"participle", "past participle", "affirmative", "-", "-", "feminine", true, true,
         "past participle, fem"},
        {"participle", "gerund", "negative", "-", "-", "masculine", true, true,
         "gerund (negative)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotText(QuestionSlotOf(c.mood, c.tense, c.form, c.number, c.person, c.gender),
                           c.noInd, c.noAff),
                  c.text);
    }
}

// Turns the ra of the ending into se and leaves everything before and after it, so habláramos
// keeps its accent, a whole answer its pronoun and "no", and a raw form its separators and marks.
// A form that is no -ra form gives an empty string, as does "ra" with no stem before it.
TEST(SeImperfectForm, FromTheRaForm) {
    struct Case {
        const char* ra;
        const char* se;
    };
    const Case cases[] = {
        {"hablara", "hablase"},
        {"hablaras", "hablases"},
        {"habláramos", "hablásemos"},
        {"hablarais", "hablaseis"},
        {"hablaran", "hablasen"},
        {"estuviera", "estuviese"},
        {"estuviéramos", "estuviésemos"},
        {"diéramos", "diésemos"},
        {"dieran", "diesen"},
        {"ellos no hablaran", "ellos no hablasen"},
        {"habl--áramos", "habl--ásemos"},
        {"est-uv$--ierais", "est-uv$--ieseis"},
        {"hablo", ""},
        {"hablas", ""},
        {"n/a", ""},
        {"ra", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeImperfectForm(c.ra), c.se) << c.ra;
    }
}

// The mark says that a form departs from the regular one, and the comparison of the two stems says
// how. Both are needed for a finding that can be put into words.
TEST(NameChange, FromTheMarksAndTheRegularStem) {
    struct Case {
        const char* marks;
        const char* regular;
        const char* stem;
        bool own;
        const char* stemChange;
        const char* accent;
        const char* ending;
        const char* letters;
        // False when the stems do not bear out the mark: # on an unchanged habl has no vowel
        // change to show, and * on hobl has no accent. EveryMarkOfTheShippedFormsIsNamed relies on
        // this to test the real data.
        bool named;
    };
    // With #+ both changes are found at once: jug and juegu give u > ue from the vowel and gu from
    // the end of the stem, under the verb ending -gar. almorz and almuerc work the same way, with
    // c for z. The mark $ needs no comparison to be named, since such a stem follows no pattern.
    const Case cases[] = {
        {"#", "pens", "piens", false, "e > ie", "", "", "", true},
        {"#+", "jug", "juegu", false, "u > ue", "", "gar", "gu", true},
        {"#+", "almorz", "almuerc", false, "o > ue", "", "zar", "c", true},
        {"+", "busc", "busqu", false, "", "", "car", "qu", true},
        {"+", "lanz", "lanc", false, "", "", "zar", "c", true},
        {"+", "averigu", "averigü", false, "", "", "guar", "gü", true},
        // + is also the accent of the -uar verbs: only the comparison tells them apart.
        {"+", "actu", "actú", false, "", "ú", "", "", true},
        {"*", "envi", "enví", false, "", "í", "", "", true},
        {"$", "est", "estuv", true, "", "", "", "", true},
        {"#", "habl", "habl", false, "", "", "", "", false},
        {"*", "habl", "hobl", false, "", "", "", "", false},
    };
    for (const Case& c : cases) {
        TFormChange ch = NameChange(c.marks, c.regular, c.stem);
        EXPECT_EQ(ch.Own, c.own) << c.stem;
        EXPECT_EQ(ch.StemChange, c.stemChange) << c.stem;
        EXPECT_EQ(ch.StemAccent, c.accent) << c.stem;
        EXPECT_EQ(ch.SpellingEnding, c.ending) << c.stem;
        EXPECT_EQ(ch.SpellingLetters, c.letters) << c.stem;
        EXPECT_EQ(ch.Named, c.named) << c.stem;
    }
}

// Finds a difference that lies only in capitals, blanks or written marks. The text lists all that
// were found in that order, but the kind is a single one: marks win over blanks, and blanks over
// capitals.
TEST(SurfaceFinding, CapitalsBlanksAndMarks) {
    struct Case {
        const char* typed;
        const char* expected;
        K kind;
        const char* text;
    };
    // "Tu  hablás" shows all three together: T for t, two blanks, and the accents. Its kind is
    // Accent because of the last, while the text still tells the learner about the others.
    const Case cases[] = {
        {"Yo hablo", "yo hablo", K::Capitals, "only the capital letters differ"},
        {"TÚ HABLAS", "tú hablas", K::Capitals, "only the capital letters differ"},
        {"yo hablo ", "yo hablo", K::Blanks, "only the blanks differ: a blank at the end"},
        {"yohablo", "yo hablo", K::Blanks, "only the blanks differ: a blank missing"},
        {"Yo hablo ", "yo hablo", K::Blanks,
         "only the capital letters and the blanks differ: a blank at the end"},
        {"tu hablas", "tú hablas", K::Accent, "only the accent differs: ú"},
        {"yo dí", "yo di", K::Accent, "only the accent differs: no accent on i"},
        {" tu  hablas", "tú hablas", K::Accent, "only the blanks and the accent differ: ú"},
        {"Tu hablas", "tú hablas", K::Accent, "only the capital letters and the accent differ: ú"},
        {"Tu  hablás", "tú hablas", K::Accent,
         "only the capital letters, the blanks and the accents differ: ú and no accent on a"},
        {"Ya  varíe", "ya varié", K::Accent,
         "only the capital letters, the blanks and the accents differ: é, not í"},
        {"ellos averiguen", "ellos averigüen", K::Accent, "only the diaeresis differs: ü"},
    };
    // Both the finding's kind and its full wording are compared, so a change of wording in the
    // program shows up here.
    for (const Case& c : cases) {
        std::optional<TFinding> f = SurfaceFinding(c.typed, c.expected);
        ASSERT_TRUE(f.has_value()) << c.typed;
        EXPECT_EQ(*f, (TFinding{c.kind, c.text})) << c.typed;
    }
    // The right answer, another letter, another word and an empty text differ in nothing or in
    // more than the surface, and get no finding here.
    for (const char* typed : {"yo hablo", "yo hable", "él hablo mucho", ""}) {
        EXPECT_FALSE(SurfaceFinding(typed, "yo hablo").has_value()) << typed;
    }
}

// A spreadsheet runs a CSV cell that begins with one of these as a formula.
bool BeginsLikeAFormula(std::string_view text) {
    // The test for an empty text has to come first, because front() on an empty view is undefined.
    // An empty finding is harmless in a cell and counts as no formula.
    return !text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos;
}

// One typed answer with the finding it must get. The slot is written in the short words that
// ParseSlot reads, and the typed text is the whole answer with pronoun and "no" as far as the
// learner gave them.
struct AnswerCase {
    const char* verb;
    const char* slot;
    const char* typed;
    K kind;
    const char* text;
};

// Whole answers on the shipped verbs, conjugated as the exercise conjugates them.
class Diagnosis : public ::testing::Test {
protected:
    // Runs anew before each test. The file of amar is kept for all diagnoses because it is the
    // regular pattern against which the forms of the other verbs are compared.
    void SetUp() override {
        ReadVerbs(QUIL_DATA_DIR, verbs, count);
        regular = LoadConjFile(QUIL_DATA_DIR, "amar");
    }

    // "ind present 1sg", "subj imperfect 3pl neg fem", "imp 2sg neg pron", "gerund",
    // "participle", "inf"; "showind" and "showaff" clear the two display marks, "se"
    // accepts the -se imperfect subjunctive.
    static void ParseSlot(const std::string& words, TQuestionSlot& slot, TExerciseSettings& o) {
        // The words are read from left to right and each one changes a single part of the slot or
        // an option, so qualifiers such as neg, fem and pron may come in any order. Only the tense
        // is tied to its place: it must follow ind or subj directly.
        std::istringstream in(words);
        std::string word;
        // What the words do not mention keeps these values. "gerund" alone is thus affirmative and
        // masculine, with "-" for number and person, which it does not have.
        std::string mood, tense, form = "affirmative", number = "-", person = "-",
                                 gender = "masculine";
        while (in >> word) {
            // ind and subj take the next word as their tense, so "ind present 1sg" uses up two
            // words here. The imperative has a single tense and must not take one, or it would
            // swallow the person that follows.
            if (word == "ind" || word == "subj" || word == "imp") {
                mood = word == "ind" ? "indicative" : word == "subj" ? "subjunctive" : "imperative";
                if (word == "imp") {
                    tense = "imperative";
                } else {
                    in >> tense;
                }
            } else if (word == "gerund" || word == "participle" || word == "inf") {
                // The gerund is filed under the mood participle, beside the past participle, and
                // the two differ in their tense alone. The infinitive is mood and tense in one.
                mood = word == "inf" ? "infinitive" : "participle";
                tense = word == "inf"          ? "infinitive"
                        : word == "participle" ? "past participle"
                                               : "gerund";
            } else if (word.size() == 3 && (word.ends_with("sg") || word.ends_with("pl"))) {
                // The digit is the index into Persons: "3pl" gives index 3 and plural. The length
                // of three and the ending keep other words out, but a first character that is no
                // digit would give a wrong index, so such a word must not be used in a table.
                person = std::string(Persons[static_cast<std::size_t>(word[0] - '0')]);
                number = word.ends_with("sg") ? "singular" : "plural";
            } else if (word == "neg") {
                form = "negative";
            } else if (word == "fem") {
                gender = "feminine";
            } else if (word == "pron") {
                o.UseImpPron = true;
            } else if (word == "showind") {
                o.NoInd = false;
            } else if (word == "showaff") {
                o.NoAff = false;
            } else if (word == "se") {
                o.AcceptSe = true;
            } else {
                // A misspelt word in a table fails the test at once; otherwise the row would be
                // checked against a slot nobody meant.
                ADD_FAILURE() << "unknown slot word " << word;
            }
        }
        slot = QuestionSlotOf(mood, tense, form, number, person, gender);
    }

    // Goes the way of the exercise: finds the verb, then its model, reads the model's file,
    // conjugates the slot and strips the marks to get the right answer. The typed answer is then
    // diagnosed against it. Right answers come from the shipped data and not from the tables, so a
    // row states just the mistake and its finding.
    TFinding Diagnose(const std::string& infinitive, const std::string& words,
                      const std::string& typed, std::string* expectedOut = nullptr) {
        TQuestionSlot slot;
        TExerciseSettings options;
        ParseSlot(words, slot, options);
        TVerb verb = FindVerb(infinitive, verbs, count);
        TVerb model = GetModelVerb(verbs, count, verb);
        ConjReader ini = LoadConjFile(QUIL_DATA_DIR, model.Infinitive);
        // The pronoun option goes in here as well as into the diagnosis: with "pron" the right
        // imperative is "usted hable", without it "hable", and the two must agree for the finding
        // to make sense.
        std::string expected = StripMarkers(
            Conjugate(verb, model, slot, slot.Form, *slot.Gender, options.UseImpPron, *ini));
        if (expectedOut != nullptr) {
            *expectedOut = expected;
        }
        // Two conjugation files are passed, the model's own and that of amar. The first yields the
        // forms of this verb, the second the regular forms from which a change can be told.
        return DiagnoseAnswer(verb, model, *ini, *regular, slot, options, expected, typed);
    }

    // Every row also checks that its finding cannot pass for a spreadsheet formula.
    void Expect(const AnswerCase& c) {
        // The right answer is fetched only for the failure message, which then shows verb, slot,
        // typed text and expected text together.
        std::string expected;
        TFinding f = Diagnose(c.verb, c.slot, c.typed, &expected);
        EXPECT_EQ(f, (TFinding{c.kind, c.text}))
            << c.verb << ", " << c.slot << ": '" << c.typed << "' for '" << expected << "'";
        EXPECT_FALSE(BeginsLikeAFormula(f.Text)) << f.Text;
    }

    // The catalogue is a plain array with its length in count beside it; both are passed together
    // to FindVerb and GetModelVerb.
    TVerbs verbs;
    int count = 0;
    ConjReader regular;
};

TEST_F(Diagnosis, NothingToSay) {
    // The right answer, blanks and unrelated letters give no finding, since a guess would mislead
    // more than silence. "estubo" is close to estuvo for a reader, but it is neither a form of the
    // verb nor the regular one, so no rule applies to it.
    const AnswerCase cases[] = {
        {"hablar", "ind present 1sg", "yo hablo", K::None, ""},
        {"hablar", "ind present 1sg", "", K::None, ""},
        {"hablar", "ind present 1sg", "   ", K::None, ""},
        {"hablar", "ind present 1sg", "xyz", K::None, ""},
        {"pensar", "ind present 1sg", "yo qwerty", K::None, ""},
        {"jugar", "subj present 1sg", "yo jxgxe", K::None, ""},
        {"estar", "ind preterite 3sg", "él estubo", K::None, ""},
        // The regular stem before letters that make no ending of the verb.
        {"pensar", "ind present 1sg", "yo pensxyz", K::None, ""},
        // The imperative has no 1st person singular: "n/a" is never a question.
        {"hablar", "imp 1sg", "hable", K::None, ""},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

TEST_F(Diagnosis, CapitalsBlanksAccents) {
    // A missing accent is reported as such only when no other form of the verb results. "yo dí" is
    // no form at all and stays Accent, while hablo for habló is the yo form of the present and
    // becomes OtherSlot, with the accent still named first.
    const AnswerCase cases[] = {
        {"hablar", "ind present 1sg", "Yo hablo", K::Capitals, "only the capital letters differ"},
        {"hablar", "ind present 1sg", "yo hablo ", K::Blanks,
         "only the blanks differ: a blank at the end"},
        {"hablar", "ind present 1sg neg", "yo no  hablo", K::Blanks,
         "only the blanks differ: a double blank"},
        {"estar", "ind present 2sg", "tú estas", K::Accent, "only the accent differs: á"},
        {"hablar", "ind preterite 3sg", " él  hablo", K::OtherSlot,
         "only the blanks and the accent differ: ó; hablo is the yo form of the present"},
        {"dar", "ind preterite 1sg", "yo dí", K::Accent, "only the accent differs: no accent on i"},
        {"hablar", "ind present 2sg", "tu hablas", K::Accent, "only the accent differs: ú"},
        {"amar", "ind preterite 3sg", "él amo", K::OtherSlot,
         "only the accent differs: ó; amo is the yo form of the present"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

TEST_F(Diagnosis, PronounsAndNo) {
    // In these rows the verb form is right, so the blame goes to the words before it. A pronoun of
    // the wrong gender gets a message of its own, quoting the pronoun as typed, as "el" without
    // accent. Third persons of the imperative take usted and ustedes, so él is refused there
    // although it is a third person too. "no yo hablo" has all its words and is faulted for their
    // order.
    const AnswerCase cases[] = {
        {"hablar", "ind present 1sg", "hablo", K::Pronoun, "the pronoun is missing: yo"},
        {"hablar", "ind present 1sg", "tú hablo", K::Pronoun, "the pronoun is yo, not tú"},
        {"hablar", "ind present 3pl fem", "ellos hablan", K::Pronoun,
         "the question asks for the feminine: ellas, not ellos"},
        {"hablar", "ind present 1pl", "nosotras hablamos", K::Pronoun,
         "the question asks for the masculine: nosotros, not nosotras"},
        {"estar", "subj present 3sg fem", "el esté", K::Pronoun,
         "the question asks for the feminine: ella, not el"},
        {"hablar", "imp 3sg pron", "él hable", K::Pronoun, "the imperative uses usted, not él"},
        {"hablar", "imp 3pl pron fem", "ellas hablen", K::Pronoun,
         "the imperative uses ustedes, not ellas"},
        {"hablar", "imp 2sg neg pron", "no hables", K::Pronoun, "the pronoun is missing: tú"},
        {"hablar", "imp 2sg", "tú habla", K::Pronoun,
         "the exercise asks for the imperative without a pronoun"},
        {"hablar", "gerund", "yo hablando", K::Pronoun,
         "the exercise asks for the gerund without a pronoun"},
        {"hablar", "participle fem", "ella hablado", K::Pronoun,
         "the exercise asks for the past participle without a pronoun"},
        {"hablar", "inf", "yo hablar", K::Pronoun,
         "the exercise asks for the infinitive without a pronoun"},
        {"hablar", "ind present 1sg neg", "yo hablo", K::Negation,
         "\"no\" is missing: the question asks for the negative"},
        {"hablar", "ind present 1sg", "yo no hablo", K::Negation,
         "\"no\" is not wanted: the question asks for the affirmative"},
        {"hablar", "ind present 1sg neg", "no yo hablo", K::Negation,
         "\"no\" goes between the pronoun and the verb"},
        {"buscar", "imp 2sg neg", "busques", K::Negation,
         "\"no\" is missing: the question asks for the negative"},
        {"hablar", "gerund neg", "hablando", K::Negation,
         "\"no\" is missing: the question asks for the negative"},
        {"hablar", "imp 2pl", "no hablad", K::Negation,
         "\"no\" is not wanted: the question asks for the affirmative"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

TEST_F(Diagnosis, AnotherSlotInTheQuestionsWords) {
    // habla belongs to two slots, and the question decides which is named: asked for the present
    // it is the 3rd person singular, asked for the imperative of usted it is the 2nd person
    // imperative. "no hables" for habla is the negative imperative, but with tú in front it
    // becomes the present subjunctive. The form counts even when the pronoun is absent, as hablé
    // alone shows.
    const AnswerCase cases[] = {
        {"hablar", "ind present 1sg", "yo hablé", K::OtherSlot,
         "that is the preterite, 1st pers sg"},
        {"hablar", "ind present 1sg showind showaff", "yo hablé", K::OtherSlot,
         "that is the indicative preterite, 1st pers sg (affirmative)"},
        {"hablar", "ind present 1sg", "hablé", K::OtherSlot, "that is the preterite, 1st pers sg"},
        {"hablar", "ind present 1sg", "habla", K::OtherSlot, "that is the present, 3rd pers sg"},
        {"hablar", "ind present 1sg neg", "yo no hablaba", K::OtherSlot,
         "that is the imperfect, 1st pers sg (negative)"},
        {"hablar", "ind present 3pl fem", "ellas hablaron", K::OtherSlot,
         "that is the preterite, 3rd pers pl, fem"},
        // Asked the subjunctive, "present" alone would not say which mood was typed.
        {"hablar", "subj present 1sg", "yo hablo", K::OtherSlot,
         "that is the indicative present, 1st pers sg"},
        {"pensar", "ind present 3sg", "él pensó", K::OtherSlot,
         "that is the preterite, 3rd pers sg"},
        {"dar", "ind preterite 1sg", "yo dé", K::OtherSlot,
         "that is the subjunctive present, 1st pers sg"},
        {"hablar", "imp 2sg neg", "habla", K::OtherSlot, "that is the affirmative imperative"},
        {"hablar", "imp 2sg neg", "no habla", K::OtherSlot, "that is the affirmative imperative"},
        {"buscar", "imp 2pl neg pron", "vosotros no buscad", K::OtherSlot,
         "that is the affirmative imperative"},
        {"hablar", "imp 2sg", "no hables", K::OtherSlot, "that is the negative imperative"},
        {"hablar", "imp 2sg", "tú hables", K::OtherSlot,
         "that is the subjunctive present, 2nd pers sg"},
        {"hablar", "imp 3sg", "habla", K::OtherSlot, "that is the imperative, 2nd pers sg"},
        {"hablar", "gerund", "hablado", K::OtherSlot, "that is the past participle"},
        {"hablar", "participle fem", "hablando", K::OtherSlot, "that is the gerund"},
        {"estar", "ind present 1sg", "yo estaba", K::OtherSlot,
         "that is the imperfect, 1st pers sg"},
        {"amar", "ind present 1sg", "yo amé", K::OtherSlot, "that is the preterite, 1st pers sg"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

TEST_F(Diagnosis, SpellingChanges) {
    // The regular stem before e is the usual mistake, but k for qu gets the same rule. "busquo" is
    // the reverse, qu where no e follows, so its text says "only before e". In "juege" the vowel
    // change is right and just the u after g is missing, so the spelling rule stands alone.
    const AnswerCase cases[] = {
        {"buscar", "ind preterite 1sg", "yo buscé", K::SpellingChange,
         "verbs in -car write qu before e"},
        {"buscar", "subj present 3pl", "ellos buscen", K::SpellingChange,
         "verbs in -car write qu before e"},
        {"buscar", "imp 2sg neg", "no busces", K::SpellingChange,
         "verbs in -car write qu before e"},
        {"buscar", "ind preterite 1sg", "yo buské", K::SpellingChange,
         "verbs in -car write qu before e"},
        {"buscar", "ind present 1sg", "yo busquo", K::SpellingChange,
         "verbs in -car write qu only before e"},
        {"jugar", "ind preterite 1sg", "yo jugé", K::SpellingChange,
         "verbs in -gar write gu before e"},
        {"jugar", "subj present 1sg", "yo juege", K::SpellingChange,
         "verbs in -gar write gu before e"},
        {"lanzar", "ind preterite 1sg", "yo lanzé", K::SpellingChange,
         "verbs in -zar write c before e"},
        // Only the diaeresis differs, and it is the spelling change of the verbs in -guar.
        {"averiguar", "subj present 1sg", "yo averigue", K::SpellingChange,
         "verbs in -guar write gü before e"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

TEST_F(Diagnosis, StemChanges) {
    // The change can be left out, made wrongly as in "puenso", or made where the verb does not
    // have it. The last gets the right form and the vowel it keeps: the nosotros forms are
    // stressed on the ending, so pensamos stays with e. "yo jugue" has the spelling gu right and
    // lacks only the vowel change.
    const AnswerCase cases[] = {
        {"jugar", "ind present 1sg", "yo jugo", K::StemChange,
         "jugar changes its stem here: u > ue"},
        {"pensar", "ind present 3sg", "él pensa", K::StemChange,
         "pensar changes its stem here: e > ie"},
        {"pensar", "imp 2sg", "pensa", K::StemChange, "pensar changes its stem here: e > ie"},
        {"pensar", "ind present 1sg", "yo puenso", K::StemChange,
         "pensar changes its stem here: e > ie"},
        {"pensar", "ind present 1pl", "nosotros piensamos", K::StemChange, "pensamos keeps the e"},
        {"pensar", "subj present 1pl", "nosotros piensemos", K::StemChange, "pensemos keeps the e"},
        {"jugar", "ind present 1pl", "nosotros juegamos", K::StemChange, "jugamos keeps the u"},
        {"jugar", "subj present 1pl", "nosotros jueguemos", K::StemChange, "juguemos keeps the u"},
        {"jugar", "subj present 1sg", "yo jugue", K::StemChange,
         "jugar changes its stem here: u > ue"},
        // Both changes missed: the stem change first, as the table's colours rank them.
        {"jugar", "subj present 1sg", "yo juge", K::StemChange,
         "jugar changes its stem here: u > ue; verbs in -gar write gu before e"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

TEST_F(Diagnosis, StemAccents) {
    // In these verbs the missing accent belongs to the stem, so the rule of the verb is given and
    // not just the letter. Extra blanks, as in " yo  envio", do not hide it and are not mentioned.
    // An accent put on the nosotros form is named the other way round, with the right form and the
    // vowel that has none.
    const AnswerCase cases[] = {
        {"enviar", "ind present 1sg", "yo envio", K::StemAccent,
         "enviar writes an accent on its stem here: í"},
        {"enviar", "ind present 1sg", " yo  envio", K::StemAccent,
         "enviar writes an accent on its stem here: í"},
        {"actuar", "ind present 1sg", "yo actuo", K::StemAccent,
         "actuar writes an accent on its stem here: ú"},
        {"actuar", "subj present 3pl fem", "ellas actuen", K::StemAccent,
         "actuar writes an accent on its stem here: ú"},
        {"actuar", "imp 2sg", "actua", K::StemAccent,
         "actuar writes an accent on its stem here: ú"},
        {"enviar", "ind present 1pl", "nosotros envíamos", K::StemAccent,
         "enviamos has no accent on the i"},
        {"actuar", "ind present 1pl", "nosotros actúamos", K::StemAccent,
         "actuamos has no accent on the u"},
        // An accent on the ending is no stem accent.
        {"enviar", "ind preterite 3sg", "él envio", K::Accent, "only the accent differs: ó"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

TEST_F(Diagnosis, FormsOfTheirOwn) {
    // Each typed form is the regular one, such as estaron for estuvieron or do for doy. There is
    // no vowel or spelling rule to quote for them, so the finding just says that the verb goes its
    // own way here.
    const AnswerCase cases[] = {
        {"estar", "ind present 1sg", "yo esto", K::OwnForm, "estar has a form of its own here"},
        {"estar", "ind preterite 3pl", "ellos estaron", K::OwnForm,
         "estar has a form of its own here"},
        {"estar", "subj imperfect 1sg", "yo estara", K::OwnForm,
         "estar has a form of its own here"},
        {"dar", "ind present 1sg", "yo do", K::OwnForm, "dar has a form of its own here"},
        {"dar", "ind preterite 3sg", "él dó", K::OwnForm, "dar has a form of its own here"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

// The -se form is right Spanish: the finding says so, and names the option.
#define ALSO_RIGHT                                                                                 \
    " is right too, but the exercise asks for the -ra form "                                       \
    "(option \"Accept the -se imperfect subjunctive\")"

TEST_F(Diagnosis, TheSeImperfectSubjunctive) {
    // The macro is a string literal, so the form before it and the explanation join into one text.
    // With the option on, an -se answer is compared with the -se form of the slot, and a slip in
    // it is described against that form and not against the -ra form. In the last two rows the
    // slot asked has no -ra form to start from, so hablase is not explained, with the option or
    // without.
    const AnswerCase cases[] = {
        {"hablar", "subj imperfect 1sg", "yo hablase", K::SeForm, "hablase" ALSO_RIGHT},
        {"hablar", "subj imperfect 1pl", "nosotros hablásemos", K::SeForm, "hablásemos" ALSO_RIGHT},
        {"estar", "subj imperfect 3pl neg fem", "ellas no estuviesen", K::SeForm,
         "estuviesen" ALSO_RIGHT},
        {"dar", "subj imperfect 2pl", "vosotros dieseis", K::SeForm, "dieseis" ALSO_RIGHT},
        {"amar", "subj imperfect 3sg fem", "ella amase", K::SeForm, "amase" ALSO_RIGHT},
        // A wrong pronoun or "no" comes first, as with the -ra form, the option on or off.
        {"hablar", "subj imperfect 3sg fem", "yo hablase", K::Pronoun,
         "the pronoun is ella, not yo"},
        {"hablar", "subj imperfect 3sg fem se", "él hablase", K::Pronoun,
         "the question asks for the feminine: ella, not él"},
        {"hablar", "subj imperfect 1sg neg se", "yo hablase", K::Negation,
         "\"no\" is missing: the question asks for the negative"},
        // With the option on, the -se form's own accent, capitals and blanks are named.
        {"esperar", "subj imperfect 1pl fem se", "nosotras esperasemos", K::Accent,
         "only the accent differs from the -se form nosotras esperásemos: á"},
        {"estar", "subj imperfect 1pl se", "Nosotros estuviésemos", K::Capitals,
         "only the capital letters differ from the -se form nosotros estuviésemos"},
        {"hablar", "subj imperfect 3pl se", "ellos  hablasen", K::Blanks,
         "only the blanks differ from the -se form ellos hablasen: a double blank"},
        // Only the -ra form of the slot asked: hablase is no present.
        {"hablar", "subj present 1sg", "yo hablase", K::None, ""},
        {"hablar", "subj present 1sg se", "yo hablase", K::None, ""},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

// An accent that makes another form of the verb: both are named, and the review counts it
// as another form. The slot is the one the whole answer fits ('yo hable': the 1st person),
// else the form's own, in the question's mood first, then in table order.
TEST_F(Diagnosis, AnAccentThatMakesAnotherForm) {
    // "yo hable" fits the present subjunctive as a whole, pronoun included, so the answer is
    // quoted entire. In "él hablo" the pronoun does not go with hablo; the form alone is then
    // quoted and placed by its own person, "the yo form of the present". For "tu hablaras" two
    // accents are wrong, and the slot is named with tú as it should be written.
    const AnswerCase cases[] = {
        {"hablar", "ind preterite 1sg", "yo hable", K::OtherSlot,
         "only the accent differs: é; yo hable is the present subjunctive"},
        {"hablar", "ind future 3pl", "ellos hablaran", K::OtherSlot,
         "only the accent differs: á; ellos hablaran is the imperfect subjunctive"},
        {"hablar", "ind preterite 3sg", "él hablo", K::OtherSlot,
         "only the accent differs: ó; hablo is the yo form of the present"},
        {"enviar", "ind present 1sg", "yo envió", K::OtherSlot,
         "only the accents differ: í, not ó; envió is the él form of the preterite"},
        {"actuar", "ind preterite 1sg", "yo actúe", K::OtherSlot,
         "only the accents differ: é, not ú; yo actúe is the present subjunctive"},
        {"variar", "ind preterite 1sg", "yo varíe", K::OtherSlot,
         "only the accents differ: é, not í; yo varíe is the present subjunctive"},
        {"dedicar", "ind preterite 3sg", "él dedico", K::OtherSlot,
         "only the accent differs: ó; dedico is the yo form of the present"},
        // The other way round, and the indicative named where the question names it.
        {"hablar", "subj present 1sg", "yo hablé", K::OtherSlot,
         "only the accent differs: no accent on e; yo hablé is the preterite"},
        {"hablar", "ind preterite 3sg fem showind", "ella hablo", K::OtherSlot,
         "only the accent differs: ó; hablo is the yo form of the present indicative"},
        {"hablar", "ind future 3pl neg fem", "ellas no hablaran", K::OtherSlot,
         "only the accent differs: á; ellas no hablaran is the imperfect subjunctive"},
        // The pronoun's own accent is named too, and the slot's pronoun written right.
        {"hablar", "ind future 2sg", "tu hablaras", K::OtherSlot,
         "only the accents differ: ú and á; tú hablaras is the imperfect subjunctive"},
        {"enviar", "imp 3sg", "envié", K::OtherSlot,
         "only the accents differ: í, not é; envié is the yo form of the preterite"},
        // No form of the verb: the accent alone.
        {"enviar", "ind preterite 3sg", "él envio", K::Accent, "only the accent differs: ó"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

// The review's chart counts an accent that makes another form as another form, and a
// plain accent as an accent.
TEST_F(Diagnosis, TheReviewCountsAnAccentThatMakesAnotherFormAsAnotherForm) {
    std::vector<TAskedQuestion> record;
    // The first two answers are the present subjunctive and must be counted together. hablè, with
    // the accent of the wrong kind, is no form of hablar and stays a plain accent.
    for (const char* typed : {"yo hable", "yo hable", "yo hablè"}) {
        // The reference is used up before the next emplace_back, which may move the elements and
        // leave it dangling. Diagnose does not touch the record, so filling the finding through it
        // is sound.
        TAskedQuestion& q = record.emplace_back();
        q.Verdict = TVerdict::False;
        q.Finding = Diagnose("hablar", "ind preterite 1sg", typed);
    }
    const std::vector<TCount> kinds = MistakesByKind(record);
    // The lines below read elements 0 and 1, so a list of another length has to end the test here.
    ASSERT_EQ(kinds.size(), 2u);
    // The accents come first although they were counted once and the other form twice: the list is
    // not sorted with the largest count in front.
    EXPECT_EQ(kinds[0].Label, "accents");
    EXPECT_EQ(kinds[0].Count, 1);
    EXPECT_EQ(kinds[1].Label, "another form");
    EXPECT_EQ(kinds[1].Count, 2);
}

// Common mistakes with an ending of their own.
TEST_F(Diagnosis, EndingsLearnersGetWrong) {
    // The person's ending is named together with the full right form, because adding it can move
    // more than a letter: hablaba with -mos becomes hablábamos, with an accent. A missing accent
    // does not hide the mistake, as recomendaria shows. For olvidastes the advice is the reverse,
    // one -s too many, and a participle in -ada, -ados or -adas is led back to the basic form even
    // after "no".
    const AnswerCase cases[] = {
        // Another person of the tense asked, short of the person's ending.
        {"llevar", "subj imperfect 2sg", "tú llevara", K::OtherSlot, "tú takes -s: tú llevaras"},
        {"pensar", "ind present 2sg", "tú piensa", K::OtherSlot, "tú takes -s: tú piensas"},
        {"hablar", "ind imperfect 3pl fem", "ellas hablaba", K::OtherSlot,
         "ellas takes -n: ellas hablaban"},
        {"hablar", "ind imperfect 1pl", "nosotros hablaba", K::OtherSlot,
         "nosotros takes -mos: nosotros hablábamos"},
        {"hablar", "subj present 2pl neg", "vosotros no hable", K::OtherSlot,
         "vosotros takes -is: vosotros no habléis"},
        {"recomendar", "ind conditional 1pl", "nosotros recomendaria", K::OtherSlot,
         "nosotros takes -mos: nosotros recomendaríamos"},
        // The tú form of the preterite, made like the other tú forms.
        {"olvidar", "ind preterite 2sg", "tú olvidastes", K::OtherSlot,
         "the preterite's tú form has no -s at the end: olvidaste"},
        {"estar", "ind preterite 2sg neg", "tú no estuvistes", K::OtherSlot,
         "the preterite's tú form has no -s at the end: estuviste"},
        // The participle made to agree, as the question's "fem" may suggest.
        {"hablar", "participle fem", "hablada", K::OtherSlot,
         "the exercise asks for the basic form in -ado"},
        {"pensar", "participle", "pensados", K::OtherSlot,
         "the exercise asks for the basic form in -ado"},
        {"hablar", "participle neg fem", "no habladas", K::OtherSlot,
         "the exercise asks for the basic form in -ado"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

// A form with the regular stem where the verb changes it still gets the change, and a
// form of the verb short of its accent is named with it. Among the forms it could be,
// the whole answer's slot comes first, then the question's mood ('yo envie': envié).
TEST_F(Diagnosis, TheRegularStemBeforeAnotherEnding) {
    // "yo jugue" for juego has two explanations: the stem change that was missed, and jugué, which
    // lacks only its accent. The change is named first and the form added after it. "yo pensa" is
    // no other form short of an accent, so it gets the change alone. "yo envia" would be envía
    // with its accent, the form of él, and there the other person takes the place of the stem
    // rule.
    const AnswerCase cases[] = {
        {"jugar", "ind present 1sg", "yo jugue", K::StemChange,
         "jugar changes its stem here: u > ue; yo jugué, with the accent, is the preterite"},
        {"mostrar", "ind present 3sg", "él mostro", K::StemChange,
         "mostrar changes its stem here: o > ue; él mostró, with the accent, is the preterite"},
        {"pensar", "ind present 1sg", "yo pensa", K::StemChange,
         "pensar changes its stem here: e > ie"},
        {"enviar", "ind present 1sg", "yo envie", K::StemAccent,
         "enviar writes an accent on its stem here: í; yo envié, with the accent, is the "
         "preterite"},
        // Another person's form: that comes first, and it has the change of its own.
        {"enviar", "ind present 1sg", "yo envia", K::OtherSlot,
         "envía, with the accent, is the él form of the present"},
        {"continuar", "ind present 1sg", "yo continuariamos", K::OtherSlot,
         "continuaríamos, with the accent, is the nosotros form of the conditional"},
        {"hablar", "ind present 1pl", "nosotros hablabamos", K::OtherSlot,
         "nosotros hablábamos, with the accent, is the imperfect"},
        {"hablar", "ind present 1sg", "yo hablabamos", K::OtherSlot,
         "hablábamos, with the accent, is the nosotros form of the imperfect"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

// The words around the form: que, and the pronoun after the imperative.
TEST_F(Diagnosis, TheWordsAroundTheForm) {
    // que is dropped before the rest is judged, in capitals or not, so "que tú cambias" gets both
    // remarks: leave out que, and the mood is wrong. A pronoun after the imperative is good
    // Spanish, so when the exercise uses pronouns only its place is corrected. When it does not,
    // "hable usted" gets the same text as a pronoun in front would.
    const AnswerCase cases[] = {
        {"cambiar", "subj present 2sg", "que tú cambies", K::Pronoun,
         "leave out que: the exercise asks for the form alone"},
        {"hablar", "subj present 3pl neg fem", "Que ellas no hablen", K::Pronoun,
         "leave out que: the exercise asks for the form alone"},
        {"hablar", "imp 3sg", "que hable", K::Pronoun,
         "leave out que: the exercise asks for the form alone"},
        {"cambiar", "subj present 2sg", "que tú cambias", K::OtherSlot,
         "leave out que; that is the indicative present, 2nd pers sg"},
        {"hablar", "imp 3sg pron", "hable usted", K::Pronoun,
         "the drill puts the pronoun first: usted hable"},
        {"hablar", "imp 2pl pron", "hablad vosotros", K::Pronoun,
         "the drill puts the pronoun first: vosotros hablad"},
        {"hablar", "imp 2sg pron", "habla tú", K::Pronoun,
         "the drill puts the pronoun first: tú habla"},
        {"hablar", "imp 3pl neg pron", "no hablen ustedes", K::Pronoun,
         "the drill puts the pronoun first: ustedes no hablen"},
        {"hablar", "imp 3sg", "hable usted", K::Pronoun,
         "the exercise asks for the imperative without a pronoun"},
    };
    for (const AnswerCase& c : cases) {
        Expect(c);
    }
}

// Every mark of every shipped form names a change that the comparison with the regular
// derivation confirms, and every unmarked form is the regular one.
TEST_F(Diagnosis, EveryMarkOfTheShippedFormsIsNamed) {
    // Stands in as the model for the regular derivation below. The class letter T is the one the
    // catalogue reserves for amar.
    const TVerb amar{"amar", "", 'T'};
    int marked = 0;
    for (int k = 0; k < count; ++k) {
        const TVerb& verb = verbs[k];
        TVerb model = GetModelVerb(verbs, count, verb);
        ConjReader ini = LoadConjFile(QUIL_DATA_DIR, model.Infinitive);
        // The same infinitive put into class R, so that it is conjugated on the pattern of amar.
        // For pensar this gives penso, beside the real pienso.
        TVerb asRegular{verb.Infinitive, "", 'R'};
        for (const TSlot& slot : AllSlots()) {
            for (const TForm form : AllForms) {
                // The raw form keeps its marks and its "--", both of which are read below;
                // StripMarkers may be applied only after that.
                std::string raw = ConjugateForm(verb, model, slot, form, *ini);
                std::string reg = ConjugateForm(asRegular, amar, slot, form, *regular);
                // The imperative has no 1st person singular, so there is neither a mark nor a stem
                // to compare.
                if (raw == "n/a") {
                    continue;
                }
                std::string marks;
                // The marks are collected in this fixed order, whatever their order in the form,
                // so a form with both a vowel and a spelling change gives "#+", as in the rows of
                // the NameChange test.
                for (char m : {'$', '#', '*', '+'}) {
                    if (raw.find(m) != std::string::npos) {
                        marks += m;
                    }
                }
                std::string where = verb.Infinitive + " " + std::string(slot.MoodTerm()) + " " +
                                    std::string(slot.TenseTerm()) + " " +
                                    std::string(slot.NumberTerm()) + " " +
                                    std::string(slot.PersonTerm()) + " " + std::string(Term(form));
                // An unmarked form has to be the regular one letter for letter. A change without
                // its mark would go unseen by NameChange, so it is caught here, and there is
                // nothing further to name.
                if (marks.empty()) {
                    EXPECT_EQ(StripMarkers(raw), StripMarkers(reg)) << where;
                    continue;
                }
                ++marked;
                // The stem is what stands before the first "--". A mark such as + stands in front
                // of it and would remain, so the markers are stripped afterwards: "juegu+" with
                // mark becomes juegu.
                auto stem = [](const std::string& s) {
                    return StripMarkers(s.substr(0, s.find("--")));
                };
                TFormChange change = NameChange(marks, stem(reg), stem(raw));
                // A mark in the data that the two stems do not bear out fails here, with the form
                // and its regular counterpart in the message.
                EXPECT_TRUE(change.Named) << where << ": " << raw << " / " << reg;
            }
        }
    }
    // If no form carried a mark, for example because the catalogue came out empty, the loops would
    // pass without having tested NameChange.
    EXPECT_GT(marked, 0);
}

} // namespace

namespace {

// Whatever shipped verb is asked, the regular form typed where the verb departs from the
// pattern always gets a finding: no change goes unnamed.
TEST_F(Diagnosis, TheRegularFormIsAlwaysExplained) {
    const TVerb amar{"amar", "", 'T'};
    // Default options with no change: the test is about the finding itself, not about how the
    // exercise is set.
    TExerciseSettings options;
    int departures = 0;
    for (int k = 0; k < count; ++k) {
        const TVerb& verb = verbs[k];
        TVerb model = GetModelVerb(verbs, count, verb);
        ConjReader ini = LoadConjFile(QUIL_DATA_DIR, model.Infinitive);
        TVerb asRegular{verb.Infinitive, "", 'R'};
        for (const TSlot& s : AllSlots()) {
            // This slot holds "n/a" for every verb and is not asked, so it has no right answer to
            // compare with.
            if (IsImperativeFirstSingular(s)) {
                continue;
            }
            for (const TForm form : AllForms) {
                const TQuestionSlot slot{s, form, TGender::Masculine};
                std::string expected =
                    StripMarkers(Conjugate(verb, model, s, form, TGender::Masculine, false, *ini));
                // Plays the learner who knows just the regular pattern: for pensar the right
                // answer is "yo pienso" and the typed one "yo penso". Form, gender and pronoun
                // setting are the same as for the expected answer, so the two can differ in the
                // verb form alone.
                std::string typed = StripMarkers(
                    Conjugate(asRegular, amar, s, form, TGender::Masculine, false, *regular));
                // Where the verb is regular the typed answer is right, and a finding is not
                // wanted.
                if (typed == expected) {
                    continue;
                }
                ++departures;
                TFinding f =
                    DiagnoseAnswer(verb, model, *ini, *regular, slot, options, expected, typed);
                // Any kind will do here; which one is right for which verb is settled by the
                // tables above.
                EXPECT_NE(f.Kind, K::None) << "'" << typed << "' for '" << expected << "'";
                EXPECT_FALSE(BeginsLikeAFormula(f.Text)) << f.Text;
            }
        }
    }
    // Shows that at least one irregular form was met, so that the test cannot pass on empty data.
    EXPECT_GT(departures, 0);
}

// Whatever shipped verb and slot is asked, the form of another slot that differs from the
// asked one only in its accents is named as that form, the accents first.
TEST_F(Diagnosis, AnAccentThatMakesAnotherFormIsNamedForEveryVerb) {
    TExerciseSettings options;
    int named = 0;
    for (int k = 0; k < count; ++k) {
        const TVerb& verb = verbs[k];
        TVerb model = GetModelVerb(verbs, count, verb);
        ConjReader ini = LoadConjFile(QUIL_DATA_DIR, model.Infinitive);
        // One affirmative form of the verb, prepared once because every form is compared with
        // every other below. folded is the form without its written marks, so two entries with
        // equal folded text differ in marks at most.
        struct Form {
            // This is read after the loop over AllSlots() has ended, so the slots it yields must
            // live longer than that loop.
            const TSlot* slot;
            std::string answer;
            TAnswerParts parts;
            std::string folded;
        };
        std::vector<Form> forms;
        for (const TSlot& s : AllSlots()) {
            if (IsImperativeFirstSingular(s)) {
                continue;
            }
            std::string answer = StripMarkers(
                Conjugate(verb, model, s, TForm::Affirmative, TGender::Masculine, false, *ini));
            // The pronoun has to come off before the comparison: "yo hablo" and "él habló" agree
            // in their letters only as hablo and habló.
            TAnswerParts parts = SplitAnswer(answer);
            std::string folded = FoldMarks(parts.Form);
            forms.push_back({&s, answer, parts, folded});
        }
        for (const Form& asked : forms) {
            for (const Form& other : forms) {
                // Leaves the pairs that matter: the same letters with other marks. An entry met
                // with itself has the same form and drops out here, as do slots that share a form,
                // such as the yo and él forms of the imperfect.
                if (other.parts.Form == asked.parts.Form || other.folded != asked.folded) {
                    continue;
                }
                ++named;
                const TSlot& s = *asked.slot;
                const TQuestionSlot slot{s, TForm::Affirmative, TGender::Masculine};
                // Joins the pronoun asked for with the form of the other slot: for "él habló" and
                // the present hablo this types "él hablo". Imperatives, participles and the
                // infinitive have no pronoun here, and then no blank may be put in front.
                std::string typed = asked.parts.Pronoun + (asked.parts.Pronoun.empty() ? "" : " ") +
                                    other.parts.Form;
                TFinding f =
                    DiagnoseAnswer(verb, model, *ini, *regular, slot, options, asked.answer, typed);
                EXPECT_EQ(f.Kind, K::OtherSlot) << "'" << typed << "' for '" << asked.answer << "'";
                // The wording is checked by its frame alone, since it changes with verb and slot:
                // "only " opens the remark on the accents, and what follows "; " names the other
                // form.
                EXPECT_TRUE(f.Text.starts_with("only ") && f.Text.find("; ") != std::string::npos)
                    << f.Text;
                EXPECT_FALSE(BeginsLikeAFormula(f.Text)) << f.Text;
            }
        }
    }
    // Guards against a catalogue that offers no such pair, with which the checks above would never
    // have run.
    EXPECT_GT(named, 0);
}

} // namespace
