/*
 * Checks how a question is drawn, worded and judged, from the choice of verb classes to the
 * acceptance of a typed answer. Most draws run many times on a seeded engine over a small
 * catalogue, and the texts or counts that come out are compared with what the options allow. A
 * draw picks a verb, opens the conjugation file of its model in a temporary directory and makes
 * the text, the expected answer and the slot from it. The opened file is shared between draws and
 * keeps what it read, so a test that changes a file after a draw must reset it. Settings that
 * allow nothing must end in a message or an exception and not in an endless loop.
 */
#include "conj_file.h"
#include "conjugate.h"
#include "fixture.h"
#include "question.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

using namespace quil;

// The parts are joined in the order regular, semi-irregular, irregular, although the arguments
// come as regular, irregular, semi. The order matters because VerbAccepted recognises "ar_regall"
// only at the start of the string.
TEST(VerbClassSelection, AllEightCases) {
    struct Case {
        bool regular, irregular, semi;
        std::string result;
    };
    const Case cases[] = {
        {true, true, true, "ar_all"},
        {true, false, false, "ar_regall"},
        {false, false, true, "ar_semirregall"},
        {false, true, false, "ar_irregall"},
        {true, false, true, "ar_regall+ar_semirregall"},
        {true, true, false, "ar_regall+ar_irregall"},
        {false, true, true, "ar_semirregall+ar_irregall"},
        {false, false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerbClassSelection(c.regular, c.irregular, c.semi), c.result);
    }
}

TEST(VerbAccepted, ClassLettersPerSelection) {
    struct Case {
        std::string selection;
        std::string accepted; // of the letters R T S s I ? r i NUL
    };
    // The length is given because the literal holds a NUL in its middle. Without it the string
    // would end before that letter and the NUL class would go untested.
    const std::string letters("RTSsI?ri\0", 9);
    const Case cases[] = {
        {"ar_all", letters},
        {"ar_regall", "RT"},
        {"ar_semirregall", "Ss"},
        {"ar_irregall", "I"},
        {"ar_regall+ar_semirregall", "RTSs"},
        {"ar_semirregall+ar_irregall", "SsI"},
        {"", ""},
        // "ar_regall" counts only at the start of the string.
        {"ar_irregall+ar_regall", "I"},
    };
    for (const Case& c : cases) {
        for (char letter : letters) {
            bool expected = c.accepted.find(letter) != std::string::npos;
            // The letter is reported as a number on failure, since a NUL would not show in the
            // message.
            EXPECT_EQ(VerbAccepted(c.selection, letter), expected)
                << c.selection << " " << static_cast<int>(letter);
        }
    }
}

// The masculine is left unsaid and the feminine is added after a comma. A gerund has no person, so
// "fem" stands there without a comma, and its masculine gives an empty text.
TEST(PersonText, Abbreviations) {
    EXPECT_EQ(PersonText(TNumber::Singular, TPerson::First, TGender::Masculine), "1st pers sg");
    EXPECT_EQ(PersonText(TNumber::Plural, TPerson::Second, std::nullopt), "2nd pers pl");
    EXPECT_EQ(PersonText(TNumber::Singular, TPerson::Third, TGender::Feminine), "3rd pers sg, fem");
    EXPECT_EQ(PersonText(SlotOf("participle", "gerund"), TGender::Feminine), "fem");
    EXPECT_EQ(PersonText(SlotOf("participle", "gerund"), TGender::Masculine), "");
    EXPECT_EQ(PersonText(SlotOf("indicative", "future", "plural", "3rd person"), TGender::Feminine),
              "3rd pers pl, fem");
}

// The rate is cut, not rounded: 2 of 3 gives 66.66. In double precision 0.29 * 100 lies just below
// 29, so 29 of 100 gives 28.99, and the test fixes that result too. The colour turns yellow at 50
// and lime at 60.
TEST(SuccessRate, CutToTwoDecimalsInDoublePrecision) {
    struct Case {
        int questions, correct;
        double rate;
        TColor color;
    };
    const Case cases[] = {
        {3, 1, 33.33, clRed}, {2, 1, 50, clYellow},  {20, 11, 55, clYellow},
        {5, 3, 60, clLime},   {3, 2, 66.66, clLime}, {100, 29, 28.99, clRed},
        {8, 5, 62.5, clLime}, {4, 0, 0, clRed},      {1, 1, 100, clLime},
        {0, 0, 0, clRed}, // no question yet: no division by zero
    };
    for (const Case& c : cases) {
        double rate = SuccessRate(c.questions, c.correct);
        EXPECT_DOUBLE_EQ(rate, c.rate) << c.correct << "/" << c.questions;
        EXPECT_EQ(SuccessColor(rate), c.color) << c.correct << "/" << c.questions;
    }
}

namespace {

// The parts of a question the tests look at.
std::tuple<std::string, std::string> Parts(const TQuestion& q) {
    return {q.Text, q.Expected};
}
std::tuple<std::string, std::string, TQuestionSlot> PartsWithSlot(const TQuestion& q) {
    return {q.Text, q.Expected, q.Slot};
}
std::tuple<TVerb, std::string, std::string> VerbParts(const TQuestion& q) {
    return {q.Verb, q.Text, q.Expected};
}

// A catalogue of amar (T), hablar (R), buscar (s), estar (I) with the files of amar and
// explicar; estar's file is missing on purpose.
class QuestionTest : public ::testing::Test {
protected:
    // The class letter decides which file a verb needs: amar (T) and hablar (R) use amar.ini,
    // buscar (s) uses explicar.ini, and estar (I) needs a file of its own name.
    void SetUp() override {
        dir.Write("verbs/amar.ini", RegularConjText("am"));
        dir.Write("verbs/explicar.ini", RegularConjText("explic"));
        verbs[0] = {"amar", "", 'T'};
        verbs[1] = {"hablar", "", 'R'};
        verbs[2] = {"buscar", "", 's'};
        verbs[3] = {"estar", "", 'I'};
        count = 4;
    }

