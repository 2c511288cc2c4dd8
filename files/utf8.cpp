#include "files/utf8.h"

#include <cstddef>

namespace vantrel {
namespace {

constexpr char32_t Replacement = 0xFFFD;

struct Decoded {
    char32_t c = Replacement;
    std::size_t length = 0; // 0: no valid sequence starts here
};

// The character of the valid UTF-8 sequence that starts at text[at]: no
// overlong form, no surrogate, nothing past U+10FFFF.
Decoded Decode(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (at + length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return {};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 | (c >> 10));
        out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
}

// Calls take(c) for each character of text, U+FFFD for each byte that is not
// part of a valid sequence.
template <class Take> void ForEachCharacter(std::string_view text, Take take)
{
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = Decode(text, at);
        take(decoded.c);
        at += decoded.length == 0 ? 1 : decoded.length;
    }
}

} // namespace

std::string ValidUtf8(std::string_view bytes)
{
    std::string out;
    ForEachCharacter(bytes, [&](char32_t c) { AppendUtf8(out, c); });
    return out;
}

std::string ShownText(std::string_view bytes, LineBreaks breaks)
{
    const bool kept = breaks == LineBreaks::Kept;
    std::string shown;
    const auto show = [&](char32_t c) {
        if (kept && (c == '\n' || c == '\t'))
            shown += static_cast<char>(c);
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (c < 0x20 || c == 0x7F)
            shown += "\\x" + HexDigits(static_cast<unsigned char>(c));
        else if (c >= 0x80 && c <= 0x9F)
            shown += "\\u00" + HexDigits(static_cast<unsigned char>(c));
        else
            AppendUtf8(shown, c);
    };
    // A CR is shown once the character after it says whether it begins a
    // CR LF.
    bool carriageReturn = false;
    ForEachCharacter(bytes, [&](char32_t c) {
        if (carriageReturn && c != '\n')
            show('\r');
        carriageReturn = kept && c == '\r';
        if (!carriageReturn)
            show(c);
    });
    if (carriageReturn)
        show('\r');
    return shown;
}

std::u16string Utf16FromUtf8(std::string_view text)
{
    std::u16string out;
    ForEachCharacter(text, [&](char32_t c) { AppendUtf16(out, c); });
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool pair =
            unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? Replacement : unit);
        }
    }
    return out;
}

std::string HexDigits(unsigned char byte)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    return {Hex[byte >> 4], Hex[byte & 0xF]};
}

} // namespace vantrel
