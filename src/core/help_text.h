// How a help text is read: its byte-order mark chooses the encoding, UTF-8 without one.
// The help window and the data check both read it so.
#pragma once

#include <string_view>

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

} // namespace quil