    // A question for amar under the options, drawn as the exercise draws it.
    TQuestion Amar(const TExerciseSettings& o) {
        // No verb is drawn here: amar is passed as the verb and as its model, so the class
        // selection in the options has no influence on these questions.
        file.Open(dir.Path(), verbs[0]);
        return MakeQuestion(engine, verbs[0], verbs[0], o, *file.File);
    }
    // A question of a verb drawn from the first n entries of the catalogue (all: -1).
    TQuestion New(const TExerciseSettings& o, int n = -1) {
        // Passing 0 is not the same as leaving n out: it stands for an empty catalogue, which the
        // draw has to refuse.
        return NewQuestion(engine, n < 0 ? count : n, verbs, o, {dir.Path(), file});
    }
    // Questions drawn until one holds a form.
    std::optional<TQuestion> Draw(const TExerciseSettings& o, std::size_t maxBytes = MaxDrawBytes) {
        // An empty result means that the draws were given up without finding a form. Settings that
        // allow nothing throw instead.
        return DrawQuestion(engine, count, verbs, o, {dir.Path(), file}, maxBytes);
    }

    // The question texts of many draws for amar under the options.
    std::set<std::string> AmarTexts(const TExerciseSettings& o, int draws = 4000) {
        // The set drops repeats. Tests that compare it as a whole rely on the number of draws
        // being large enough for the rarest allowed text to turn up.
        std::set<std::string> texts;
        for (int i = 0; i < draws; ++i) {
            std::string text, answer;
            std::tie(text, answer) = Parts(Amar(o));
            texts.insert(text);
        }
        return texts;
    }

    TempDataDir dir;
    TVerbs verbs;
    int count = 0;
    // The seed is fixed, so the counts compared with a tolerance below come out the same on each
    // run.
    TEngine engine{12345};
    TOpenConjFile file;
};

} // namespace

TEST_F(QuestionTest, WorkedExampleTextsOccurUnderTheirOptions) {
    TExerciseSettings all;
    all.ExImp = all.ExPart = all.ExNeg = all.ExFem = true;
    std::set<std::string> checked = AmarTexts(all);
    for (const char* t :
         {"amar, present, 1st pers sg", "amar, preterite, 3rd pers pl, fem (negative)",
          "amar, subjunctive imperfect, 3rd pers pl, fem (negative)",
          "amar, subjunctive present, 2nd pers sg", "amar, imperative, 2nd pers sg",
          "amar, imperative, 1st pers pl (negative)", "amar, past participle, fem",
          "amar, gerund (negative)"}) {
        EXPECT_TRUE(checked.count(t)) << t;
    }
    // With NoInd and NoAff set, the text leaves out "indicative" and "(affirmative)". Cleared, it
    // names both, so "present" becomes "indicative present".
    all.NoInd = all.NoAff = false;
    std::set<std::string> unchecked = AmarTexts(all);
    EXPECT_TRUE(unchecked.count("amar, indicative present, 1st pers sg (affirmative)"));
    EXPECT_TRUE(unchecked.count("amar, gerund (affirmative)"));
}

TEST_F(QuestionTest, DefaultSettingsAskIndicativeAndSubjunctiveOnly) {
    TExerciseSettings defaults;
    // The pattern must match the whole text, so a feminine or negative mark, an imperative or a
    // participle would fail here as well.
    const std::regex shape(
        "amar, (present|imperfect|preterite|future|conditional|subjunctive (present|imperfect)), "
        "(1st|2nd|3rd) pers (sg|pl)");
    int indicative = 0;
    int total = 0;
    for (int i = 0; i < 3400; ++i) {
        std::string text, answer;
        std::tie(text, answer) = Parts(Amar(defaults));
        ASSERT_TRUE(std::regex_match(text, shape)) << text;
        indicative += text.find("subjunctive") == std::string::npos;
        ++total;
    }
    // 9 of 17 are indicative: 1800 of 3400 expected.
    EXPECT_NEAR(indicative, 1800, 150);
}

// The sets are compared for equality, so the test fails both when the first person singular
// appears and when one of the other five persons is never drawn.
TEST_F(QuestionTest, OnlyImperativeNeverAsksFirstPersonSingular) {
    TExerciseSettings o;
    o.ExInd = o.ExSubj = false;
    o.ExImp = true;
    std::set<std::string> texts = AmarTexts(o);
    EXPECT_EQ(texts, (std::set<std::string>{
                         "amar, imperative, 2nd pers sg", "amar, imperative, 3rd pers sg",
                         "amar, imperative, 1st pers pl", "amar, imperative, 2nd pers pl",
                         "amar, imperative, 3rd pers pl"}));
}

// A non-personal form shows only gender and negation, so two tenses with one gender and one form
// kind leave exactly two texts.
TEST_F(QuestionTest, OnlyParticipleNegativeFeminine) {
    TExerciseSettings o;
    o.ExInd = o.ExSubj = false;
    o.ExPart = true;
    o.ExAff = false;
    o.ExNeg = true;
    o.ExMasc = false;
    o.ExFem = true;
    EXPECT_EQ(AmarTexts(o, 500), (std::set<std::string>{"amar, gerund, fem (negative)",
                                                        "amar, past participle, fem (negative)"}));
}

TEST_F(QuestionTest, BothFormsAboutHalfNegative) {
    TExerciseSettings o;
    o.ExNeg = true;
    int negative = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string text, answer;
        std::tie(text, answer) = Parts(Amar(o));
        bool neg = text.ends_with(" (negative)");
        negative += neg;
        // The text and the answer must agree on the negation. Searching for " no " with both
        // spaces works because the default moods are personal, so a pronoun stands before it, as
        // in "yo no amo".
        EXPECT_EQ(neg, answer.find(" no ") != std::string::npos) << text << " / " << answer;
    }
    EXPECT_NEAR(negative, 1000, 120);
}

