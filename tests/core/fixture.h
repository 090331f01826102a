// A temporary folder for the tests' own small data; it is the working directory while
// the fixture lives, as the data folder is for the program.
#pragma once

#include <filesystem>
#include <string>

class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    void Write(const std::string& relativePath, const std::string& content) const;
    void Remove(const std::string& relativePath) const;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// The text of a conjugation file whose every form is stem + "--" + the regular ending.
std::string RegularConjText(const std::string& stem);
