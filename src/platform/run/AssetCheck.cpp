#include "platform/run/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/scene/BuildList.h"
#include "platform/scene/SceneFile.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiText.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"

namespace rb {
namespace {

// A component of the template as the file sets it (references resolve to
// nothing): enough to read the plain fields.
std::unique_ptr<Component> Probe(const TemplateComponent& c, std::vector<GameObject*>& noObjects) {
    std::unique_ptr<Component> probe = c.type->Create();
    BindContext ctx;
    ctx.nodes = noObjects.data();
    for (const FieldLayer& layer : c.layers) {
        ctx.base = layer.refBase;
        for (const auto& field : *layer.fields) field->Apply(*probe, ctx);
    }
    return probe;
}

std::string NodePath(const std::vector<TemplateNode>& nodes, int index) {
    std::string path;
    for (int i = index; i >= 0; i = nodes[size_t(i)].parent) path = "/" + nodes[size_t(i)].name + path;
    return path;
}

} // namespace

std::string CheckVisibleTexts(const SceneTemplate& scene, const std::vector<std::string>& englishKeys) {
    const auto& nodes = scene.Nodes();
    std::vector<GameObject*> noObjects(nodes.size() + 1, nullptr);
    for (size_t n = 0; n < nodes.size(); ++n) {
        std::string text;
        bool hasText = false;
        const std::string* key = nullptr;
        std::string keyValue;
        for (const TemplateComponent& c : nodes[n].components) {
            if (!c.type) continue;
            const std::string_view type = c.type->Name();
            if (type == UiText::kTypeName || type == TextRenderer::kTypeName || type == LocalizedText::kTypeName) {
                std::unique_ptr<Component> probe = Probe(c, noObjects);
                if (auto* ui = dynamic_cast<UiText*>(probe.get())) text = ui->text, hasText = true;
                else if (auto* world = dynamic_cast<TextRenderer*>(probe.get())) text = world->text, hasText = true;
                else if (auto* localized = dynamic_cast<LocalizedText*>(probe.get())) keyValue = localized->key, key = &keyValue;
            }
        }
        const std::string where = "[" + scene.File() + "] " + NodePath(nodes, int(n));
        if (key && !key->empty() && !std::binary_search(englishKeys.begin(), englishKeys.end(), *key))
            return where + ": the key \"" + *key + "\" is in no English table (assets/i18n/English*)";
        if (hasText && (!key || key->empty()) && HasLetter(text))
            return where + ": the text \"" + text.substr(0, 60) +
                   "\" is shown as written in every language; give it a LocalizedText key from assets/i18n";
    }
    return {};
}

std::string CheckAssets(const std::string& assetsDir, const ComponentRegistry& registry) {
    namespace fs = std::filesystem;
    std::string error;
    SceneCache cache(assetsDir, registry);
    std::vector<std::string> englishKeys = Localization::KeysIn(assetsDir, "English");
    // Every build list, and every scene each names (a template once per
    // scene made from it).
    std::vector<std::string> lists = BuildList::Files(assetsDir), templates;
    if (std::find(lists.begin(), lists.end(), BuildList::kFile) == lists.end()) lists.insert(lists.begin(), BuildList::kFile);
    for (const std::string& list : lists) {
        const std::string name = list == BuildList::kFile ? "" : list.substr(13, list.size() - 13 - 5);
        auto builds = BuildList::Load(assetsDir, &error, name);
        if (!builds) return error;
        for (const SceneEntry& entry : builds->Scenes()) {
            auto scene = cache.Get(entry.file, entry.vars, &error);
            if (!scene) return BuildList::EntryError(entry, error);
            if (std::string texts = CheckVisibleTexts(*scene, englishKeys); !texts.empty()) return texts;
            if (!entry.vars.empty()) templates.push_back(entry.file);
        }
    }

    std::vector<std::string> files;
    for (const char* folder : {"scenes", "levels", "prefabs"}) {
        fs::path root = fs::path(assetsDir) / folder;
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_directory() && it->path().filename() == "solutions") {
                it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file() || it->path().extension() != ".json") continue;
            std::string relative = fs::relative(it->path(), assetsDir).generic_string();
            if (std::find(lists.begin(), lists.end(), relative) == lists.end() &&
                std::find(templates.begin(), templates.end(), relative) == templates.end())
                files.push_back(relative);
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        auto scene = cache.Get(file, &error);
        if (!scene) return error;
        if (std::string texts = CheckVisibleTexts(*scene, englishKeys); !texts.empty()) return texts;
    }
    return Localization::CheckTables(assetsDir);
}

} // namespace rb