TEST_F(QuestionTest, ExpectedAnswerHasPronounAndNoMarkers) {
    TExerciseSettings o;
    o.ExImp = o.ExPart = o.ExNeg = o.ExFem = true;
    // With UseImpPron on, the imperative carries its pronoun too. Without it the check at the end
    // of the loop, that only non-personal forms lack a pronoun, would not hold.
    o.UseImpPron = true;
    // The regular expression works on bytes, so the accented letters in the class are matched byte
    // by byte. Markers of the files, such as the "--" in "am--o", do not match and would show up
    // as a failure.
    const std::regex answerShape(
        "((yo|tú|él|ella|usted|nosotros|nosotras|vosotros|vosotras|ellos|ellas|ustedes) )?"
        "(no )?am[a-záéíóú]+");
    for (int i = 0; i < 2000; ++i) {
        std::string text, answer;
        std::tie(text, answer) = Parts(Amar(o));
        ASSERT_NE(answer, "n/a") << text; // the imperative yo is never drawn
        EXPECT_TRUE(std::regex_match(answer, answerShape)) << text << " / " << answer;
        bool nonPersonal = text.find("gerund") != std::string::npos ||
                           text.find("participle") != std::string::npos;
        EXPECT_EQ(nonPersonal, answer.rfind("am", 0) == 0 || answer.rfind("no am", 0) == 0)
            << text << " / " << answer;
    }
}

