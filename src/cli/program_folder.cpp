/*
 * Asks the system for the running executable's path and gives back the folder part of it.
 */
#include "program_folder.h"

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#endif

#include <string>
#include <system_error>

namespace quil::cli {

std::filesystem::path ExecutableFolder() {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    // A path too long for the buffer returns MAX_PATH, so a cut-off path gives the empty result.
    if (n > 0 && n < MAX_PATH) {
        return std::filesystem::path(std::wstring(buffer, n)).parent_path();
    }
#else
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self.parent_path();
    }
#endif
    return {};
}

} // namespace quil::cli
