// Findings about the changes of stem and spelling: missed, misspelt, or made where none belongs.
#include "diagnosis_parts.h"

#include "utf8.h"

namespace quil::diagnosis {

// A change the expected form has and the typed one lacks (or gets wrong).
TFinding Missed(const TFormChange& c, unsigned kinds, const std::string& infinitive) {
    TFinding f;
    auto add = [&](TFindingKind kind, const std::string& text) {
        if (f.Kind == TFindingKind::None) {
            f.Kind = kind;
        }
        f.Text += (f.Text.empty() ? "" : "; ") + text;
    };
    if (kinds & OwnBit) {
        add(TFindingKind::OwnForm, infinitive + " has a form of its own here");
    }
    if (kinds & StemBit) {
        add(TFindingKind::StemChange, infinitive + " changes its stem here" +
                                          (c.StemChange.empty() ? "" : ": " + c.StemChange));
    }
    if (kinds & AccentBit) {
        add(TFindingKind::StemAccent,
            infinitive + " writes an accent on its stem here: " + c.StemAccent);
    }
    if (kinds & SpellingBit) {
        // Worded so that it does not begin with "-", which a spreadsheet takes for a formula.
        add(TFindingKind::SpellingChange,
            "verbs in -" + c.SpellingEnding + " write " + c.SpellingLetters + " before e");
    }
    return f;
}

namespace {

// A change the typed form makes where the expected one has none.
TFinding WhereNone(const TFormChange& c, unsigned kinds, const std::string& expectedBare) {
    if (kinds & StemBit) {
        std::string from = c.StemChange.substr(0, c.StemChange.find(' '));
        return Found(TFindingKind::StemChange, expectedBare + " keeps the " + from);
    }
    if (kinds & AccentBit) {
        return Found(TFindingKind::StemAccent,
                     expectedBare + " has no accent on the " + FoldMarks(c.StemAccent));
    }
    return Found(TFindingKind::SpellingChange, "verbs in -" + c.SpellingEnding + " write " +
                                                   c.SpellingLetters + " only before e");
}

// The right ending on a stem the verb has elsewhere: which changes that stem carries.
std::optional<TFinding> OtherStemFinding(const std::vector<SlotForm>& forms, const SlotForm& asked,
                                         const std::string& typed, const TVerb& verb) {
    if (typed.size() <= asked.Suffix.size() || !typed.ends_with(asked.Suffix)) {
        return std::nullopt;
    }
    std::string_view stem(typed.data(), typed.size() - asked.Suffix.size());
    const SlotForm* source = nullptr;
    unsigned kinds = 0;
    for (const SlotForm& f : forms) {
        if (f.Kinds & OwnBit) {
            continue;
        }
        if (f.Stem == stem) {
            source = &f;
            kinds = f.Kinds;
            break;
        }
        if (f.RegularStem == stem) {
            source = &f;
            break;
        }
    }
    if (source == nullptr) {
        return std::nullopt;
    }
    unsigned missing = asked.Kinds & ~kinds & ~OwnBit;
    unsigned extra = kinds & ~asked.Kinds;
    if (missing != 0) {
        return Missed(asked.Change, missing, verb.Infinitive);
    }
    if (extra != 0) {
        return WhereNone(source->Change, extra, asked.Bare);
    }
    return std::nullopt;
}

// The bytes two forms share at their start and, apart from those, at their end, in whole
// letters: what lies between is where the changed form departs from the regular one.
struct TSharedEnds {
    std::size_t Start = 0;
    std::size_t End = 0;
};

TSharedEnds SharedEnds(const std::string& e, const std::string& r) {
    std::size_t p = 0;
    while (p < e.size() && p < r.size() && e[p] == r[p]) {
        ++p;
    }
    while (p > 0 && utf8::IsContinuation(static_cast<unsigned char>(e[p]))) {
        --p;
    }
    std::size_t s = 0;
    while (s < e.size() - p && s < r.size() - p && e[e.size() - 1 - s] == r[r.size() - 1 - s]) {
        ++s;
    }
    while (s > 0 && utf8::IsContinuation(static_cast<unsigned char>(e[e.size() - s]))) {
        --s;
    }
    return {p, s};
}

// Right around the changed letters, wrong within them: the change is misspelt.
bool MisspeltChange(const SlotForm& asked, const std::string& typed) {
    const std::string& e = asked.Bare;
    const std::string& r = asked.RegularBare;
    const auto [p, s] = SharedEnds(e, r);
    if (p == 0 || typed.size() < p + s || typed.compare(0, p, e, 0, p) != 0 ||
        typed.compare(typed.size() - s, s, e, e.size() - s, s) != 0) {
        return false;
    }
    std::size_t changed = e.size() - p - s;
    std::size_t regular = r.size() - p - s;
    std::size_t z = typed.size() - p - s;
    return z <= changed + regular + 2;
}

} // namespace

std::optional<TFinding> ChangeFinding(const std::vector<SlotForm>& forms, const SlotForm& asked,
                                      const std::string& typed, const TVerb& verb,
                                      bool allowWrong) {
    if (typed == asked.Bare) {
        return std::nullopt;
    }
    if (asked.Kinds != 0 && typed == asked.RegularBare) {
        return Missed(asked.Change, asked.Kinds, verb.Infinitive);
    }
    if (std::optional<TFinding> f = OtherStemFinding(forms, asked, typed, verb)) {
        return f;
    }
    if (allowWrong && asked.Kinds != 0 && !(asked.Kinds & OwnBit) && MisspeltChange(asked, typed)) {
        return Missed(asked.Change, asked.Kinds, verb.Infinitive);
    }
    return std::nullopt;
}

} // namespace quil::diagnosis
