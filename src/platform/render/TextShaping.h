#pragma once
// The Unicode algorithms under the text path, and the Arabic text options.
//
//   ParagraphLevels   the bidirectional algorithm (FriBidi, in platform/fribidi):
//                     each character's embedding level (odd = right to left),
//                     the paragraph's direction from its first strong
//                     character unless `rightToLeft` forces it
//   LineBreaks        the line-breaking rules (libunibreak, in platform/unibreak):
//                     for each character, whether a line may end after it
//   ArabicTextForm    what a text shaped for Arabic readers shows: without the
//                     harakat unless `keepDiacritics`, with Arabic-Indic digits
//                     (U+0660..U+0669) for 0-9 if `hinduDigits`; still in
//                     reading order (the renderer joins and orders letters)
//   WesternDigits     Arabic-Indic and Eastern Arabic-Indic digits back to 0-9,
//                     so that numbers compare on their value
//
// ShapeArabic is the older, self-contained form for a plain left-to-right
// renderer elsewhere: letters turned into their presentation forms
// (initial, medial, final, isolated, lam-alef ligatures) and each line put
// into visual order. The game's own renderer does not need it.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rb {

std::vector<uint8_t> ParagraphLevels(std::u32string_view text, bool* rightToLeft, bool forceRightToLeft = false);

enum class LineBreak : uint8_t { Must, Allowed, No };
std::vector<LineBreak> LineBreaks(std::u32string_view text, const char* language = nullptr);

// The first place `word` stands in `text` as a word of its own (the Unicode
// word boundaries, libunibreak, on both sides: "WIN" in "the WIN button", not
// in "WINNER"; "जीत" on its own, not inside "जीतने"), as byte offsets
// [first, second); npos, npos when it does not.
std::pair<size_t, size_t> FindWord(std::string_view text, std::string_view word);

std::string ArabicTextForm(std::string_view utf8, bool keepDiacritics, bool hinduDigits);
std::string WesternDigits(std::string_view utf8);

std::string ShapeArabic(std::string_view utf8, bool keepDiacritics = true, bool hinduDigits = true,
                        bool rightToLeft = false);

// Holds Arabic letters not yet in presentation form (what ShapeArabic changes).
bool NeedsArabicShaping(std::string_view utf8);
// The first strong character reads right to left (a paragraph's direction).
bool StartsRightToLeft(std::string_view utf8);
// Mostly right-to-left letters (shaped or not): such lines read from the right.
bool IsRightToLeftText(std::string_view utf8);
bool IsArabicDiacritic(char32_t c);

} // namespace rb