// Reaching the exact set of verbs shows two things at once: that no excluded class is drawn and
// that each allowed verb does come up within 400 draws.
TEST_F(QuestionTest, NewQuestionDrawsOnlyAllowedClassesAndOpensTheirModel) {
    struct Case {
        std::string selection;
        std::set<std::string> verbs;
    };
    const Case cases[] = {
        {"ar_all", {"amar", "hablar", "buscar", "estar"}},
        {"ar_regall", {"amar", "hablar"}},
        {"ar_semirregall", {"buscar"}},
        {"ar_irregall", {"estar"}},
        {"ar_regall+ar_irregall", {"amar", "hablar", "estar"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (int i = 0; i < 400; ++i) {
            TVerb cur;
            std::string text, answer;
            std::tie(cur, text, answer) =
                VerbParts(New(WithClasses(c.selection, TExerciseSettings())));
            seen.insert(cur.Infinitive);
            EXPECT_EQ(text.substr(0, cur.Infinitive.size() + 1), cur.Infinitive + ",");
            std::string model = cur.VerbClass == 'I'   ? cur.Infinitive
                                : cur.VerbClass == 's' ? "explicar"
                                                       : "amar";
            // The path is recorded even when the file does not exist, so the check also holds for
            // estar.
            EXPECT_EQ(file.Path, ConjFilePath(dir.Path(), model));
        }
        EXPECT_EQ(seen, c.verbs) << c.selection;
    }
}

// buscar has no file of its own. Its forms are built from the endings in explicar.ini, so "yo
// busco" proves that the stem was exchanged.
TEST_F(QuestionTest, NewQuestionDerivesFromTheModel) {
    TVerb cur;
    std::string text, answer;
    std::map<std::string, std::string> seen; // text -> answer
    for (int i = 0; i < 3000; ++i) {
        std::tie(cur, text, answer) =
            VerbParts(New(WithClasses("ar_semirregall", TExerciseSettings())));
        seen[text] = answer;
    }
    // A text that was never drawn reads as an empty string here and fails the comparison, so the
    // test also needs both texts to occur among the 3000 draws.
    EXPECT_EQ(seen["buscar, present, 1st pers sg"], "yo busco");
    EXPECT_EQ(seen["buscar, subjunctive imperfect, 1st pers pl"], "nosotros buscáramos");
}

// Without a file the question is still made, but the answer is a pronoun with a trailing space and
// no form behind it. HoldsForm below recognises such answers, and DrawQuestion throws them away.
TEST_F(QuestionTest, MissingFileGivesPronounOnlyAnswer) {
    TVerb cur;
    std::string text, answer;
    std::tie(cur, text, answer) = VerbParts(New(WithClasses("ar_irregall", TExerciseSettings())));
    EXPECT_EQ(cur.Infinitive, "estar");
    EXPECT_TRUE(answer == "yo " || answer == "tú " || answer == "él " || answer == "nosotros " ||
                answer == "vosotros " || answer == "ellos ")
        << answer;
}

// An empty string means that a question can be made. Anything else is the message for the user,
// whose exact wording matters in only some of these checks.
TEST_F(QuestionTest, ProblemsThatWouldKeepTheDrawFromEnding) {
    TExerciseSettings ok;
    EXPECT_EQ(QuestionProblem(count, verbs, WithClasses("ar_all", ok)), "");
    EXPECT_NE(QuestionProblem(0, verbs, WithClasses("ar_all", ok)), "");
    EXPECT_NE(QuestionProblem(count, verbs, WithClasses("", ok)), "");
    // Only the first NVerbs entries count.
    EXPECT_NE(QuestionProblem(2, verbs, WithClasses("ar_irregall", ok)), "");
    EXPECT_EQ(QuestionProblem(4, verbs, WithClasses("ar_irregall", ok)), "");
    TExerciseSettings noMood = ok;
    noMood.ExInd = noMood.ExSubj = false;
    EXPECT_NE(QuestionProblem(count, verbs, WithClasses("ar_all", noMood)), "");
    TExerciseSettings noGender = ok;
    noGender.ExMasc = false;
    EXPECT_NE(QuestionProblem(count, verbs, WithClasses("ar_all", noGender)), "");
    // Neither the affirmative nor the negative: refused, as the selection dialog refuses it,
    // rather than the negative asked in silence.
    TExerciseSettings noForm = ok;
    noForm.ExAff = false;
    EXPECT_EQ(QuestionProblem(count, verbs, WithClasses("ar_all", noForm)),
              "No question can be made: neither the affirmative nor the negative is chosen.");
    noForm.ExNeg = true;
    EXPECT_EQ(QuestionProblem(count, verbs, WithClasses("ar_all", noForm)), "");
}

// The one rule of the selection dialog's OK and of the generator: the first group with
// nothing chosen, in the dialog's order, a chosen mood needing one of its tenses.
TEST(ChoiceGap, TheFirstEmptyGroupInTheDialogsOrder) {
    // The tenses are not given here, so this value keeps their default. The loop below overwrites
    // them for each case before the rule is applied.
    const TSelection all{true, true, true, true, true, true, true, true, true, true, true};
    const TSelection none{false, false, false, false, false, false,
                          false, false, false, false, false, TTenseChoice{}};
    // Starts from all tenses and clears those of one mood, leaving the others chosen. The tenses
    // of a mood are numbered from 1, hence the loop bounds.
    const auto without = [](TMood m) {
        TTenseChoice t = AllTenses;
        for (int k = 1; k <= TenseCount(m); ++k) {
            t.Set(m, TenseOf(m, k), false);
        }
        return t;
    };
    const TTenseChoice noIndicative = without(TMood::Indicative);
    // Leaves the other three moods without a tense, which shows the order of the checks: with the
    // indicative chosen its gap is reported, and with it unchosen the subjunctive's comes first.
    TTenseChoice onlyImperative{};
    onlyImperative.Set(TMood::Imperative, TTense::Imperative, true);
    const TTenseChoice noImperative = without(TMood::Imperative);
    const TTenseChoice noParticiple = without(TMood::Participle);
    struct Case {
        const char* name;
        TSelection s;
        TTenseChoice tenses;
        TChoiceGap gap;
        const char* phrase;
    };
    // The selection is taken by value, so a change made for one case does not reach "all" or
    // "none".
    const auto with = [](TSelection s, auto change) {
        change(s);
        return s;
    };
    // The cases with several gaps fix the order: verbs, moods, the tenses of the indicative,
    // subjunctive, imperative and participle, then forms and last genders. Tenses missing from a
    // mood that is not chosen are no gap.
    const Case cases[] = {
        {"all", all, AllTenses, TChoiceGap::None, ""},
        {"defaults", DefaultSettings.Selection(), AllTenses, TChoiceGap::None, ""},
        {"nothing: the verbs first", none, TTenseChoice{}, TChoiceGap::VerbClass, "the verbs!"},
        {"one verb class is enough", with(none, [](TSelection& x) { x.SemiIrregular = true; }),
         AllTenses, TChoiceGap::Mood, "the moods!"},
        {"no mood",
         with(all, [](TSelection& x) { x.ExInd = x.ExSubj = x.ExImp = x.ExPart = false; }),
         AllTenses, TChoiceGap::Mood, "the moods!"},
        {"indicative without a tense", all, noIndicative, TChoiceGap::IndicativeTense,
         "the tenses of the indicative!"},
        {"an unchosen mood needs no tense", with(all, [](TSelection& x) { x.ExInd = false; }),
         noIndicative, TChoiceGap::None, ""},
        {"subjunctive after the indicative", all, onlyImperative, TChoiceGap::IndicativeTense,
         "the tenses of the indicative!"},
        {"subjunctive", with(all, [](TSelection& x) { x.ExInd = false; }), onlyImperative,
         TChoiceGap::SubjunctiveTense, "the tenses of the subjunctive!"},
        {"imperative", all, noImperative, TChoiceGap::ImperativeTense,
         "the tenses of the imperative!"},
        {"participle", all, noParticiple, TChoiceGap::ParticipleTense,
         "the tenses of the participle!"},
        {"neither affirmative nor negative",
         with(all, [](TSelection& x) { x.ExAff = x.ExNeg = false; }), AllTenses, TChoiceGap::Form,
         "the forms!"},
        {"only the negative", with(all, [](TSelection& x) { x.ExAff = false; }), AllTenses,
         TChoiceGap::None, ""},
        {"forms before genders",
         with(all, [](TSelection& x) { x.ExAff = x.ExNeg = x.ExMasc = x.ExFem = false; }),
         AllTenses, TChoiceGap::Form, "the forms!"},
        {"no gender", with(all, [](TSelection& x) { x.ExMasc = x.ExFem = false; }), AllTenses,
         TChoiceGap::Gender, "the genders!"},
    };
    for (const Case& c : cases) {
        TSelection s = c.s;
        s.ExTenses = c.tenses;
        EXPECT_EQ(FirstChoiceGap(s), c.gap) << c.name;
        EXPECT_EQ(ChoiceGapPhrase(FirstChoiceGap(s)), c.phrase) << c.name;
    }
}

// The generator refuses every gap the rule finds, and nothing else of the choices.
TEST_F(QuestionTest, TheGeneratorRefusesWhatTheDialogRefuses) {
    // Runs through the 2048 combinations of the eleven boxes, taking one bit of the number for
    // each. The tenses keep their default here.
    for (int bits = 0; bits < (1 << 11); ++bits) {
        const auto bit = [bits](int i) { return (bits >> i & 1) != 0; };
        const TSelection s{bit(0), bit(1), bit(2), bit(3), bit(4),  bit(5),
                           bit(6), bit(7), bit(8), bit(9), bit(10)};
        TExerciseSettings o;
        // Selection() gives access to the part of the settings that the dialog edits, so the
        // assignment replaces the choices and leaves the other options as they were.
        o.Selection() = s;
        const bool refused = !QuestionProblem(count, verbs, o).empty();
        if (FirstChoiceGap(s) != TChoiceGap::None) {
            EXPECT_TRUE(refused) << bits;
        } else if (!refused) {
            // Allowed: a question can then be drawn, in the chosen form kinds.
            const TQuestionSlot slot = New(o).Slot;
            EXPECT_TRUE((slot.Form == TForm::Affirmative && o.ExAff) ||
                        (slot.Form == TForm::Negative && o.ExNeg))
                << bits;
        }
    }
}

// "ar_all" takes a verb whatever its class letter, NUL included, so the class check cannot be what
// keeps empty entries out. The draw must skip them itself, and a catalogue of nothing but empty
// entries must be reported as a problem.
TEST_F(QuestionTest, EmptyCatalogueEntriesAreNeverAsked) {
    // Entries 1 and 3 as empty lines leave them without a verb.
    verbs[0] = TVerb{};
    verbs[2] = TVerb{};
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        TVerb cur;
        std::string text, answer;
        std::tie(cur, text, answer) = VerbParts(New(WithClasses("ar_all", TExerciseSettings())));
        seen.insert(cur.Infinitive);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"hablar", "estar"}));
    TVerbs blank;
    EXPECT_NE(QuestionProblem(3, blank, WithClasses("ar_all", TExerciseSettings())), "");
}

