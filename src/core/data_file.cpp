/*
 * Reads a whole data file into a string under a size bound, and converts paths from and to UTF-8.
 * ReadDataFile hands over to the ReadPlatform built for the platform, which checks the kind and
 * size of the file before it reads any content. On Windows the checks go by path and a stream then
 * reads the bytes; elsewhere they go by the open descriptor, which ReadAll then reads to its end.
 */
#include "data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quil {
namespace {

std::string TooLarge(std::size_t maxSize) {
    return "File too large (more than " + std::to_string(maxSize / (1024 * 1024)) + " MiB)";
}

// Clears the buffer along with the result, since ReadAll may fail after it has already stored part
// of the file.
TFileRead Fail(FileStatus status, std::string reason, std::string& bytes) {
    bytes.clear();
    return {status, std::move(reason)};
}

#ifndef _WIN32

std::string SystemText(int err) {
    return std::strerror(err);
}

// What a non-regular file is, for the message.
std::string NotRegular(mode_t mode) {
    if (S_ISDIR(mode)) {
        return SystemText(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return "Not a regular file (a named pipe)";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "Not a regular file (a device)";
    }
    if (S_ISSOCK(mode)) {
        return "Not a regular file (a socket)";
    }
    return "Not a regular file";
}

// Owns an open descriptor and closes it on each way out of ReadPlatform. Copying is barred, since
// two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

#endif

#ifdef _WIN32

TFileRead ReadPlatform(const std::string& path, std::string& bytes, std::size_t maxSize) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status st = fs::status(PathFromUtf8(path), ec);
    if (!fs::exists(st)) {
        return Fail(FileStatus::Missing, "No such file or directory", bytes);
    }
    if (fs::is_directory(st)) {
        return Fail(FileStatus::Refused, "Is a directory", bytes);
    }
    if (!fs::is_regular_file(st)) {
        return Fail(FileStatus::Refused, "Not a regular file", bytes);
    }
    std::uintmax_t size = fs::file_size(PathFromUtf8(path), ec);
    // On an error file_size gives the largest value of its type, so this test must come before the
    // comparison, which would call the file too large.
    if (ec) {
        return Fail(FileStatus::Failed, ec.message(), bytes);
    }
    if (size > maxSize) {
        return Fail(FileStatus::Refused, TooLarge(maxSize), bytes);
    }
    std::ifstream in(PathFromUtf8(path), std::ios::binary);
    if (!in) {
        return Fail(FileStatus::Failed, "Permission denied", bytes);
    }
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that shrank since file_size gives fewer bytes; that sets eofbit and failbit, not
    // badbit, so the shorter text is accepted.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        return Fail(FileStatus::Failed, "Input/output error", bytes);
    }
    return {};
}

#else

// Reads an open regular file to its end; the size may change while we read, so never
// hold more than the bound.
TFileRead ReadAll(int fd, std::size_t sizeHint, std::string& bytes, std::size_t maxSize) {
    // The extra byte leaves room for the read that finds the end: a 10-byte file gets an 11-byte
    // buffer, 10 bytes arrive, and the next read returns 0 without any growth.
    bytes.resize(sizeHint + 1);
    std::size_t got = 0;
    for (;;) {
        // The buffer is never larger than maxSize + 1, so filling it to that size proves that the
        // file is too large.
        if (got == bytes.size()) {
            if (got > maxSize) {
                return Fail(FileStatus::Refused, TooLarge(maxSize), bytes);
            }
            bytes.resize(std::min(maxSize + 1, got * 2 + 4096));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Fail(FileStatus::Failed, SystemText(errno), bytes);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got > maxSize) {
        return Fail(FileStatus::Refused, TooLarge(maxSize), bytes);
    }
    bytes.resize(got);
    return {};
}

TFileRead ReadPlatform(const std::string& path, std::string& bytes, std::size_t maxSize) {
    // O_NONBLOCK: opening a FIFO with no writer must not wait; a regular file reads
    // the same with or without it.
    int raw = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (raw < 0) {
        int err = errno;
        // ENOTDIR means that a part of the path is not a folder, so the file cannot exist and
        // counts as Missing.
        return Fail(err == ENOENT || err == ENOTDIR ? FileStatus::Missing : FileStatus::Failed,
                    SystemText(err), bytes);
    }
    Fd fd(raw);
    struct stat st {};
    // Asking the descriptor, not the path, ties the checks to the file that is then read, even if
    // the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        return Fail(FileStatus::Failed, SystemText(errno), bytes);
    }
    if (!S_ISREG(st.st_mode)) {
        return Fail(FileStatus::Refused, NotRegular(st.st_mode), bytes);
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxSize) {
        return Fail(FileStatus::Refused, TooLarge(maxSize), bytes);
    }
    return ReadAll(fd.get(), static_cast<std::size_t>(st.st_size), bytes, maxSize);
}

#endif

} // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    // char8_t and char are distinct types, so the text is copied byte by byte; the values stay the
    // same.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TFileRead ReadDataFile(const std::string& path, std::string& bytes, std::size_t maxSize) {
    bytes.clear();
    return ReadPlatform(path, bytes, maxSize);
}

std::string FileMessage(std::string_view file, const TFileRead& read) {
    return std::string(file) + ": " + read.Reason;
}

} // namespace quil
