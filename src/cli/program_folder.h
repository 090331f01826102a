// The folder that holds quillora-cli, from which it finds what is installed with it.
#pragma once

#include <filesystem>

namespace quil::cli {

// Empty when the system does not tell.
std::filesystem::path ExecutableFolder();

} // namespace quil::cli
