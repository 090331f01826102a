// A read-only INI file held whole in memory.
// Lines are trimmed; "[name]" opens a section, ";" starts a comment, any other line is
// split at its first "=" into key and value (both trimmed). Key lines before the first
// section are ignored. Names match without regard to ASCII case and the first occurrence
// of a section or key wins. A value of two or more characters enclosed in the same quote
// character (" or ') loses the quotes. A missing file reads as empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quil {

class IniFile {
public:
    struct Entry {
        std::string Key;
        std::string Value;
        int Line = 0; // 1-based line number in the file
        std::string LowerKey;
    };
    struct Section {
        std::string Name;
        int Line = 0;
        std::vector<Entry> Entries;
        std::string LowerName;
    };

    IniFile() = default;
    static IniFile FromText(std::string_view text);
    static IniFile FromFile(const std::string& path);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Every section and key line as written, duplicates included, for the data checks.
    const std::vector<Section>& Sections() const { return sections_; }
    // Lines the reader passes over: key lines before the first section, lines without "=".
    const std::vector<int>& OrphanLines() const { return orphanLines_; }
    const std::vector<int>& LinesWithoutEquals() const { return linesWithoutEquals_; }
    bool Loaded() const { return loaded_; }

private:
    std::vector<Section> sections_;
    std::vector<int> orphanLines_;
    std::vector<int> linesWithoutEquals_;
    bool loaded_ = false; // false for a file that could not be read
};

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

// Whole file as bytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& bytes);

} // namespace quil
