/*
 * Checks an assets folder before the game relies on it and returns the first problem as a message,
 * or an empty string. CheckAssets runs from the general to the particular: it parses each JSON
 * file, loads the scenes the build lists name, then the remaining scene files, then the
 * translation tables, and last the checks other code has registered. Each loaded scene also goes
 * through CheckVisibleTexts, which reads text components from the template without building the
 * scene. Every step returns at once on an error, so later steps can count on the earlier ones
 * having passed.
 */
#include "platform/run/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/BuildList.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/SceneFile.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiText.h"
#include "platform/services/Localization.h"
#include "platform/ui/LocalizedText.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// Held inside a function so that it exists at the first call, even one made while another file's
// globals are being set up.
std::vector<std::pair<std::string, AssetCheck>>& Checks() {
    static std::vector<std::pair<std::string, AssetCheck>> checks;
    return checks;
}

// Every JSON file under the assets folder (relative, sorted; solution folders
// aside), or an error naming what could not be walked: a link that loops, a
// folder that cannot be read. Links to folders are not followed.
std::string JsonFiles(const std::string& assetsDir, std::vector<std::string>& out) {
    // With an error code the walk reports failures instead of throwing.
    std::error_code ec;
    auto it = fs::recursive_directory_iterator(assetsDir, ec);
    if (ec) return "[" + assetsDir + "] cannot be read: " + ec.message();
    std::string relative;
    std::vector<std::string> loops;  // a folder lists its files in no set order: the first by name is named
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code kindError;
        // Kept outside the loop because a failed increment turns `it` into the end iterator; the
        // message below can then still name the last entry reached.
        relative = it->path().lexically_relative(assetsDir).generic_string();  // a looping link has no canonical path
        // Solution folders hold the levels' scripts and notes, which the game never reads.
        if (it->path().filename() == "solutions" && it->is_directory(kindError)) {
            // Takes effect at the next increment, so the folder is passed over without being
            // entered.
            it.disable_recursion_pending();
            continue;
        }
        const fs::file_status own = it->symlink_status(kindError);
        if (!kindError && fs::is_symlink(own)) {
            // `symlink_status` looked at the link itself; this follows it. Only a loop is recorded
            // here, so a link with a missing target is not reported by the walk.
            it->status(kindError);
            if (kindError == std::errc::too_many_symbolic_link_levels) loops.push_back(relative);
        }
        if (it->path().extension() == ".json") out.push_back(relative);
    }
    if (ec) return "[" + (relative.empty() ? assetsDir : relative) + "] the folder walk stopped here: " + ec.message();
    if (!loops.empty()) return "[" + *std::min_element(loops.begin(), loops.end()) + "] a link that leads round in a loop";
    // Directory order differs between systems; sorting makes the first file reported the same
    // everywhere.
    std::sort(out.begin(), out.end());
    return {};
}

// A component of the template as the file sets it (references resolve to
// nothing): enough to read the plain fields.
std::unique_ptr<Component> Probe(const TemplateComponent& c, std::vector<GameObject*>& noObjects) {
    std::unique_ptr<Component> probe = c.type->Create();
    BindContext ctx;
    ctx.nodes = noObjects.data();
    // Layers are applied in order, so a field set in a later one overrides the same field from an
    // earlier one. Each layer's references count from its own base.
    for (const FieldLayer& layer : c.layers) {
        ctx.base = layer.refBase;
        for (const auto& field : *layer.fields) field->Apply(*probe, ctx);
    }
    return probe;
}

// Climbs from the node to its root, where the parent is negative, putting each name in front: a
// node "Title" under the root "Canvas" gives "/Canvas/Title".
std::string NodePath(const std::vector<TemplateNode>& nodes, int index) {
    std::string path;
    for (int i = index; i >= 0; i = nodes[size_t(i)].parent) path = "/" + nodes[size_t(i)].name + path;
    return path;
}

} // namespace

void AddAssetCheck(std::string name, AssetCheck check) {
    // A name already known keeps its place in the order and gets the new check, so registering
    // twice does not run it twice.
    for (auto& [known, existing] : Checks())
        if (known == name) {
            existing = std::move(check);
            return;
        }
    Checks().emplace_back(std::move(name), std::move(check));
}