TEST_F(QuestionTest, DrawQuestionGivesUpWhenEverySlotIsMissing) {
    // Both regular verbs take their forms from amar.ini, so with "n/a" in its five imperative
    // slots no draw can succeed. Draw must then come back empty instead of going on.
    dir.Write("verbs/amar.ini", "[imperative]\nP12=n/a\nP13=n/a\nP21=n/a\nP22=n/a\nP23=n/a\n");
    TExerciseSettings o;
    o.ExInd = o.ExSubj = false;
    o.ExImp = true;
    EXPECT_FALSE(Draw(WithClasses("ar_regall", o)));
    dir.Write("verbs/amar.ini", RegularConjText("am"));
    // The open file still holds the old contents. Without this reset the second draw would go on
    // seeing the "n/a" entries.
    file = {}; // read anew
    const std::optional<TQuestion> q = Draw(WithClasses("ar_regall", o));
    ASSERT_TRUE(q);
    EXPECT_NE(q->Expected, "n/a");
}

TEST_F(QuestionTest, SameSeedSameQuestions) {
    auto run = [&] {
        // Seeding inside the function starts both runs from the same engine state. The second run
        // begins with a file already open from the first, so the draws may not depend on that
        // either.
        engine.seed(99);
        std::vector<std::string> texts;
        for (int i = 0; i < 50; ++i) {
            TVerb cur;
            std::string text, answer;
            std::tie(cur, text, answer) =
                VerbParts(New(WithClasses("ar_all", TExerciseSettings())));
            texts.push_back(text);
        }
        return texts;
    };
    EXPECT_EQ(run(), run());
}

// A seed gives the recorded questions, with every standard library: the draws use the
// engine's outputs, fixed by the standard, through a rule of our own (UniformBelow).
TEST_F(QuestionTest, SameSeedSameQuestionsAsRecorded) {
    // Four sets of options reach different paths of the draw: the defaults, nearly everything with
    // imperative pronouns, negative imperatives and participles alone, and feminine questions with
    // the indicative and affirmative spelled out.
    TExerciseSettings sets[4];
    sets[1].ExImp = sets[1].ExPart = sets[1].ExNeg = sets[1].ExFem = sets[1].UseImpPron = true;
    sets[2].ExInd = sets[2].ExSubj = false;
    sets[2].ExImp = sets[2].ExPart = true;
    sets[2].ExAff = false;
    sets[2].ExNeg = sets[2].ExFem = true;
    sets[3].ExImp = sets[3].ExPart = sets[3].ExFem = sets[3].ExNeg = true;
    sets[3].ExMasc = false;
    sets[3].NoInd = sets[3].NoAff = false;
    std::ostringstream drawn;
    for (int s = 0; s < 4; ++s) {
        file = {};
        // Each set has a seed of its own, 2026 to 2029, so a change in how one set is drawn does
        // not shift the questions of the next. Within a set, one more or one fewer engine output
        // alters what follows, and the recording no longer matches.
        engine.seed(2026 + static_cast<std::uint64_t>(s));
        drawn << "# set " << s << "\n";
        for (int i = 0; i < 150; ++i) {
            TVerb cur;
            std::string text, answer;
            std::tie(cur, text, answer) = VerbParts(New(sets[s]));
            drawn << text << "|" << answer << "\n";
        }
    }
    std::ifstream in(std::string(QUIL_EXPECTED_DIR) + "/question_draws.txt");
    ASSERT_TRUE(in) << "question_draws.txt";
    std::string line, recorded;
    while (std::getline(in, line)) {
        // Lines starting with "# " are notes in the recorded file and are skipped, apart from the
        // "# set" headings, which the drawn text contains too.
        if (!line.starts_with("# ") || line.starts_with("# set")) {
            recorded += line + "\n";
        }
    }
    EXPECT_EQ(drawn.str(), recorded);
}

namespace {

// The options with only the tenses named "mood:tense" allowed, "ind:preterite".
TExerciseSettings OnlyTenses(TExerciseSettings o, std::initializer_list<const char*> names) {
    // The choice is emptied first, so only the named tenses remain. The chosen moods are left
    // alone, which lets a test allow a tense of a mood that is not chosen.
    o.ExTenses = {};
    for (std::string name : names) {
        const std::string mood = name.substr(0, name.find(':'));
        const std::string tense = name.substr(name.find(':') + 1);
        // A prefix other than "part", "imp" or "ind" counts as the subjunctive. The tense must be
        // a known term, because the result of TenseOfTerm is used without a check.
        const TMood m = mood == "part"  ? TMood::Participle
                        : mood == "imp" ? TMood::Imperative
                        : mood == "ind" ? TMood::Indicative
                                        : TMood::Subjunctive;
        o.ExTenses.Set(m, *TenseOfTerm(tense), true);
    }
    return o;
}

// "preterite" of 'amar, preterite, 3rd pers pl', "subjunctive imperfect", "gerund".
std::string TenseOfText(const std::string& text) {
    // Takes what stands between the first ", " and the next comma or bracket. A space before a
    // bracket would stay in the result, so the tests that use this leave the negative off and keep
    // the affirmative unsaid.
    std::string rest = text.substr(text.find(", ") + 2);
    return rest.substr(0, rest.find_first_of(",("));
}

} // namespace

