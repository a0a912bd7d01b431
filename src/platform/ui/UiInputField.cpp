/*
 * Holds a line of UTF-8 text that is edited by typed input while focused and filtered by content
 * type and character limit. Assigned text goes through Filter; typed characters pass the same
 * Allows check one at a time in OnUpdate. Changed shows the text and then runs the handlers, so
 * they find the label up to date. A pointer press starts the edit through Focus; deselecting,
 * Return or losing `interactable` ends it through EndEdit.
 */
#include "platform/ui/UiInputField.h"

#include "platform/input/Input.h"
#include "platform/render/UiText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"

namespace rb {
namespace {

// Decodes one UTF-8 character at `i` (advancing it); U+FFFD for a broken one.
char32_t NextChar(std::string_view s, size_t& i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The leading bits give the number of bytes that follow: 0xC3 >> 5 is 6, so one more; -1 marks
    // a byte that cannot start a character.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    // A bad first byte or a character cut off by the end of the text uses up one byte, so callers'
    // loops always advance.
    if (extra < 0 || i + size_t(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the payload bits of the first byte: 5, 4 or 3 for one, two or three extra bytes. For
    // C3 A9 that is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte without using it up: in C3 41 the first becomes U+FFFD
            // and the 'A' is read next.
            i += size_t(k);
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += size_t(extra) + 1;
    return c;
}

// The reverse of NextChar, choosing the shortest form: U+20AC is below 0x10000 and becomes E2 82
// AC.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Counts decoded characters, not bytes, which is what the character limit means; a broken one
// counts as well.
size_t CharCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        NextChar(s, i);
        ++n;
    }
    return n;
}

// Drops trailing bytes up to and including the first byte of the last character, so Backspace
// never leaves half of one: 61 C3 A9 becomes 61.
void PopChar(std::string& s) {
    while (!s.empty()) {
        unsigned char last = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((last & 0xC0) != 0x80) return;  // the character's first byte
    }
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

} // namespace

// Decides whether `c` may be appended to `current`, so the answer depends on what is already
// there: a minus only comes first, and a decimal point only once.
bool UiInputField::Allows(InputContentType type, std::string_view current, char32_t c) {
    switch (type) {
    // Refuses control characters, which include tab and line breaks, and the U+FFFD that NextChar
    // returns for broken input.
    case InputContentType::Standard: return c >= 0x20 && c != 0x7F && c != 0xFFFD;
    case InputContentType::Digits: return IsDigit(c);
    case InputContentType::IntegerNumber: return IsDigit(c) || (c == '-' && current.empty());
    case InputContentType::DecimalNumber:
        return IsDigit(c) || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string_view::npos);
    case InputContentType::Alphanumeric:
        return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return false;
}

std::string UiInputField::Filter(InputContentType type, int limit, std::string_view value) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < value.size();) {
        char32_t c = NextChar(value, i);
        // Only accepted characters count: with a limit of 3, digits from "1a234" give "123". A
        // limit of 0 or less means none.
        if (limit > 0 && count >= size_t(limit)) break;
        // Checked against what has been kept so far, not the raw input: as a decimal number,
        // "1-2.3.4" becomes "12.34".
        if (!Allows(type, out, c)) continue;
        Append(out, c);
        ++count;
    }
    return out;
}

// --- text -------------------------------------------------------------------------------

void UiInputField::SetText(std::string value) {
    std::string filtered = Filter(contentType, characterLimit, value);
    // Compared after filtering, so a value that differs only in refused characters notifies
    // nobody.
    if (filtered == text) return;
    text = std::move(filtered);
    Changed();
}

void UiInputField::SetTextWithoutNotify(std::string value) {
    text = Filter(contentType, characterLimit, value);
    Show();
}

void UiInputField::Changed() {
    Show();
    Notify(onValueChanged, valueListeners_);
}

