// A read-only INI file held whole in memory.
// Lines are trimmed; "[name]" opens a section, ";" starts a comment, any other line is
// split at its first "=" into key and value (both trimmed). Key lines before the first
// section are ignored. Names match without regard to ASCII case and the first occurrence
// of a section or key wins. A value of two or more characters enclosed in the same quote
// character (" or ') loses the quotes. A missing or unreadable file reads as empty. A
// line that is not UTF-8 or holds a NUL byte reads as absent; when it would open a
// section, the keys under it are absent too, so that they fall into no other section.
#pragma once

#include "data_file.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quil {

class IniFile {
public:
    // Views into the file's text, which the reader keeps for as long as it lives.
    struct Entry {
        std::string_view Key;
        std::string_view Value;
        int Line = 0; // 1-based line number in the file
    };
    struct Section {
        std::string_view Name;
        int Line = 0;
        std::uint32_t First = 0; // its entries: Entries()[First .. First + Count)
        std::uint32_t Count = 0;
    };

    IniFile() = default;
    static IniFile FromText(std::string_view text);
    // Through the guarded reader; Read() tells why a file gave nothing.
    static IniFile FromFile(const std::string& path);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // The same without a copy: a view into the file's text, or `defaultValue`.
    std::string_view Value(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // The index of the first section of that name, or -1.
    long FindSection(std::string_view name) const;
    // The first entry of `key` in section `section` (an index into Sections()), or null.
    const Entry* FindEntry(std::size_t section, std::string_view key) const;

    // Every section and key line as written, duplicates included, for the data checks.
    const std::vector<Section>& Sections() const { return sections_; }
    std::span<const Entry> Entries(const Section& s) const {
        return std::span<const Entry>(entries_).subspan(s.First, s.Count);
    }
    // Lines the reader passes over: key lines before the first section, lines without
    // "=", lines that are not clean UTF-8.
    const std::vector<int>& OrphanLines() const { return orphanLines_; }
    const std::vector<int>& LinesWithoutEquals() const { return linesWithoutEquals_; }
    const std::vector<int>& BadTextLines() const { return badTextLines_; }
    bool Loaded() const { return read_.Ok(); }
    std::size_t TextSize() const { return text_ ? text_->size() : 0; }
    const TFileRead& Read() const { return read_; }

private:
    void Parse();
    void BuildIndex();

    std::shared_ptr<const std::string> text_; // shared, so copies keep the views valid
    std::vector<Section> sections_;
    std::vector<Entry> entries_;
    // Sorted indices instead of hash maps: no allocation per name, and a stable sort
    // keeps the first occurrence of a name in front of the later ones.
    std::vector<std::uint32_t> sectionOrder_; // section indices by folded name
    std::vector<std::uint32_t> keyOrder_;     // per section's entry range, by folded key
    std::vector<int> orphanLines_;
    std::vector<int> linesWithoutEquals_;
    std::vector<int> badTextLines_;
    TFileRead read_{FileStatus::Missing, ""};
};

// Inline: the lookups of every table cell and question compare names through it.
constexpr bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Names mostly match as written; fold only where the bytes differ. Bytes that
        // differ in case alone differ in bit 0x20, and must be ASCII letters.
        if (a[i] != b[i]) {
            const int lower = a[i] | 0x20;
            if (lower != (b[i] | 0x20) || lower < 'a' || lower > 'z') {
                return false;
            }
        }
    }
    return true;
}

} // namespace quil