TEST_F(QuestionTest, OnlyTheAllowedTensesAreAsked) {
    TExerciseSettings every;
    every.ExImp = every.ExPart = true;
    const struct {
        TExerciseSettings options;
        std::set<std::string> tenses;
    } cases[] = {
        {OnlyTenses(every, {"ind:preterite"}), {"preterite"}},
        {OnlyTenses(every, {"ind:preterite", "subj:imperfect"}),
         {"preterite", "subjunctive imperfect"}},
        {OnlyTenses(every, {"ind:future", "ind:conditional", "part:gerund"}),
         {"future", "conditional", "gerund"}},
        // A mood without an allowed tense is not asked, even with its box checked.
        {OnlyTenses(every, {"subj:present", "part:past participle"}),
         {"subjunctive present", "past participle"}},
        // The imperative has its one tense; a mood whose box is unchecked stays out.
        {OnlyTenses(TExerciseSettings(), {"imp:imperative", "ind:present"}), {"present"}},
        {every,
         {"present", "imperfect", "preterite", "future", "conditional", "subjunctive present",
          "subjunctive imperfect", "imperative", "gerund", "past participle"}},
    };
    // Equality of the sets covers both sides: a tense that is not allowed never appears, and no
    // allowed tense is forgotten.
    for (const auto& c : cases) {
        std::set<std::string> seen;
        for (const std::string& text : AmarTexts(c.options, 3000)) {
            seen.insert(TenseOfText(text));
        }
        EXPECT_EQ(seen, c.tenses);
    }
}

// The chosen moods with an allowed tense keep their weights among themselves; in a mood
// each allowed tense is as likely as the others.
TEST_F(QuestionTest, MoodByItsWeightThenTenseUniformly) {
    TExerciseSettings o;
    o.ExImp = true;
    o = OnlyTenses(o, {"ind:present", "ind:future", "subj:imperfect", "imp:imperative"});
    std::map<std::string, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        std::string text, answer;
        std::tie(text, answer) = Parts(Amar(o));
        ++counts[TenseOfText(text)];
    }
    // Weights indicative 9, subjunctive 8, imperative 3 of 20.
    EXPECT_NEAR(counts["present"] + counts["future"], draws * 9 / 20, 300);
    EXPECT_NEAR(counts["subjunctive imperfect"], draws * 8 / 20, 300);
    EXPECT_NEAR(counts["imperative"], draws * 3 / 20, 250);
    EXPECT_NEAR(counts["present"], counts["future"], 300);
}

TEST_F(QuestionTest, TheSlotOfTheQuestionComesOut) {
    TExerciseSettings o;
    o.ExImp = o.ExPart = o.ExNeg = o.ExFem = true;
    for (int i = 0; i < 300; ++i) {
        std::string text, answer;
        TQuestionSlot slot;
        std::tie(text, answer, slot) = PartsWithSlot(Amar(o));
        // The slot handed out must be the one the text was made from. Rebuilding the text from the
        // slot, with the same two display options, shows that they do not drift apart.
        EXPECT_EQ(text, "amar, " + SlotText(slot, o.NoInd, o.NoAff));
    }
}

TEST_F(QuestionTest, LeaveOutVosotros) {
    // The imperative is tested apart because it has no first person singular. Without vosotros it
    // has four persons left, and the other moods have five.
    for (bool imperative : {false, true}) {
        TExerciseSettings o;
        o.ExImp = imperative;
        o.ExInd = o.ExSubj = !imperative;
        o.ExFem = true;
        o.NoVosotros = true;
        std::set<std::string> persons;
        for (int i = 0; i < 2000; ++i) {
            std::string text, answer;
            TQuestionSlot slot;
            std::tie(text, answer, slot) = PartsWithSlot(Amar(o));
            // The person is cut to its first three letters, so "2nd person" with "singular" gives
            // "2nd singular".
            persons.insert(std::string(slot.PersonTerm().substr(0, 3)) + " " +
                           std::string(slot.NumberTerm()));
            EXPECT_EQ(text.find("2nd pers pl"), std::string::npos) << text;
            EXPECT_EQ(answer.find("vosotr"), std::string::npos) << answer;
        }
        std::set<std::string> expected = {"2nd singular", "3rd singular", "1st plural",
                                          "3rd plural"};
        if (!imperative) {
            expected.insert("1st singular");
        }
        EXPECT_EQ(persons, expected) << imperative;
    }
}

TEST_F(QuestionTest, NoChosenMoodWithAChosenTenseIsAProblem) {
    // The default moods, indicative and subjunctive, are chosen here, but the allowed tenses
    // belong to two other moods. The first gap in the order of the dialog is the indicative's, and
    // its message is the one given.
    TExerciseSettings o = OnlyTenses(TExerciseSettings(), {"part:gerund", "imp:imperative"});
    EXPECT_EQ(QuestionProblem(count, verbs, WithClasses("ar_all", o)),
              "No question can be made: no tense of the indicative is chosen.");
    // One mood that could be asked is not enough: the indicative is still chosen and still without
    // a tense, so the refusal stays until it is unchosen.
    o.ExPart = true;
    EXPECT_NE(QuestionProblem(count, verbs, WithClasses("ar_all", o)), "");
    // Every chosen mood needs a tense, as the selection dialog's OK has it.
    o.ExInd = o.ExSubj = false;
    EXPECT_EQ(QuestionProblem(count, verbs, WithClasses("ar_all", o)), "");
    EXPECT_FALSE(MoodAsked(o, TMood::Indicative));
    EXPECT_TRUE(MoodAsked(o, TMood::Participle));
    EXPECT_FALSE(MoodAsked(o, TMood::Infinitive)); // the infinitive is never asked
    for (const TMood m : AllMoods) {
        EXPECT_TRUE(AnyTenseAllowed(AllTenses, m)) << Term(m);
        EXPECT_FALSE(AnyTenseAllowed(TTenseChoice{}, m)) << Term(m);
    }
    // Only the mood's own tenses count: a tense it has not stays unallowed.
    TTenseChoice beyond{};
    // Setting a tense that the mood does not have is ignored, so asking for it afterwards still
    // gives false and it cannot make the mood look askable.
    beyond.Set(TMood::Subjunctive, TTense::Preterite, true);
    beyond.Set(TMood::Subjunctive, TTense::Conditional, true);
    EXPECT_FALSE(AnyTenseAllowed(beyond, TMood::Subjunctive));
    EXPECT_FALSE(beyond.Allowed(TMood::Subjunctive, TTense::Preterite));
}

