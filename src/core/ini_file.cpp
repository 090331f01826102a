#include "ini_file.h"

#include "utf8.h"

namespace quil {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

std::size_t IniFile::FoldHash::operator()(std::string_view s) const noexcept {
    // FNV-1a over the ASCII-folded bytes.
    std::uint64_t h = 1469598103934665603ULL;
    for (char c : s) {
        h ^= static_cast<unsigned char>(LowerAscii(c));
        h *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(h);
}

bool IniFile::FoldEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return EqualsIgnoreAsciiCase(a, b);
}

std::size_t IniFile::KeyHash::operator()(const KeyRef& k) const noexcept {
    return FoldHash()(k.Key) ^ (static_cast<std::size_t>(k.Section) * 0x9E3779B97F4A7C15ULL);
}

bool IniFile::KeyEqual::operator()(const KeyRef& a, const KeyRef& b) const noexcept {
    return a.Section == b.Section && EqualsIgnoreAsciiCase(a.Key, b.Key);
}

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    ini.text_ = std::make_shared<const std::string>(text);
    ini.read_ = {};
    ini.Parse();
    return ini;
}

IniFile IniFile::FromFile(const std::string& path) {
    std::string bytes;
    TFileRead read = ReadDataFile(path, bytes);
    if (!read.Ok()) {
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

void IniFile::Parse() {
    std::string_view rest = *text_;
    std::string_view raw;
    int lineNo = 0;
    bool inBadSection = false;
    bool anySection = false;
    bool firstOccurrence = false; // whether the current section is the first of its name
    while (NextLine(rest, raw)) {
        ++lineNo;
        std::string_view line = utf8::TrimView(raw);
        bool clean = utf8::IsCleanText(raw);
        if (!clean) {
            badTextLines_.push_back(lineNo);
        }
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            anySection = true;
            inBadSection = !clean;
            if (inBadSection) {
                continue;
            }
            std::string_view name = line.substr(1, line.size() - 2);
            auto index = static_cast<std::uint32_t>(sections_.size());
            firstOccurrence = sectionIndex_.emplace(name, index).second;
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
        std::string_view key = utf8::TrimView(line.substr(0, eq));
        std::string_view value =
            eq == std::string_view::npos ? std::string_view() : utf8::TrimView(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        Section& section = sections_.back();
        auto entryIndex = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({key, value, lineNo});
        ++section.Count;
        if (firstOccurrence) {
            keyIndex_.emplace(KeyRef{static_cast<std::uint32_t>(sections_.size() - 1), key},
                              entryIndex);
        }
    }
}

long IniFile::FindSection(std::string_view name) const {
    auto s = sectionIndex_.find(name);
    return s == sectionIndex_.end() ? -1 : static_cast<long>(s->second);
}

const IniFile::Entry* IniFile::FindEntry(std::size_t section, std::string_view key) const {
    auto k = keyIndex_.find(KeyRef{static_cast<std::uint32_t>(section), key});
    return k == keyIndex_.end() ? nullptr : &entries_[k->second];
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    // The first section of that name decides, even when it lacks the key.
    auto s = sectionIndex_.find(section);
    if (s == sectionIndex_.end()) {
        return std::string(defaultValue);
    }
    auto k = keyIndex_.find(KeyRef{s->second, key});
    if (k == keyIndex_.end()) {
        return std::string(defaultValue);
    }
    return std::string(entries_[k->second].Value);
}

} // namespace quil
