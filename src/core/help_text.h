// How a help text is read: its byte-order mark chooses the encoding, UTF-8 without one.
// The help window and the data check both read it so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quil {

enum class THelpEncoding { Utf8, Utf16LE, Utf16BE };

struct THelpBody {
    THelpEncoding Encoding;
    std::string_view Bytes; // behind the byte-order mark
};

constexpr THelpBody HelpBody(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        return {THelpEncoding::Utf8, bytes.substr(3)};
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return {THelpEncoding::Utf16LE, bytes.substr(2)};
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return {THelpEncoding::Utf16BE, bytes.substr(2)};
    }
    return {THelpEncoding::Utf8, bytes};
}

// Where UTF-16 text is faulty: the line (counted as the help window splits lines, at CR
// LF, LF or CR) and what is wrong ("a lone surrogate", "an odd number of bytes").
struct THelpFault {
    int Line;
    const char* What;
};

struct THelpDecoded {
    // UTF-8 text behind the mark. A UTF-8 body is kept byte for byte (faults and all); in
    // UTF-16 each faulty unit becomes U+FFFD.
    std::string Text;
    std::vector<THelpFault> Faults; // UTF-16 only
};

THelpDecoded DecodeHelp(std::string_view bytes);

} // namespace quil