// The -se form is derived from the expected -ra form by exchanging "ra" for "se" in the ending:
// "habláramos" becomes "hablásemos" and "buscarais" becomes "buscaseis". The rest of the answer
// must match to the letter, capitals included.
TEST(AnswerAccepted, TheSeFormOnlyWhenAskedForAndOnlyInTheImperfectSubjunctive) {
    const TQuestionSlot subjImperfect = QuestionSlotOf("subjunctive", "imperfect", "affirmative",
                                                       "plural", "1st person", "masculine");
    const TQuestionSlot subjPresent = QuestionSlotOf("subjunctive", "present", "affirmative",
                                                     "singular", "3rd person", "masculine");
    const TQuestionSlot indPresent = QuestionSlotOf("indicative", "present", "affirmative",
                                                    "singular", "3rd person", "masculine");
    const struct {
        TQuestionSlot slot;
        const char* expected;
        const char* typed;
        bool plain, withSe;
    } cases[] = {
        {subjImperfect, "nosotros habláramos", "nosotros habláramos", true, true},
        {subjImperfect, "nosotros habláramos", "nosotros hablásemos", false, true},
        // The accent stays where the -ra form has it.
        {subjImperfect, "nosotros habláramos", "nosotros hablasemos", false, false},
        {subjImperfect, "yo hablara", "yo hablase", false, true},
        {subjImperfect, "ellas no estuvieran", "ellas no estuviesen", false, true},
        {subjImperfect, "tú dieras", "tú dieses", false, true},
        {subjImperfect, "vosotros buscarais", "vosotros buscaseis", false, true},
        // Only the form changes: the pronoun and "no" must still be right.
        {subjImperfect, "ellas no estuvieran", "ellos no estuviesen", false, false},
        {subjImperfect, "yo hablara", "Yo hablase", false, false},
        // parar: 'para' is no -ra form, and neither tense is the imperfect subjunctive.
        {indPresent, "él para", "él pase", false, false},
        {subjPresent, "él pare", "él parse", false, false},
        {subjImperfect, "", "", true, true},
    };
    TExerciseSettings plain;
    TExerciseSettings withSe;
    withSe.AcceptSe = true;
    // Each answer is judged with the option off and on. The option may only add accepted answers,
    // so whatever is right without it stays right with it.
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerAccepted(c.typed, c.expected, c.slot, plain), c.plain) << c.typed;
        EXPECT_EQ(AnswerAccepted(c.typed, c.expected, c.slot, withSe), c.withSe) << c.typed;
    }
}

TEST(DrawAccepted, DrawsAgainUntilAcceptedAndRefusesWhenNothingIs) {
    struct Case {
        int n;
        std::set<int> accepted;
        bool refused;
    };
    // The predicate sees values from 0 to n - 1. Accepting only 3 and -1 out of a range of 3 is
    // therefore the same as accepting nothing, and so is an empty range.
    const Case cases[] = {
        {0, {}, true},   {3, {}, true},   {3, {3, -1}, true}, // only values below n count
        {1, {0}, false}, {5, {3}, false}, {21, {0, 20}, false},
    };
    TEngine engine(7);
    for (const Case& c : cases) {
        const auto accepted = [&](int r) { return c.accepted.count(r) > 0; };
        if (c.refused) {
            // The refusal has to come as an exception, since repeating the draw until a value is
            // accepted would never end here.
            EXPECT_THROW(DrawAccepted(engine, c.n, accepted, "person"), std::invalid_argument)
                << c.n;
            continue;
        }
        for (int i = 0; i < 50; ++i) {
            EXPECT_TRUE(accepted(DrawAccepted(engine, c.n, accepted, "person"))) << c.n;
        }
    }
    // The last argument names what was being drawn and goes into the message, so the user learns
    // which choice is missing.
    try {
        DrawAccepted(
            engine, 2, [](int) { return false; }, "gender");
        ADD_FAILURE() << "no value was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "No question can be drawn: the settings allow no gender.");
    }
}

// Settings that QuestionProblem refuses end the draw with an error, never in an endless loop.
TEST_F(QuestionTest, DrawsRefuseSettingsThatAllowNothing) {
    TExerciseSettings noMood;
    noMood.ExInd = noMood.ExSubj = noMood.ExImp = noMood.ExPart = false;
    TExerciseSettings noTense;
    // The moods stay chosen here and only their tenses are gone, so the draw must look at both
    // before it picks a mood.
    noTense.ExTenses = {};
    TExerciseSettings noGender;
    noGender.ExMasc = noGender.ExFem = false;
    for (const TExerciseSettings& o : {noMood, noTense, noGender}) {
        EXPECT_THROW(Amar(o), std::invalid_argument);
    }
    EXPECT_THROW(New(WithClasses("", TExerciseSettings())), std::invalid_argument);
    EXPECT_THROW(New(WithClasses("ar_all", TExerciseSettings()), 0), std::invalid_argument);
    // Draw throws for impossible settings just as New does. Its empty result is kept for settings
    // that are possible but lead to no form.
    EXPECT_THROW(Draw(WithClasses("ar_all", noGender)), std::invalid_argument);
}

// 21000 draws over 21 values give about 1000 for each, with a standard deviation near 31, so a
// tolerance of 150 leaves room for chance and still shows a skewed draw.
TEST(DrawBelow, UniformOverTheRange) {
    TEngine engine(7);
    std::map<int, int> counts;
    for (int i = 0; i < 21000; ++i) {
        int r = DrawBelow(engine, 21);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 21);
        ++counts[r];
    }
    EXPECT_EQ(counts.size(), 21u);
    for (const auto& [value, n] : counts) {
        EXPECT_NEAR(n, 1000, 150) << value;
    }
    // The engine is copied to compare its state. A range of one or none must not use up an output,
    // because that would shift the questions that follow from a seed. An empty range also gives 0,
    // which is not a valid index, so callers check for it first.
    const TEngine before = engine;
    EXPECT_EQ(DrawBelow(engine, 1), 0);
    EXPECT_EQ(DrawBelow(engine, 0), 0);
    EXPECT_EQ(engine, before) << "no draw for a range of one";
}

