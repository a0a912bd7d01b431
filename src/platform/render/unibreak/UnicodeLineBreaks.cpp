// rb::LineBreaks and rb::FindWord on libunibreak (the Unicode line-breaking
// algorithm, UAX #14, and word boundaries, UAX #29).
#include <linebreak.h>
#include <wordbreak.h>

#include <mutex>

#include "platform/render/TextShaping.h"

namespace rb {
namespace {

// Pictographs and their modifiers as the rules know them today: a pictograph
// breaks like an ideograph, a skin tone or tag like a combining mark. (Older
// tables, Debian bookworm's among them, lack the newer emoji classes.)
char32_t AsTheRulesSeeIt(char32_t c) {
    if ((c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F)) return 0x0300;
    if (c >= 0x1F000 && c <= 0x1FAFF) return 0x4E00;
    return c;
}

} // namespace

std::vector<LineBreak> LineBreaks(std::u32string_view text, const char* language) {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    std::vector<LineBreak> out(text.size(), LineBreak::No);
    if (text.empty()) return out;
    std::vector<utf32_t> chars(text.size());
    for (size_t i = 0; i < text.size(); ++i) chars[i] = utf32_t(AsTheRulesSeeIt(text[i]));
    std::vector<char> breaks(text.size());
    set_linebreaks_utf32(chars.data(), chars.size(), language, breaks.data());
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = breaks[i] == LINEBREAK_MUSTBREAK ? LineBreak::Must
                 : breaks[i] == LINEBREAK_ALLOWBREAK ? LineBreak::Allowed
                                                     : LineBreak::No;
    return out;
}

std::pair<size_t, size_t> FindWord(std::string_view text, std::string_view word) {
    constexpr std::pair<size_t, size_t> none{std::string_view::npos, std::string_view::npos};
    if (word.empty() || word.size() > text.size()) return none;
    static std::once_flag once;
    std::call_once(once, [] { init_wordbreak(); });
    // breaks[i]: whether a word may end after byte i (WORDBREAK_BREAK on a
    // character's last byte).
    std::vector<char> breaks(text.size());
    set_wordbreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), nullptr, breaks.data());
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        const bool startsWord = at == 0 || breaks[at - 1] == WORDBREAK_BREAK;
        const bool endsWord = end == text.size() || breaks[end - 1] == WORDBREAK_BREAK;
        if (startsWord && endsWord) return {at, end};
    }
    return none;
}

} // namespace rb
