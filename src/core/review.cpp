/*
 * Sums up the asked questions of an exercise as a score line, counts of mistakes and a CSV table,
 * and makes a new list for practice from the missed ones. IsMistake and IsCounted set the terms: a
 * skipped question is both counted and a mistake, a pending one neither. The question list passed
 * in is left unchanged; PracticeQuestions does advance the random engine, so calling it affects
 * later draws.
 */
#include "review.h"

#include "grammar.h"

#include <charconv>
#include <utility>

namespace quil {

// LookedUp plays no part here: a correct answer given after a look-up is no mistake and is not
// practised again.
bool IsMistake(const TAskedQuestion& q) {
    return q.Verdict == TVerdict::False || q.Verdict == TVerdict::Skipped;
}

bool IsCounted(const TAskedQuestion& q) {
    return q.Verdict != TVerdict::Pending;
}

std::string RateText(double Rate, std::string_view DecimalPoint) {
    // to_chars, unlike printf, never takes the point from the C locale the GUI library sets.
    char buf[64];
    // The general format with 15 significant digits writes no trailing zeros: 50 becomes "50" and
    // 66.66 stays "66.66".
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, Rate, std::chars_format::general, 15);
    std::string text(buf, r.ptr);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, DecimalPoint);
    }
    return text;
}

std::string ScoreText(const std::vector<TAskedQuestion>& Questions, std::string_view DecimalPoint) {
    if (Questions.empty()) {
        return "No question was asked.";
    }
    int total = 0;
    int correct = 0;
    for (const TAskedQuestion& q : Questions) {
        total += IsCounted(q) ? 1 : 0;
        correct += q.Verdict == TVerdict::Correct ? 1 : 0;
    }
    // A list holding just pending questions gets here; without this return it would read as 0 of 0
    // correct.
    if (total == 0) {
        return "No question counted yet.";
    }
    // The rate is truncated, so 2 correct of 3 gives "2 of 3 correct, 66.66%" with "." as the
    // decimal point.
    return std::to_string(correct) + " of " + std::to_string(total) + " correct, " +
           RateText(SuccessRate(total, correct), DecimalPoint) + "%";
}

std::string TenseLabel(TMood Mood, TTense Tense) {
    return TenseText(Mood, Tense, false);
}

std::vector<TCount> MistakesByTense(const std::vector<TAskedQuestion>& Questions) {
    std::vector<TCount> counts;
    // Walking the grammar rather than the questions fixes the order of the result, whatever order
    // the mistakes were made in; tenses without a mistake are left out.
    for (const TMood m : AllMoods) {
        for (int t = 1; t <= TenseCount(m); ++t) {
            const TTense tense = TenseOf(m, t);
            int n = 0;
            for (const TAskedQuestion& q : Questions) {
                n += IsMistake(q) && q.Slot.Mood == m && q.Slot.Tense == tense;
            }
            if (n > 0) {
                counts.push_back({TenseLabel(m, tense), n});
            }
        }
    }
    return counts;
}

std::vector<TCount> MistakesByKind(const std::vector<TAskedQuestion>& Questions) {
    std::vector<TCount> counts;
    int unexplained = 0;
    int skipped = 0;
    int byKind[FindingKindCount] = {};
    for (const TAskedQuestion& q : Questions) {
        if (!IsMistake(q)) {
            continue;
        }
        // The skip is tested first and each mistake raises one counter, so a skipped question
        // never shows up as "no finding".
        if (q.Verdict == TVerdict::Skipped) {
            ++skipped;
        } else if (q.Finding.Kind == TFindingKind::None) {
            ++unexplained;
        } else {
            ++byKind[static_cast<int>(q.Finding.Kind)];
        }
    }
    for (int k = 1; k < FindingKindCount; ++k) {
        if (byKind[k] > 0) {
            counts.push_back(
                {std::string(FindingKindName(static_cast<TFindingKind>(k))), byKind[k]});
        }
    }
    if (unexplained > 0) {
        counts.push_back({"no finding", unexplained});
    }
    if (skipped > 0) {
        counts.push_back({"skipped", skipped});
    }
    return counts;
}