// A pronoun and "no" are taken off only as whole words, and something must remain. That is why
// "usted no " holds no form while "yoga" does, and "n/a" is refused by name.
TEST(HoldsForm, APronounOrNoAloneIsNoForm) {
    struct Case {
        std::string answer;
        bool form;
    };
    const Case cases[] = {
        {"yo amo", true},
        {"amando", true},
        {"no amando", true},
        {"ellas no aman", true},
        {"usted ame", true},
        {"ustedes no amen", true},
        {"", false},
        {"yo ", false},
        {"yo no ", false},
        {"no ", false},
        {"nosotras ", false},
        {"ustedes ", false},
        {"usted no ", false},
        {"n/a", false},
        {"  ", false},
        // A form that happens to start like a pronoun is still a form.
        {"yoga", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsForm(c.answer), c.form) << "'" << c.answer << "'";
    }
}

TEST_F(QuestionTest, EntriesThatGiveNoFormAreNeverAsked) {
    // Not -ar, no class letter, an unknown class, and one 1 MB line: all give answers
    // without a form ("" or "yo "). Only hablar can be asked.
    verbs[0] = ParseVerbLine("comer          R to eat");
    verbs[1] = ParseVerbLine("tomar");
    verbs[2] = ParseVerbLine("cantar         X to sing");
    verbs[3] = ParseVerbLine(std::string(1000000, 'x'));
    verbs[4] = {"hablar", "", 'R'};
    count = 5;
    TExerciseSettings o;
    o.ExImp = o.ExPart = o.ExNeg = o.ExFem = true;
    for (int i = 0; i < 300; ++i) {
        const std::optional<TQuestion> q = Draw(o);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->Verb.Infinitive, "hablar") << q->Text;
        EXPECT_TRUE(HoldsForm(q->Expected)) << q->Text << " / '" << q->Expected << "'";
    }
    // Without hablar no entry can give a form: a message instead of drawing for ever.
    count = 4;
    // The settings are fine here and the catalogue is not, so the result is empty and nothing is
    // thrown. NoFormProblem then gives the plain message, with no list of files behind it.
    EXPECT_FALSE(Draw(o));
    EXPECT_EQ(NoFormProblem(dir.Path(), count, verbs, WithClasses("ar_all")), NoFormMessage);
}

// "ar_all" still draws every entry whatever its class letter, as before; what changed on
// purpose is that a draw whose answer holds no form is thrown away, so the letters
// without a model ("?", "r", "i", NUL) are never asked any more.
TEST_F(QuestionTest, AllClassesAsksEveryLetterThatGivesAForm) {
    dir.Write("verbs/estar.ini", RegularConjText("est"));
    dir.Write("verbs/comenzar.ini", RegularConjText("comenz"));
    const std::string letters("RTSsI?ri\0", 9);
    const char* names[] = {"hablar", "amar",  "comenzar", "buscar", "estar",
                           "dudar",  "mirar", "iniciar",  "nadar"};
    // Pairs each name with one letter, from hablar with R to nadar with NUL, so the letter of a
    // drawn question shows which kind of entry was accepted.
    for (int k = 0; k < 9; ++k) {
        verbs[k] = {names[k], "", letters[k]};
    }
    verbs[9] = {"explicar", "", 'S'};
    count = 10;
    std::set<char> asked;
    for (int i = 0; i < 2000; ++i) {
        const std::optional<TQuestion> q = Draw(TExerciseSettings());
        ASSERT_TRUE(q);
        asked.insert(q->Verb.VerbClass);
    }
    // Five of the nine letters remain. The draw may pick an entry with one of the other four, but
    // its answer holds no form, so another draw follows.
    EXPECT_EQ(asked, (std::set<char>{'R', 'T', 'S', 's', 'I'}));
}

TEST_F(QuestionTest, NoFormProblemNamesTheFilesThatCouldNotBeRead) {
    // Opening a named pipe for reading normally waits for a writer, so the reader has to recognise
    // it as no regular file, or this test would hang.
    dir.MakeHostile("verbs/amar.ini", "fifo");
    dir.MakeHostile("verbs/explicar.ini", "directory");
    std::string problem =
        NoFormProblem(dir.Path(), count, verbs, WithClasses("ar_regall+ar_semirregall"));
    // Each model file is listed once with the reason it failed, although amar.ini serves two of
    // the verbs in the catalogue.
    EXPECT_EQ(problem, std::string(NoFormMessage) +
                           "\n\nConjugation files that could not be read:\n"
                           "verbs/amar.ini: Not a regular file (a named pipe)\n"
                           "verbs/explicar.ini: Is a directory");
    EXPECT_FALSE(Draw(WithClasses("ar_regall+ar_semirregall", TExerciseSettings())));
}

TEST_F(QuestionTest, DrawsStopOnceTheyHaveReadTooMuch) {
    // Forms are rare: only pensar's imperative 3rd plural has one, amar's file none.
    dir.Write("verbs/amar.ini", "[imperative]\nP12=n/a\n");
    // Only one of the five imperative persons of one of the two verbs has a form, so a successful
    // draw usually comes after several failures. The markers vanish from the answer: "p-iens#--en"
    // reads "piensen".
    dir.Write("verbs/pensar.ini", "[imperative]\nP23=p-iens#--en\n");
    verbs[0] = {"amar", "", 'T'};
    verbs[1] = {"pensar", "", 'I'};
    count = 2;
    TExerciseSettings o;
    o.ExInd = o.ExSubj = false;
    o.ExImp = true;
    int stoppedEarly = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Both draws of a round start from the same seed and with no file open, so they pick the
        // same verbs and persons and differ only in how much they may read.
        engine.seed(seed);
        file = {};
        const std::optional<TQuestion> q = Draw(o);
        ASSERT_TRUE(q) << seed;
        EXPECT_EQ(q->Expected, "piensen");
        // With no room to read, the first file read without a form ends the draws.
        engine.seed(seed);
        file = {};
        stoppedEarly += !Draw(o, 0);
    }
    // Not each of the 20 seeds has to stop early: when the very first draw hits pensar's one form,
    // it succeeds even with no room to read. At least one seed must show the limit at work.
    EXPECT_GT(stoppedEarly, 0);
}