void UiInputField::Notify(const std::vector<MethodCall>& calls, const std::vector<Listener>& listeners) {
    const std::string value = text;  // handlers may change it
    // Copies, because a handler may add or remove listeners while the loops run.
    auto callsCopy = calls;
    auto listenersCopy = listeners;
    for (const MethodCall& call : callsCopy) {
        if (!call.method) continue;
        // Only string operations receive the text; the others run with the argument bound in the
        // scene.
        if (call.method->ArgKind() != MethodArgKind::String) {
            call.Invoke();
        } else if (Component* target = call.target.Get()) {
            (*call.method)(*target, MethodArg{value});
        } else {
            Log::Error("ui", "[" + call.method->Name() + "] its target is gone");
        }
    }
    for (const Listener& l : listenersCopy)
        if (l.call) l.call(value);
}

void UiInputField::AddValueChangedListener(std::string operation, TextHandler call) {
    valueListeners_.push_back({std::move(operation), std::move(call)});
}

void UiInputField::AddEndEditListener(std::string operation, TextHandler call) {
    endListeners_.push_back({std::move(operation), std::move(call)});
}

void UiInputField::RemoveAllListeners() {
    valueListeners_.clear();
    endListeners_.clear();
}

bool UiInputField::IsBoundTo(std::string_view operation) const {
    for (auto* calls : {&onValueChanged, &onEndEdit, &onSubmit})
        for (const MethodCall& call : *calls)
            if (call.method && call.method->Name() == operation) return true;
    for (auto* listeners : {&valueListeners_, &endListeners_})
        for (const Listener& l : *listeners)
            if (l.operation == operation) return true;
    return false;
}

// --- focus ------------------------------------------------------------------------------

void UiInputField::Focus() {
    if (!interactable || !IsActiveAndEnabled() || focused_) return;
    focused_ = true;
    // Marks the whole text to be replaced by the first accepted character or cleared by Backspace;
    // an empty text has nothing to select.
    allSelected_ = selectAllOnFocus && !text.empty();
    Input::SetTextInputActive(true);
}

void UiInputField::EndEdit() {
    if (!focused_) return;
    // Cleared before the handlers run, so a second EndEdit, from a handler or from the deselect
    // that follows Return, does not notify again.
    focused_ = false;
    Input::SetTextInputActive(false);
    Notify(onEndEdit, endListeners_);
}

void UiInputField::OnUiPointerDown(const UiPointerEvent&) { Focus(); }
void UiInputField::OnUiDeselect() { EndEdit(); }

void UiInputField::OnEnable() {
    // Text set in the scene may break the rules, so it is filtered here too, without notifying.
    text = Filter(contentType, characterLimit, text);
    Show();
}

void UiInputField::OnDisable() {
    if (!focused_) return;
    focused_ = false;  // hidden: the edit stops without handlers
    Input::SetTextInputActive(false);
}

void UiInputField::OnUpdate() {
    if (!focused_) return;
    if (!interactable) {
        EndEdit();
        return;
    }
    const std::string& typed = Input::TypedText();
    // Changed runs handlers after each character, and one of them may end the edit; the rest of
    // the typed text is then dropped.
    for (size_t i = 0; i < typed.size() && focused_;) {
        char32_t c = NextChar(typed, i);
        // Tested against an empty text, because that is what the character will join: '-' can
        // replace a selected "12" in an integer field. A refused character leaves the selection
        // alone.
        if (allSelected_ && Allows(contentType, {}, c)) {
            allSelected_ = false;
            text.clear();
        }
        // Comes after the selection is cleared, so typing over a selected text that is already at
        // the limit still works.
        if (characterLimit > 0 && CharCount(text) >= size_t(characterLimit)) break;
        if (!Allows(contentType, text, c)) continue;
        Append(text, c);
        Changed();
    }
    if (focused_ && Input::KeyTyped(Key::Backspace) && !text.empty()) {
        if (allSelected_) text.clear();
        else PopChar(text);
        allSelected_ = false;
        Changed();
    }
    if (focused_ && Input::KeyDown(Key::Return)) {
        // Submit handlers run while the field is still focused, then EndEdit runs the end-edit
        // ones.
        Notify(onSubmit, {});
        EndEdit();
    }
    // Picks up a text that was changed during the edit without going through Show.
    if (shown_ != text) Show();
}

void UiInputField::Show() {
    shown_ = text;
    if (UiText* label = textComponent.Get()) label->text = text;
    // The placeholder is enabled only while the text is empty.
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

} // namespace rb