std::string ResultText(const TAskedQuestion& q) {
    std::string text = "false";
    switch (q.Verdict) {
    case TVerdict::Pending:
        text = "waiting";
        break;
    case TVerdict::Skipped:
        text = "skipped";
        break;
    case TVerdict::Correct:
        text = "correct";
        break;
    case TVerdict::False:
        break;
    }
    // The note is added to any verdict, as in "correct, looked up", so the result column tells
    // such answers apart although the score does not.
    if (q.LookedUp) {
        text += ", looked up";
    }
    return text;
}

// The answer stays blank while the question waits, so that ReviewCsv does not give it away.
std::string ShownExpected(const TAskedQuestion& q) {
    return q.Verdict == TVerdict::Pending ? std::string() : q.Expected;
}

std::string CsvField(std::string_view Text) {
    std::string guarded;
    // Spreadsheet programs may take a cell beginning with one of these signs for a formula; the
    // apostrophe makes it text, so "-ar" is written as "'-ar". This comes before the test for
    // quotes, which must judge the field as it will be written.
    if (!Text.empty() &&
        std::string_view("=+-@\t\r").find(Text.front()) != std::string_view::npos) {
        guarded = "'";
    }
    guarded += Text;
    const std::string_view Field = guarded;
    const bool quote = Field.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!Field.empty() && (Field.front() == ' ' || Field.front() == '\t' ||
                                           Field.back() == ' ' || Field.back() == '\t'));
    if (!quote) {
        return std::string(Field);
    }
    std::string out = "\"";
    for (char c : Field) {
        // A quote inside a quoted field is doubled, so a"b is written as "a""b".
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string ReviewCsv(const std::vector<TAskedQuestion>& Questions) {
    std::string csv = "No.,Question,Verb,Mood,Tense,Form,Number,Person,Gender,Answer,"
                      "Expected answer,Result,Finding\r\n";
    int n = 0;
    for (const TAskedQuestion& q : Questions) {
        // A mood without persons leaves number and person empty.
        const TQuestionSlot& s = q.Slot;
        const bool personal = s.Personal();
        // The order must match the thirteen column names of the heading line. Pending questions
        // get a row and a number too.
        const std::string fields[] = {std::to_string(++n),
                                      q.Text,
                                      q.Verb.Infinitive,
                                      std::string(s.MoodTerm()),
                                      std::string(s.TenseTerm()),
                                      std::string(Term(s.Form)),
                                      personal ? std::string(Term(s.Number)) : std::string(),
                                      personal ? std::string(Term(s.Person)) : std::string(),
                                      s.Gender ? std::string(Term(*s.Gender)) : std::string(),
                                      q.Typed,
                                      ShownExpected(q),
                                      ResultText(q),
                                      q.Finding.Text};
        bool first = true;
        for (const std::string& f : fields) {
            if (!first) {
                csv += ',';
            }
            first = false;
            csv += CsvField(f);
        }
        csv += "\r\n";
    }
    return csv;
}

std::vector<TAskedQuestion> PracticeQuestions(TEngine& Engine,
                                              const std::vector<TAskedQuestion>& Questions) {
    std::vector<TAskedQuestion> practice;
    for (const TAskedQuestion& q : Questions) {
        if (IsMistake(q)) {
            // Verb and slot are all that is carried over; the old answer, verdict and finding stay
            // behind, so the question starts afresh. A form missed twice is listed twice.
            TAskedQuestion p;
            p.Verb = q.Verb;
            p.Slot = q.Slot;
            practice.push_back(std::move(p));
        }
    }
    // Fisher-Yates on the exercise's own random source, so a seed repeats the order.
    for (int i = static_cast<int>(practice.size()) - 1; i > 0; --i) {
        std::swap(practice[static_cast<std::size_t>(i)],
                  practice[static_cast<std::size_t>(DrawBelow(Engine, i + 1))]);
    }
    return practice;
}

} // namespace quil
