// Any bytes as the files of a data folder, read from disk through the guarded reader
// as the program and the CLI read them: the catalogue, a conjugation file, a help file
// and the data checks over all of them. The input is split at "\n%%\n" into verbs.txt,
// verbs/amar.ini and help.txt; a part "@fifo", "@dir" or "@zero" puts a FIFO, a folder
// or a link to /dev/zero in that file's place.
#include "conj_file.h"
#include "conjugate.h"
#include "data_file.h"
#include "datacheck.h"
#include "question.h"
#include "utf8.h"
#include "verbs.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Place(const char* name, std::string_view content) {
    std::error_code ec;
    fs::remove_all(name, ec);
    if (content == "@fifo") {
        ::mkfifo(name, 0644);
    } else if (content == "@dir") {
        fs::create_directory(name, ec);
    } else if (content == "@zero") {
        fs::create_symlink("/dev/zero", name, ec);
    } else if (FILE* f = std::fopen(name, "wb")) {
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
}

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// One scratch folder for the whole run. It is the working directory only during a run
// of the readers, as the data folder is for the program: libFuzzer itself reads its
// corpus and writes its findings relative to where it was started.
const char* Scratch() {
    // A plain array, so that it outlives the clean-up registered below.
    static char dir[4096] = "";
    if (dir[0] == '\0') {
        std::string d = (fs::temp_directory_path() / "quillora-fuzz-XXXXXX").string();
        if (d.size() >= sizeof dir || !::mkdtemp(d.data())) {
            std::abort();
        }
        d.copy(dir, d.size());
        fs::create_directory(fs::path(d) / "verbs");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(dir, ec);
        });
    }
    return dir;
}

void RunReaders(std::string_view input);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int home = ::open(".", O_RDONLY | O_DIRECTORY);
    if (home < 0 || ::chdir(Scratch()) != 0) {
        std::abort();
    }
    RunReaders(std::string_view(reinterpret_cast<const char*>(data), size));
    if (::fchdir(home) != 0) {
        std::abort();
    }
    ::close(home);
    return 0;
}

namespace {

void RunReaders(std::string_view input) {
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        std::size_t at = input.find("\n%%\n");
        part = input.substr(0, at);
        input = at == std::string_view::npos ? std::string_view() : input.substr(at + 4);
    }
    Place("verbs.txt", parts[0]);
    Place("verbs/amar.ini", parts[1]);
    Place("help.txt", parts[2]);

    quil::TVerbs verbs;
    int count = 0;
    try {
        quil::ReadVerbs(".", verbs, count);
    } catch (const quil::InOutError& e) {
        Check(count == 0 && !e.Reason.empty());
    }
    Check(count >= 0 && count <= quil::MaxVerbs);
    for (int k = 0; k < count; ++k) {
        // Nothing that is not clean UTF-8 may reach a question or a cell.
        Check(quil::utf8::IsCleanText(verbs[k].Infinitive) &&
              quil::utf8::IsCleanText(verbs[k].Info));
    }

    const quil::ConjReader conj = quil::LoadConjFile(".", "amar");
    Check(conj != nullptr);
    for (const auto& section : conj->Sections()) {
        for (const auto& entry : conj->Entries(section)) {
            Check(quil::utf8::IsCleanText(entry.Value));
            conj->ReadString(section.Name, entry.Key, "");
        }
    }
    quil::TExerciseSettings options;
    options.ExImp = options.ExPart = options.ExNeg = options.ExFem = true;
    if (quil::QuestionProblem(count, verbs, options).empty()) {
        quil::TEngine engine;
        quil::TOpenConjFile open;
        const std::filesystem::path folder = ".";
        for (int i = 0; i < 8; ++i) {
            quil::NewQuestion(engine, count, verbs, options, {folder, open});
        }
        quil::NoFormProblem(folder, count, verbs, options);
    }

    std::string help;
    if (quil::ReadDataFile("help.txt", help).Ok()) {
        quil::CheckHelpText("help.txt", help);
    }
    std::size_t issues = quil::CheckData(".", [](const quil::TDataIssue& issue) {
        Check(!issue.File.empty() && !issue.Message.empty());
    });
    (void)issues;
}

} // namespace
