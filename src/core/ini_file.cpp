/*
 * Reads INI text once into flat lists and answers lookups from them. Both factories store the text
 * and run Parse, which cuts it into views and ends with BuildIndex. Each section owns an unbroken
 * run of entries_; the two order vectors hold sorted indices, so the lists themselves stay in file
 * order. Value goes through FindSection and then FindEntry, which scan short lists and search long
 * ones by halves.
 */
#include "ini_file.h"

#include "utf8.h"

#include <algorithm>

namespace quil {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

namespace {

// Orders names without regard to ASCII case: <0, 0 or >0. Shorter names come first, so
// that most comparisons end at the lengths; any strict order serves the index.
int CompareFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared as unsigned, so that bytes above 0x7F order the same whether plain char is
        // signed or not.
        auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        auto y = static_cast<unsigned char>(LowerAscii(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return 0;
}

} // namespace

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    ini.text_ = std::make_shared<const std::string>(text);
    // The member starts out as FileStatus::Missing, so a text that was given has to replace it.
    ini.read_ = {};
    ini.Parse();
    return ini;
}

IniFile IniFile::FromFile(const std::string& path) {
    std::string bytes;
    TFileRead read = ReadDataFile(path, bytes);
    if (!read.Ok()) {
        // Without text the lists stay empty: FindSection gives -1 and each lookup falls back to
        // its default.
        IniFile ini;
        ini.read_ = std::move(read);
        return ini;
    }
    IniFile ini;
    ini.text_ = std::make_shared<const std::string>(std::move(bytes));
    ini.read_ = {};
    ini.Parse();
    return ini;
}

// Needs text_ set. The views point into the shared string on the heap, so they stay valid when the
// IniFile is copied or moved.
void IniFile::Parse() {
    std::string_view rest = *text_;
    std::string_view raw;
    int lineNo = 0;
    bool inBadSection = false;
    bool anySection = false;
    while (NextLine(rest, raw)) {
        // Counted before any line is skipped, so that the numbers match the file.
        ++lineNo;
        std::string_view line = utf8::TrimView(raw);
        // Checked ahead of the comment test, so an unclean comment line is listed too.
        bool clean = utf8::IsCleanText(raw);
        if (!clean) {
            badTextLines_.push_back(lineNo);
        }
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            anySection = true;
            // Set anew at each header, so the next clean one ends the skipping. The keys under an
            // unclean header are dropped, not listed as orphans, because anySection is already
            // true.
            inBadSection = !clean;
            if (inBadSection) {
                continue;
            }
            std::string_view name = line.substr(1, line.size() - 2);
            // The section starts at the present end of entries_ and its Count grows with each key
            // line. No later section adds to it, even one of the same name.
            sections_.push_back({name, lineNo, static_cast<std::uint32_t>(entries_.size()), 0});
            continue;
        }
        if (!clean) {
            continue;
        }
        if (!anySection) {
            orphanLines_.push_back(lineNo);
            continue;
        }
        if (inBadSection) {
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            linesWithoutEquals_.push_back(lineNo);
        }
        // Without "=" eq is npos, so substr takes the whole line as the key. The line is listed
        // above and still stored, with an empty value.
        std::string_view key = utf8::TrimView(line.substr(0, eq));
        std::string_view value =
            eq == std::string_view::npos ? std::string_view() : utf8::TrimView(line.substr(eq + 1));
        // The length test keeps a lone quote from serving as both its own ends. Only one pair
        // goes: ""a"" becomes "a" with its inner quotes kept.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        entries_.push_back({key, value, lineNo});
        ++sections_.back().Count;
    }
    BuildIndex();
}

void IniFile::BuildIndex() {
    sectionOrder_.resize(sections_.size());
    for (std::uint32_t i = 0; i < sectionOrder_.size(); ++i) {
        sectionOrder_[i] = i;
    }
    // Stable, so sections of equal name stay in file order and the search meets the first one
    // first.
    std::stable_sort(sectionOrder_.begin(), sectionOrder_.end(),
                     [&](std::uint32_t a, std::uint32_t b) {
                         return CompareFolded(sections_[a].Name, sections_[b].Name) < 0;
                     });
    keyOrder_.resize(entries_.size());
    for (std::uint32_t i = 0; i < keyOrder_.size(); ++i) {
        keyOrder_[i] = i;
    }
    // Each section's slice is sorted by itself, so keyOrder_[First .. First + Count) still holds
    // just that section's entries.
    for (const Section& s : sections_) {
        auto begin = keyOrder_.begin() + s.First;
        std::stable_sort(begin, begin + s.Count, [&](std::uint32_t a, std::uint32_t b) {
            return CompareFolded(entries_[a].Key, entries_[b].Key) < 0;
        });
    }
}

// Up to this many names a plain scan in file order beats the sorted index; real
// conjugation files have 11 sections of at most 6 keys.
constexpr std::size_t ScanLimit = 16;

long IniFile::FindSection(std::string_view name) const {
    if (sections_.size() <= ScanLimit) {
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            if (sections_[i].Name.size() == name.size() &&
                EqualsIgnoreAsciiCase(sections_[i].Name, name)) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
    // Must use the order BuildIndex sorted by. lower_bound stops at the first name not less than
    // the one sought, which may be a different name or the end, hence the check after it.
    auto it = std::lower_bound(sectionOrder_.begin(), sectionOrder_.end(), name,
                               [&](std::uint32_t i, std::string_view n) {
                                   return CompareFolded(sections_[i].Name, n) < 0;
                               });
    if (it == sectionOrder_.end() || CompareFolded(sections_[*it].Name, name) != 0) {
        return -1;
    }
    return static_cast<long>(*it);
}

// The pointer leads into entries_ and is good only while this IniFile keeps that list. `section`
// is not range-checked; Value passes it only after ruling out -1.
const IniFile::Entry* IniFile::FindEntry(std::size_t section, std::string_view key) const {
    const Section& s = sections_[section];
    if (s.Count <= ScanLimit) {
        for (std::uint32_t i = s.First; i < s.First + s.Count; ++i) {
            if (entries_[i].Key.size() == key.size() &&
                EqualsIgnoreAsciiCase(entries_[i].Key, key)) {
                return &entries_[i];
            }
        }
        return nullptr;
    }
    auto begin = keyOrder_.begin() + s.First;
    auto end = begin + s.Count;
    auto it = std::lower_bound(begin, end, key, [&](std::uint32_t i, std::string_view k) {
        return CompareFolded(entries_[i].Key, k) < 0;
    });
    if (it == end || CompareFolded(entries_[*it].Key, key) != 0) {
        return nullptr;
    }
    return &entries_[*it];
}

std::string_view IniFile::Value(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    // The first section of that name decides, even when it lacks the key.
    long s = FindSection(section);
    if (s < 0) {
        return defaultValue;
    }
    const Entry* e = FindEntry(static_cast<std::size_t>(s), key);
    return e ? e->Value : defaultValue;
}

// The copy does not depend on the file's text, unlike the view from Value.
std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    return std::string(Value(section, key, defaultValue));
}

} // namespace quil
