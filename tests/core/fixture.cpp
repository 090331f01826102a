/*
 * Gives the core tests their surroundings: a temporary folder that becomes the working directory,
 * ordinary and hostile files inside it, and a way to run a check without root's rights. Relative
 * paths are taken as UTF-8 and resolved against that folder. The remaining helpers build
 * conjugation text and turn readable terms into slots and settings. Slot lookups throw on terms
 * they cannot resolve, so a misspelt term cannot pass unnoticed.
 */
#include "fixture.h"

#include "data_file.h"
#include "table.h"

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

// The old directory is remembered before the move, for the destructor to return to. The working
// directory belongs to the whole process, so fixtures that overlap must end in reverse order;
// otherwise the later one would return to a folder already removed.
TempDataDir::TempDataDir() : previous_(fs::current_path()) {
    // The counter tells apart folders made by one process, and the random number those of test
    // processes running side by side.
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("quillora-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    fs::create_directories(path_ / "verbs");
    fs::current_path(path_);
}

TempDataDir::~TempDataDir() {
    std::error_code ec;
    // The folder is left before it is removed, since Windows refuses to delete a working
    // directory. The error_code overloads keep a failure from throwing out of the destructor.
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

void TempDataDir::Write(const std::string& relativePath, const std::string& content) const {
    fs::path p = path_ / quil::PathFromUtf8(relativePath);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

void TempDataDir::MakeHostile(const std::string& relativePath, const std::string& kind) const {
    fs::path p = path_ / quil::PathFromUtf8(relativePath);
    fs::create_directories(p.parent_path());
    std::error_code ec;
    // Clears whatever stands at the path, a whole folder included, so that a file can be made
    // hostile after an ordinary Write. For "missing" this is already all the work.
    fs::remove_all(p, ec);
    if (kind == "missing") {
        return;
    }
    if (kind == "directory") {
        fs::create_directory(p);
        return;
    }
    if (kind == "zero") {
        fs::create_symlink("/dev/zero", p);
        return;
    }
    if (kind == "oversized") {
        std::ofstream(p, std::ios::binary).put('[');
        // The temporary stream of the line above is closed by now, so its one byte is in the file
        // before the size is raised.
        fs::resize_file(p, quil::MaxDataFileSize + 1); // sparse: costs no disk
        return;
    }
    if (kind == "unreadable") {
        std::ofstream(p, std::ios::binary) << "[infinitive]\nP00=am--ar\n";
        fs::permissions(p, fs::perms::none);
        return;
    }
#ifndef _WIN32
    // A failed mkfifo falls through to the throw below, as does an unknown kind, and "fifo" itself
    // on Windows.
    if (kind == "fifo" && ::mkfifo(p.c_str(), 0644) == 0) {
        return;
    }
#endif
    throw std::runtime_error("cannot make a " + kind + " at " + p.string());
}

int RunUnprivileged(bool (*check)(const std::string&), const std::string& arg) {
#ifndef _WIN32
    if (::geteuid() == 0) {
        // The rights are dropped in a child because a process that gives up root this way cannot
        // take it back, and the later tests still need theirs.
        pid_t child = ::fork();
        // The group is changed first, as the new user would no longer be allowed to. The child
        // leaves through _exit so that it neither runs the parent's exit handlers nor flushes its
        // copied buffers.
        if (child == 0) {
            // nobody/nogroup: permissions then hold as for a learner.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
                ::_exit(77);
            }
            ::_exit(check(arg) ? 0 : 1);
        }
        int status = 0;
        // A child that could not be started or waited for, or that was ended by a signal, counts
        // as a failed check.
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            return 0;
        }
        // Exit codes are turned into results: 77 gives -1, 0 gives 1 and anything else gives 0.
        return WEXITSTATUS(status) == 77 ? -1 : WEXITSTATUS(status) == 0 ? 1 : 0;
    }
#endif
    return check(arg) ? 1 : 0;
}

void TempDataDir::Remove(const std::string& relativePath) const {
    fs::remove(path_ / quil::PathFromUtf8(relativePath));
}

// The endings are those of regular -ar verbs. An imperative entry holds two forms, the affirmative
// and the one used after "no": the stem "am" gives P12=am--a,am--es. P11 is n/a because there is
// no such imperative.
std::string RegularConjText(const std::string& s) {
    std::string t = "[infinitive]\nP00=" + s + "--ar\n[gerund]\nP00=" + s +
                    "--ando\n[past_participle]\nP00=" + s + "--ado\n[imperative]\nP11=n/a\n" +
                    "P12=" + s + "--a," + s + "--es\nP13=" + s + "--e," + s + "--e\nP21=" + s +
                    "--emos," + s + "--emos\nP22=" + s + "--ad," + s + "--éis\nP23=" + s + "--en," +
                    s + "--en\n";
    const char* sections[] = {"indicative_present",     "indicative_imperfect",
                              "indicative_preterite",   "indicative_future",
                              "indicative_conditional", "subjunctive_present",
                              "subjunctive_imperfect"};
    // Rows follow sections and columns follow keys, so the three tables must change together. Row
    // 2, column 0 with the stem "am" gives P11=am--é under [indicative_preterite].
    const char* endings[7][6] = {{"o", "as", "a", "amos", "áis", "an"},
                                 {"aba", "abas", "aba", "ábamos", "abais", "aban"},
                                 {"é", "aste", "ó", "amos", "asteis", "aron"},
                                 {"aré", "arás", "ará", "aremos", "aréis", "arán"},
                                 {"aría", "arías", "aría", "aríamos", "aríais", "arían"},
                                 {"e", "es", "e", "emos", "éis", "en"},
                                 {"ara", "aras", "ara", "áramos", "arais", "aran"}};
    const char* keys[] = {"P11", "P12", "P13", "P21", "P22", "P23"};
    for (int i = 0; i < 7; ++i) {
        t += std::string("[") + sections[i] + "]\n";
        for (int k = 0; k < 6; ++k) {
            t += std::string(keys[k]) + "=" + s + "--" + endings[i][k] + "\n";
        }
    }
    return t;
}

const quil::TSlot& SlotOf(std::string_view mood, std::string_view tense, std::string_view number,
                          std::string_view person) {
    const std::optional<quil::TMood> m = quil::MoodOfTerm(mood);
    const std::optional<quil::TTense> t = quil::TenseOfTerm(tense);
    if (m && t) {
        const bool personal = quil::IsPersonalMood(*m);
        const std::optional<quil::TNumber> n = quil::NumberOfTerm(number);
        const std::optional<quil::TPerson> p = quil::PersonOfTerm(person);
        // Number and person are dereferenced below only for a personal mood, and this test makes
        // sure both were recognised. Other moods ignore them, which is why the default "-" is
        // accepted there.
        if (!personal || (n && p)) {
            if (const quil::TSlot* s = quil::FindSlot(*m, *t, personal ? *n : quil::TNumber{},
                                                      personal ? *p : quil::TPerson{})) {
                return *s;
            }
        }
    }
    throw std::invalid_argument("no slot: " + std::string(mood) + " " + std::string(tense) + " " +
                                std::string(number) + " " + std::string(person));
}

quil::TQuestionSlot QuestionSlotOf(std::string_view mood, std::string_view tense,
                                   std::string_view form, std::string_view number,
                                   std::string_view person, std::string_view gender) {
    const std::optional<quil::TForm> f = quil::FormOfTerm(form);
    const std::optional<quil::TGender> g = quil::GenderOfTerm(gender);
    // An empty gender means none, but a gender that is given and not recognised is an error.
    if (!f || (!g && !gender.empty())) {
        throw std::invalid_argument("no form or gender: " + std::string(form) + " " +
                                    std::string(gender));
    }
    return {SlotOf(mood, tense, number, person), *f, g};
}

quil::TExerciseSettings WithClasses(std::string_view verbClasses,
                                    quil::TExerciseSettings settings) {
    // The settings came by value, so the caller's own stay as they were, and only these three
    // flags are replaced.
    settings.Regular = quil::VerbAccepted(verbClasses, 'R');
    settings.Irregular = quil::VerbAccepted(verbClasses, 'I');
    settings.SemiIrregular = quil::VerbAccepted(verbClasses, 'S');
    return settings;
}
