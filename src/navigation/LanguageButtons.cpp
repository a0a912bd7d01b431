/*
 * Builds a grid of language buttons at creation and connects them to the TranslationHandler beside
 * it. OnCreate checks its parts before it changes anything, then copies the template for each
 * offered language, places the copy by its rect and fills in mark, label and listener. The panel's
 * height is set last, from the number of rows.
 */
#include "navigation/LanguageButtons.h"

#include "platform/scene/ComponentRegistry.h"
#include <string>
#include <vector>

#include "navigation/TranslationHandler.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/Log.h"
#include "platform/scene/Prefab.h"
#include "platform/services/Localization.h"
#include "platform/ui/UiButton.h"

namespace {
// A copy keeps the template's local positions, which the canvas would take
// for moves of its own: clear them, so the rects place the copy and its parts.
void LetRectsDecide(rb::GameObject& o) {
    // Depth is kept, and objects without a rect keep their whole position, but their children are
    // still visited.
    if (o.Rect()) o.SetLocalPosition({0, 0, o.LocalPosition().z});
    for (rb::GameObject* child : o.Children()) LetRectsDecide(*child);
}
} // namespace

void LanguageButtons::OnCreate() {
    auto* handler = Owner().GetComponent<TranslationHandler>();
    rb::GameObject* templ = Template.Get();
    rb::GameObject* panel = handler ? handler->LanguagePanel.Get() : nullptr;
    if (!handler || !templ || !panel || !panel->Rect()) {
        rb::Log::Error("i18n", "[" + Owner().Path() +
                                   "] the language list needs a Template and a TranslationHandler with a UI LanguagePanel");
        return;
    }
    templ->SetActive(false);
    const std::vector<std::string> offered = rb::Localization::OfferedLanguages();
    handler->languageNames = offered;
    handler->languages.clear();
    const int count = int(offered.size());
    // Zero or fewer columns count as one, which also keeps the divisions below from dividing by
    // zero.
    const int columns = Columns > 0 ? Columns : 1;
    // Rounds up: 5 languages in 2 columns give (5 + 1) / 2 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 pitch = CellSize + Spacing;
    // The listeners run long after this method has returned, so they hold a Ref and check it
    // before use.
    rb::Ref<TranslationHandler> target = handler;
    for (int i = 0; i < count; ++i) {
        const std::string& language = offered[size_t(i)];
        rb::GameObject* entry = rb::Instantiate(*templ, panel);
        if (!entry) return;  // logged by Instantiate
        entry->SetName(language + "Button");
        rb::RectTransform& rect = entry->Rect() ? *entry->Rect() : entry->AddRect();
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = CellSize;
        const int row = i / columns, column = i % columns;
        // A short last row is centred.
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        // With the default sizes the pitch is 282 by 80: two buttons in a row sit at x = -141 and
        // 141, a lone last one at 0, and the second row at y = -10 - 80 = -90.
        rect.anchoredPosition = {(float(column) - float(inRow - 1) * 0.5f) * pitch.x, -Padding - float(row) * pitch.y};
        LetRectsDecide(*entry);
        if (rb::GameObject* mark = entry->Find("Mark")) {
            mark->SetName(language);
            // Only marks with an image are added, so the indices of this list match languageNames
            // as long as each copy has one.
            if (auto* image = mark->GetComponent<rb::UiImage>()) handler->languages.emplace_back(image);
        }
        if (auto* label = entry->GetComponentInChildren<rb::UiText>(true)) {
            const std::string own = rb::Localization::TextIn(language, "language.name");
            label->SetText(own.empty() ? language : own);
        }
        if (auto* button = entry->GetComponent<rb::UiButton>()) {
            button->AddListener(
                "TranslationHandler.SetLanguageOverride",
                [target, language] {
                    if (auto* h = target.Get()) h->SetLanguageOverride(language);
                },
                rb::MethodArg(language));
        }
        entry->SetActive(true);
    }
    // There is one gap fewer than rows, and none for an empty list. Three rows with the defaults:
    // 2 * 10 + 3 * 72 + 2 * 8 = 252.
    panel->Rect()->sizeDelta.y = 2 * Padding + float(rows) * CellSize.y + float(rows > 0 ? rows - 1 : 0) * Spacing.y;
}

void LanguageButtons::Bind(rb::ComponentTypeBuilder<LanguageButtons>& type) {
    type.Field("Template", &LanguageButtons::Template)
        .Field("Columns", &LanguageButtons::Columns)
        .Field("CellSize", &LanguageButtons::CellSize)
        .Field("Spacing", &LanguageButtons::Spacing)
        .Field("Padding", &LanguageButtons::Padding);
}
