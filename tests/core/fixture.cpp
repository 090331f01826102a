#include "fixture.h"

#include <atomic>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

TempDataDir::TempDataDir() : previous_(fs::current_path()) {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = fs::temp_directory_path() /
            ("quillora-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    fs::create_directories(path_ / "verbs");
    fs::current_path(path_);
}

TempDataDir::~TempDataDir() {
    std::error_code ec;
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

void TempDataDir::Write(const std::string& relativePath, const std::string& content) const {
    fs::path p = path_ / fs::u8path(relativePath);
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

void TempDataDir::Remove(const std::string& relativePath) const {
    fs::remove(path_ / fs::u8path(relativePath));
}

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