// `englishKeys` must be sorted, since it is searched by halves. Returns the first problem in node
// order, or an empty string.
std::string CheckVisibleTexts(const SceneTemplate& scene, const std::vector<std::string>& englishKeys) {
    const auto& nodes = scene.Nodes();
    std::vector<GameObject*> noObjects(nodes.size() + 1, nullptr);
    for (size_t n = 0; n < nodes.size(); ++n) {
        std::string text;
        bool hasText = false;
        const std::string* key = nullptr;
        std::string keyValue;
        // All components of a node are read before it is judged, because the LocalizedText may
        // stand before or after the text it belongs to.
        for (const TemplateComponent& c : nodes[n].components) {
            if (!c.type) continue;
            const std::string_view type = c.type->Name();
            // Compared by name first, so that only these three types are ever created.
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
        // An empty key counts as no key. Text that HasLetter turns down needs none.
        if (hasText && (!key || key->empty()) && HasLetter(text))
            return where + ": the text \"" + text.substr(0, 60) +
                   "\" is shown as written in every language; give it a LocalizedText key from assets/i18n";
    }
    return {};
}

std::string CheckAssets(const std::string& assetsDir, const ComponentRegistry& registry) {
    std::string error;
    // Each JSON file as the one reader reads it: what no loader below
    // would name is checked too.
    std::vector<std::string> all;
    if (std::string walk = JsonFiles(assetsDir, all); !walk.empty()) return walk;
    for (const std::string& file : all) {
        std::string text, why;
        nlohmann::json doc;
        if (!ReadTextFile((fs::path(assetsDir) / file).string(), text, why)) return "[" + file + "] " + why;
        if (!ReadJson(text, doc, why)) return "[" + file + "] not valid JSON: " + why;
    }

    SceneCache cache(assetsDir, registry);
    std::vector<std::string> englishKeys = Localization::KeysIn(assetsDir, "English");
    // Every build list, and every scene each names (a template once per
    // scene made from it).
    std::vector<std::string> lists = BuildList::Files(assetsDir), templates;
    // The main list goes in even if the scan did not find it, so it is always loaded.
    if (std::find(lists.begin(), lists.end(), BuildList::kFile) == lists.end()) lists.insert(lists.begin(), BuildList::kFile);
    for (const std::string& list : lists) {
        // The main list has the empty name. For the others 13 characters are cut from the front
        // and 5 from the back, so a path of 21 characters leaves 3; a path shorter than 18 would
        // break this.
        const std::string name = list == BuildList::kFile ? "" : list.substr(13, list.size() - 13 - 5);
        auto builds = BuildList::Load(assetsDir, &error, name);
        if (!builds) return error;
        for (const SceneEntry& entry : builds->Scenes()) {
            auto scene = cache.Get(entry.file, entry.vars, &error);
            if (!scene) return BuildList::EntryError(entry, error);
            if (std::string texts = CheckVisibleTexts(*scene, englishKeys); !texts.empty()) return texts;
            // Remembered so that the pass below does not load the file again without its
            // variables.
            if (!entry.vars.empty()) templates.push_back(entry.file);
        }
    }

    std::vector<std::string> files;
    for (const std::string& file : all) {
        // The first folder of the path: "levels/a/b.json" gives "levels". A file directly in the
        // assets folder gives its whole name and is passed over.
        const std::string top = file.substr(0, file.find('/'));
        if (top != "scenes" && top != "levels" && top != "prefabs") continue;
        if (std::find(lists.begin(), lists.end(), file) == lists.end() &&
            std::find(templates.begin(), templates.end(), file) == templates.end())
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        auto scene = cache.Get(file, &error);
        if (!scene) return error;
        if (std::string texts = CheckVisibleTexts(*scene, englishKeys); !texts.empty()) return texts;
    }
    if (std::string tables = Localization::CheckTables(assetsDir); !tables.empty()) return tables;
    // Run last, in the order of registration, when every JSON file is known to parse and the
    // scenes to load.
    for (const auto& [name, check] : Checks())
        if (std::string found = check(assetsDir); !found.empty()) return found;
    return {};
}

} // namespace rb
