#include "ini_file.h"

#include "utf8.h"

#include <fstream>
#include <iterator>

namespace quil {

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string LowerAscii(std::string_view s) {
    std::string lower(s);
    for (char& c : lower) {
        c = LowerAscii(c);
    }
    return lower;
}

// `lower` is already lower-cased, so only the other side is folded.
bool EqualsLowered(std::string_view lower, std::string_view s) {
    if (lower.size() != s.size()) {
        return false;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (lower[i] != LowerAscii(s[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

IniFile IniFile::FromText(std::string_view text) {
    IniFile ini;
    ini.loaded_ = true;
    int lineNo = 0;
    for (std::string_view raw : SplitLines(text)) {
        ++lineNo;
        std::string line = utf8::Trim(raw);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            std::string name = line.substr(1, line.size() - 2);
            std::string lower = LowerAscii(name);
            ini.sections_.push_back({std::move(name), lineNo, {}, std::move(lower)});
            continue;
        }
        if (ini.sections_.empty()) {
            ini.orphanLines_.push_back(lineNo);
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            ini.linesWithoutEquals_.push_back(lineNo);
        }
        std::string key = utf8::Trim(std::string_view(line).substr(0, eq));
        std::string value = eq == std::string::npos
                                ? std::string()
                                : utf8::Trim(std::string_view(line).substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        std::string lower = LowerAscii(key);
        ini.sections_.back().Entries.push_back(
            {std::move(key), std::move(value), lineNo, std::move(lower)});
    }
    return ini;
}

IniFile IniFile::FromFile(const std::string& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        return IniFile();
    }
    return FromText(bytes);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    for (const Section& s : sections_) {
        if (!EqualsLowered(s.LowerName, section)) {
            continue;
        }
        // The first section of that name decides, even when it lacks the key.
        for (const Entry& e : s.Entries) {
            if (EqualsLowered(e.LowerKey, key)) {
                return e.Value;
            }
        }
        return std::string(defaultValue);
    }
    return std::string(defaultValue);
}

} // namespace quil
