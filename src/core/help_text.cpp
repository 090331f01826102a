/*
 * Turns the raw bytes of a help text into UTF-8. DecodeHelp lets HelpBody choose the encoding and
 * cut off the mark; a UTF-8 body is then copied as it stands, a UTF-16 one goes through
 * DecodeUtf16. That loop joins surrogate pairs, counts lines and passes each code point to
 * AppendUtf8, noting faults on the way.
 */
#include "help_text.h"

namespace quil {
namespace {

// U+00E9 takes two bytes, C3 A9: 0xE9 >> 6 is 3 and 0xE9 & 0x3F is 0x29. Surrogates are not
// checked here; the caller has to sort them out first.
void AppendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

THelpDecoded DecodeUtf16(std::string_view units, bool bigEndian) {
    auto unit = [&](std::size_t i) {
        auto a = static_cast<unsigned char>(units[i]);
        auto b = static_cast<unsigned char>(units[i + 1]);
        return static_cast<unsigned>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    THelpDecoded decoded;
    int lineNo = 1;
    auto fault = [&](const char* what) {
        decoded.Faults.push_back({lineNo, what});
        AppendUtf8(decoded.Text, 0xFFFD);
    };
    std::size_t i = 0;
    for (; i + 1 < units.size(); i += 2) {
        unsigned u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < units.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            AppendUtf8(decoded.Text, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            fault("a lone surrogate");
        } else {
            // In CR LF only the LF counts, so the pair ends one line.
            if (u == '\n' || (u == '\r' && !(i + 3 < units.size() && unit(i + 2) == '\n'))) {
                ++lineNo;
            }
            AppendUtf8(decoded.Text, u);
        }
    }
    // With 5 bytes the loop stops at i = 4, leaving one byte without a partner.
    if (i < units.size()) {
        fault("an odd number of bytes");
    }
    return decoded;
}

} // namespace

THelpDecoded DecodeHelp(std::string_view bytes) {
    const THelpBody body = HelpBody(bytes);
    if (body.Encoding == THelpEncoding::Utf8) {
        return {std::string(body.Bytes), {}};
    }
    return DecodeUtf16(body.Bytes, body.Encoding == THelpEncoding::Utf16BE);
}

} // namespace quil
