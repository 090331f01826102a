// quillora-cli: the terminal companion of Quillora over the same engine.
#include "command_line.h"
#include "commands.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#define NOMINMAX
#include <windows.h>

#include <shellapi.h>

namespace {

// The arguments as UTF-8, as every other text of the program: the narrow argv of Windows
// is in the ANSI code page, which cannot hold every folder name.
std::vector<std::string> Utf8Arguments() {
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide && i < count; ++i) {
        int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(n > 0 ? static_cast<std::size_t>(n - 1) : 0, '\0');
        if (n > 1) {
            WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
        }
        args.push_back(std::move(arg));
    }
    LocalFree(wide);
    return args;
}

} // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    const std::vector<std::string> arguments = Utf8Arguments();
#else
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
    quil::cli::TCommandLine commandLine;
    for (auto add : quil::cli::Commands) {
        add(commandLine);
    }
    return commandLine.Run(arguments, {std::cin, std::cout, std::cerr});
}
