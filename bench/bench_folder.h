// Where the history benchmarks keep their files: QUILLORA_BENCH_DIR, else a folder beside
// the benchmark program, on the disk being measured.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

inline std::filesystem::path BenchFolder(std::string_view name) {
    if (const char* dir = std::getenv("QUILLORA_BENCH_DIR")) {
        return dir;
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::temp_directory_path() : self.parent_path()) / name;
}
