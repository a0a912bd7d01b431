#include "navigation/LevelGrid.h"

#include <vector>

#include "core/GameplayHandler.h"
#include "navigation/AsyncOperationProgressExample.h"
#include "navigation/LevelButton.h"
#include "navigation/LevelLocking.h"
#include "platform/render/UiText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Log.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/UiButton.h"

namespace {
int Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return -1;
}

// A copy comes with the template's local positions, which the canvas would
// take for moves of its own (a UI object never laid out keeps a position it
// was given): clear them, so the rects place the copy and its parts.
void LetRectsDecide(rb::GameObject& o) {
    if (o.Rect()) o.SetLocalPosition({0, 0, o.LocalPosition().z});
    for (rb::GameObject* child : o.Children()) LetRectsDecide(*child);
}
} // namespace

int LevelGrid::GameplayLevelCount(std::string* error) {
    rb::SceneLoader* loader = rb::SceneLoader::Current();
    if (!loader) return Fail(error, "no scene loader");
    const rb::SceneEntry* entry = loader->Builds().At(1);
    if (!entry) return Fail(error, "the build list has no scene 1");
    std::string why;
    std::shared_ptr<const rb::SceneTemplate> scene = loader->Cache().Get(entry->file, &why);
    if (!scene) return Fail(error, why);
    // The levels are a bound field: set the file's values on a throwaway
    // component (references resolve to nothing) and count them.
    const auto& nodes = scene->Nodes();
    std::vector<rb::GameObject*> noObjects(nodes.size(), nullptr);
    for (const rb::TemplateNode& node : nodes) {
        for (const rb::TemplateComponent& c : node.components) {
            if (!c.type || c.type->Name() != GameplayHandler::kTypeName) continue;
            std::unique_ptr<rb::Component> probe = c.type->Create();
            rb::BindContext ctx;
            ctx.nodes = noObjects.data();
            for (const rb::FieldLayer& layer : c.layers) {
                ctx.base = layer.refBase;
                for (const auto& field : *layer.fields) field->Apply(*probe, ctx);
            }
            return int(static_cast<GameplayHandler&>(*probe).Levels.size());
        }
    }
    return Fail(error, "[" + entry->file + "] has no GameplayHandler");
}

void LevelGrid::OnCreate() {
    rb::GameObject* templ = Template.Get();
    rb::GameObject* content = Content.Get();
    LevelLocking* locking = Owner().GetComponent<LevelLocking>();
    AsyncOperationProgressExample* splash = Owner().GetComponent<AsyncOperationProgressExample>();
    if (!templ || !content || !content->Rect() || (!locking && !splash)) {
        rb::Log::Error("levels", "[" + Owner().Path() +
                                     "] the grid needs Template, a UI Content and a LevelLocking or a splash menu");
        return;
    }
    std::string error;
    const std::vector<int> stages = splash ? StageScenes() : std::vector<int>();
    const int count = splash ? int(stages.size()) : GameplayLevelCount(&error);
    if (count < 0) {
        rb::Log::Error("levels", "[" + Owner().Path() + "] no level entries: " + error);
        return;
    }
    templ->SetActive(false);
    const int columns = Columns > 0 ? Columns : 1;
    const int rows = (count + columns - 1) / columns;
    const glm::vec2 pitch = CellSize + Spacing;
    if (locking) locking->Levels.clear();
    if (splash) splash->Levels.clear();
    for (int i = 0; i < count; ++i) {
        rb::GameObject* entry = rb::Instantiate(*templ, content);
        if (!entry) return;  // logged by Instantiate
        entry->SetName("Level" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
        rb::RectTransform& rect = entry->Rect() ? *entry->Rect() : entry->AddRect();
        rect.anchorMin = rect.anchorMax = {0.5f, 1};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta = CellSize;
        const int row = i / columns, column = i % columns;
        rect.anchoredPosition = {(float(column) - float(columns - 1) * 0.5f) * pitch.x, -Padding - float(row) * pitch.y};
        LetRectsDecide(*entry);
        if (splash) {
            // The entry is the button; its label is the level button's own.
            auto* button = entry->GetComponent<rb::UiButton>();
            if (auto* level = entry->GetComponent<LevelButton>(); button && level) {
                rb::Ref<LevelButton> target = level;
                const int scene = stages[size_t(i)];
                button->AddListener(
                    "LevelButton.LoadLevel",
                    [target, scene] {
                        if (auto* l = target.Get()) l->LoadLevel(scene);
                    },
                    rb::MethodArg(scene));
            }
            entry->SetActive(true);
            splash->Levels.emplace_back(entry);
            continue;
        }
        if (auto* label = entry->GetComponentInChildren<rb::UiText>(true)) label->SetText(std::to_string(i + 1));
        if (rb::GameObject* part = entry->Child(0))
            if (auto* button = part->GetComponent<rb::UiButton>()) {
                rb::Ref<LevelLocking> target = locking;
                button->AddListener(
                    "LevelLocking.LevelSelection",
                    [target, i] {
                        if (auto* l = target.Get()) l->LevelSelection(i);
                    },
                    rb::MethodArg(i));
            }
        entry->SetActive(true);
        locking->Levels.emplace_back(entry);
    }
    rb::RectTransform& area = *content->Rect();
    area.sizeDelta.y = 2 * Padding + float(rows) * CellSize.y + float(rows > 0 ? rows - 1 : 0) * Spacing.y;
}

std::vector<int> LevelGrid::StageScenes() {
    std::vector<int> out;
    if (rb::SceneLoader* loader = rb::SceneLoader::Current())
        for (const rb::SceneEntry& entry : loader->Builds().Scenes())
            for (auto& [word, value] : entry.vars)
                if (word == "stage") out.push_back(entry.index);
    return out;
}

void LevelGrid::Bind(rb::ComponentTypeBuilder<LevelGrid>& type) {
    using G = LevelGrid;
    type.Field("Template", &G::Template)
        .Field("Content", &G::Content)
        .Field("Columns", &G::Columns)
        .Field("CellSize", &G::CellSize)
        .Field("Spacing", &G::Spacing)
        .Field("Padding", &G::Padding);
}
