#pragma once
// Arabic text shaping (FriBidi, in platform/fribidi): letters joined into
// their presentation forms (initial, medial, final, isolated, lam-alef
// ligatures) and each line put into visual order, so that a plain
// left-to-right text renderer shows it right. Lines ('\n') are shaped apart.
//
//   keepDiacritics  false drops the harakat (U+064B..U+065F, U+0670)
//   hinduDigits     true turns 0-9 into Arabic-Indic digits (U+0660..U+0669)
//
//   rightToLeft     every line reads from the right, whatever its first
//                   strong character (a wrapped line of a right-to-left
//                   paragraph that holds only emoji or digits, say)
//
// Text without right-to-left characters comes back unchanged (apart from the
// two options) unless rightToLeft is set.
#include <string>
#include <string_view>

namespace rb {

std::string ShapeArabic(std::string_view utf8, bool keepDiacritics = true, bool hinduDigits = true,
                        bool rightToLeft = false);

// Holds Arabic letters not yet in presentation form (what ShapeArabic changes).
bool NeedsArabicShaping(std::string_view utf8);
// The first strong character reads right to left (a paragraph's direction).
bool StartsRightToLeft(std::string_view utf8);
// Mostly right-to-left letters (shaped or not): such lines read from the right.
bool IsRightToLeftText(std::string_view utf8);

} // namespace rb
