// The bidirectional algorithm on FriBidi: embedding levels for the renderer,
// and rb::ShapeArabic (joining by fribidi_join_arabic, presentation forms by
// fribidi_shape, visual order by fribidi_log2vis, line by line).
#include <fribidi.h>

#include <vector>

#include "platform/render/Fonts.h"
#include "platform/render/TextShaping.h"

namespace rb {
namespace {

bool IsHaraka(char32_t c) { return IsArabicDiacritic(c); }
bool IsArabicLetter(char32_t c) {
    return (c >= 0x0620 && c <= 0x064A) || (c >= 0x0671 && c <= 0x06D3) || (c >= 0x06FA && c <= 0x06FF) ||
           (c >= 0x0750 && c <= 0x077F);
}
// The ranges take in the combining marks as well, so callers that judge direction by letters leave
// out IsHaraka.
bool IsRtl(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// Turns one line from logical to visual order with its Arabic letters joined. If FriBidi fails,
// the line comes back as it was given. Without `rightToLeft` the first strong character sets the
// base direction, left to right when there is none.
std::u32string ShapeLine(std::u32string line, bool rightToLeft) {
    if (line.empty()) return line;
    const FriBidiStrIndex len = FriBidiStrIndex(line.size());
    std::vector<FriBidiChar> str(line.begin(), line.end());
    std::vector<FriBidiCharType> types(static_cast<size_t>(len));
    std::vector<FriBidiBracketType> brackets(static_cast<size_t>(len));
    std::vector<FriBidiLevel> levels(static_cast<size_t>(len));
    std::vector<FriBidiArabicProp> joining(static_cast<size_t>(len));

    // Joining and presentation forms, in logical order. Mirroring is left to
    // log2vis below, which does it once for the visual string.
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
        return line;
    fribidi_get_joining_types(str.data(), len, joining.data());
    // Joining needs both the levels and the joining types, and fribidi_shape needs the result, so
    // these calls cannot change places.
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    // The length stays the same: where lam and alef merge into one ligature, the second place gets
    // a filler, which the loop at the end removes.
    fribidi_shape(FRIBIDI_FLAGS_ARABIC, levels.data(), len, joining.data(), str.data());

    // Visual order (the shaped letters have no joining left to do).
    std::vector<FriBidiChar> visual(size_t(len) + 1);
    FriBidiParType dir = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (!fribidi_log2vis(str.data(), len, &dir, visual.data(), nullptr, nullptr, nullptr)) return line;

    std::u32string out;
    out.reserve(static_cast<size_t>(len));
    for (FriBidiStrIndex i = 0; i < len; ++i) {
        const char32_t c = char32_t(visual[size_t(i)]);
        // The zero-width space, joiner and non-joiner go too; the joining they steer is done by
        // now. The result can thus be shorter than the input.
        if (c == FRIBIDI_CHAR_FILL || c == 0x200B || c == 0x200D || c == 0x200C) continue;  // ligature fillers
        out.push_back(c);
    }
    return out;
}

} // namespace

bool IsArabicDiacritic(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

// Gives one level per character, even for left to right and odd for right to left. Empty text, or
// a failure in FriBidi, leaves every level at the forced direction (1 or 0). `rightToLeft` may be
// null.
std::vector<uint8_t> ParagraphLevels(std::u32string_view text, bool* rightToLeft, bool forceRightToLeft) {
    const FriBidiStrIndex len = FriBidiStrIndex(text.size());
    std::vector<uint8_t> out(text.size(), forceRightToLeft ? 1 : 0);
    if (rightToLeft) *rightToLeft = forceRightToLeft;
    if (len == 0) return out;
    std::vector<FriBidiChar> str(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(str.data(), len, types.data());
    fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
    FriBidiParType base = forceRightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data())) return out;
    for (size_t i = 0; i < text.size(); ++i) out[i] = uint8_t(levels[i]);
    // FriBidi has replaced the neutral `base` with the direction it found in the text.
    if (rightToLeft) *rightToLeft = FRIBIDI_IS_RTL(base);
    return out;
}

// Changes characters only and keeps logical order: nothing is joined or reordered here, unlike in
// ShapeArabic. With `hinduDigits`, '3' becomes U+0663.
std::string ArabicTextForm(std::string_view utf8, bool keepDiacritics, bool hinduDigits) {
    std::u32string out;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (!keepDiacritics && IsArabicDiacritic(c)) continue;
        if (hinduDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        out.push_back(c);
    }
    return EncodeUtf8(out);
}

std::string WesternDigits(std::string_view utf8) {
    std::u32string out;
    for (char32_t c : DecodeUtf8(utf8)) {
        // Two digit rows map back, the Arabic-Indic one and the extended one used for Persian and
        // Urdu: U+0665 and U+06F5 both give '5'.
        if (c >= 0x0660 && c <= 0x0669) c = U'0' + (c - 0x0660);
        else if (c >= 0x06F0 && c <= 0x06F9) c = U'0' + (c - 0x06F0);
        out.push_back(c);
    }
    return EncodeUtf8(out);
}

// Filters the characters first, so that dropped marks take no part in shaping, then shapes line by
// line. Reordering the whole text at once would mix up the lines as well as the letters.
std::string ShapeArabic(std::string_view utf8, bool keepDiacritics, bool hinduDigits, bool rightToLeft) {
    std::u32string text = DecodeUtf8(utf8);
    std::u32string prepared;
    prepared.reserve(text.size());
    for (char32_t c : text) {
        if (!keepDiacritics && IsHaraka(c)) continue;
        if (hinduDigits && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        prepared.push_back(c);
    }
    std::u32string out;
    size_t start = 0;
    // `<=` lets a text that ends in a newline have its empty last line; an empty text makes one
    // pass and stays empty.
    while (start <= prepared.size()) {
        size_t end = prepared.find(U'\n', start);
        if (end == std::u32string::npos) end = prepared.size();
        std::u32string line = prepared.substr(start, end - start);
        bool rtl = false;
        for (char32_t c : line) rtl = rtl || IsRtl(c);
        // A line with no right-to-left character is copied untouched, unless the caller forces the
        // direction.
        out += rtl || rightToLeft ? ShapeLine(std::move(line), rightToLeft) : line;
        if (end == prepared.size()) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return EncodeUtf8(out);
}

// Letters already in presentation forms (U+FB50 and up) do not count, nor do Hebrew, digits or
// lone diacritics.
bool NeedsArabicShaping(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8))
        if (IsArabicLetter(c)) return true;
    return false;
}

// The first letter decides. Digits, punctuation and diacritics are passed over, as are letters of
// scripts outside the two tests, and a text without a deciding letter is not right to left.
bool StartsRightToLeft(std::string_view utf8) {
    for (char32_t c : DecodeUtf8(utf8)) {
        if (IsRtl(c) && !IsHaraka(c)) return true;
        if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F)) return false;
    }
    return false;
}

// The majority decides, not the first letter: five Arabic letters against three Latin ones give
// true, a tie gives false. Diacritics are left out, or vowelled text would weigh more.
bool IsRightToLeftText(std::string_view utf8) {
    int rtl = 0, ltr = 0;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (IsRtl(c) && !IsHaraka(c)) ++rtl;
        else if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F)) ++ltr;
    }
    return rtl > ltr;
}

} // namespace rb
