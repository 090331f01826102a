#include "speech_unit.h"

#include "program_folder.h"

#include <filesystem>
#include <vector>

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace quil::cli {
namespace {

#ifdef _WIN32
constexpr const char* UnitName = "quillora-speech.dll";
#else
constexpr const char* UnitName = "quillora-speech.so";
#endif

// Beside the program first, as the build lays it out; then where it is installed.
std::vector<std::filesystem::path> Candidates() {
    const std::filesystem::path folder = ExecutableFolder();
    std::vector<std::filesystem::path> files{folder / UnitName};
#ifdef QUIL_BIN_TO_SPEECH
    files.push_back(folder / QUIL_BIN_TO_SPEECH / UnitName);
#endif
    return files;
}

// The entry of one file, or null with the loader's reason.
QuilloraSayFunction LoadFrom(const std::filesystem::path& file, std::string& error) {
#ifdef _WIN32
    HMODULE unit = LoadLibraryW(file.c_str());
    if (!unit) {
        error = "error " + std::to_string(GetLastError());
        return nullptr;
    }
    auto entry = reinterpret_cast<QuilloraSayFunction>(GetProcAddress(unit, QUILLORA_SAY_ENTRY));
#else
    // Functions bound as they are first called: binding all of Qt's at once took longer
    // than the synthesis of a short form.
    void* unit = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!unit) {
        error = dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<QuilloraSayFunction>(dlsym(unit, QUILLORA_SAY_ENTRY));
#endif
    if (!entry) {
        error = file.filename().string() + " has no " + QUILLORA_SAY_ENTRY;
    }
    return entry;
}

} // namespace

QuilloraSayFunction LoadSayEntry(std::string& why) {
    std::string errors;
    for (const std::filesystem::path& file : Candidates()) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            continue;
        }
        if (QuilloraSayFunction entry = LoadFrom(file, errors)) {
            return entry;
        }
    }
    why = "Speech is not installed: the speech unit of Quillora could not be loaded";
    why += errors.empty() ? std::string(".") : " (" + errors + ").";
    return nullptr;
}

} // namespace quil::cli
