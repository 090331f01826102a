// A temporary folder for the tests' own small data; it is the working directory while
// the fixture lives, as the data folder is for the program.
#pragma once

#include "question.h"

#include <filesystem>
#include <string>
#include <string_view>

class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    void Write(const std::string& relativePath, const std::string& content) const;
    // Puts a file the readers must refuse in place of relativePath (see MakeHostile).
    void MakeHostile(const std::string& relativePath, const std::string& kind) const;
    void Remove(const std::string& relativePath) const;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The kinds of hostile file MakeHostile makes: "fifo" (no writer, so a blocking open
// would wait for ever), "directory", "zero" (a link to /dev/zero, endless),
// "oversized" (a sparse regular file one byte over the size bound), "unreadable" (mode
// 000; root reads past it, see RunUnprivileged) and "missing".
inline const char* const HostileKinds[] = {"fifo",      "directory",  "zero",
                                           "oversized", "unreadable", "missing"};

// Runs `check` in a child process as an unprivileged user when the tests run as root,
// else directly. Returns 1 when it held, 0 when it failed, -1 when privileges could
// not be dropped (the caller then skips that case).
int RunUnprivileged(bool (*check)(const std::string&), const std::string& arg);

// The text of a conjugation file whose every form is stem + "--" + the regular ending.
std::string RegularConjText(const std::string& stem);

// The slot the terms name, as the question texts write them ("indicative", "present",
// "singular", "1st person"); number and person count only in the moods with persons.
// Throws std::invalid_argument for terms of no slot, which fails the test that asks.
const quil::TSlot& SlotOf(std::string_view mood, std::string_view tense,
                          std::string_view number = "-", std::string_view person = "-");

// The same in a form ("affirmative", "negative") with a gender ("masculine", "feminine";
// "" for none).
quil::TQuestionSlot QuestionSlotOf(std::string_view mood, std::string_view tense,
                                   std::string_view form, std::string_view number,
                                   std::string_view person, std::string_view gender);

// The settings with the verb classes of a selection string ("ar_all", "ar_regall+ar_irregall",
// "" for none), the rest as given.
quil::TExerciseSettings WithClasses(std::string_view verbClasses,
                                    quil::TExerciseSettings settings = {});
