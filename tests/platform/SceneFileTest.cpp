/*
 * Checks how JSON scene and prefab files become live objects in a World, and which message comes
 * back when they cannot. The tests share a fixture class that registers small component types,
 * collects error logs in a list and writes assets folders under the temporary directory; a
 * checked-in folder of scenes is the other source. A loader is built over such a folder and
 * installed in a World, then scenes are loaded by name or number and the tree, its references and
 * the recorded creation calls are compared. Both lists grow during a test, so a comparison of a
 * whole list depends on what was cleared before it. Build lists, the asset checker and plain file
 * reading are also called directly, without a World.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/render/Graphic.h"
#include "platform/run/AssetCheck.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/Log.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"

using namespace rb;
namespace fs = std::filesystem;

namespace {

// The build has to define RB_TEST_DATA as a string. Tests that delete files work on a copy of this
// folder, since the other tests read it in place. They also rely on its build order: Main is 0,
// Other is 1, Loading is 2.
const std::string kFixture = std::string(RB_TEST_DATA) + "/platform/data/scenes";
// Filled by Probe::OnCreate with "<label>.create" in the order the calls come. It is global
// because a component has no way to reach the test fixture; SetUp empties it, and some tests clear
// it again just before the step they measure.
std::vector<std::string> g_calls;

// Files write these by the names given in RegisterTestTypes, and the refusal of an unknown name
// lists them in that order: "expected one of Slow, Fast".
enum class Mode { Slow, Fast };

// A concrete Graphic, so a Ref<Graphic> field has a derived type to find and Counter::Fade has a
// component type to take as its argument.
struct Tint : Graphic {
    RB_COMPONENT(Tint)
};

// The receiver of the operation calls written as "Counter.Add" and the like. As it is not a
// Graphic, it also provides the wrong type for references that ask for one.
struct Counter : Component {
    RB_COMPONENT(Counter)
    int total = 0;
    // The int parameter decides what a file may give as "arg": "x" is refused when the scene is
    // compiled, while a float handed over in code is converted.
    void Add(int n) { total += n; }
    void Reset() { total = 0; }
    // A component pointer as parameter makes the argument in a file a reference, "@P", which must
    // lead to an object with a Tint. A null argument does nothing.
    void Fade(Tint* tint) { if (tint) tint->color.a = 0; }
};

// Has a field for each kind of value the tests bind, and keeps a record of when it was bound and
// created. The odd defaults, such as count -1 and label "default", let a value that came from a
// file be told from one that was left alone.
struct Probe : Component {
    RB_COMPONENT(Probe)
    bool flag = false;
    int count = -1;
    float speed = 1;
    double precise = 0;
    std::string label = "default";
    glm::vec2 offset{0, 0};
    glm::vec3 point{0, 0, 0};
    glm::vec4 tint{1, 1, 1, 1};
    Sprite icon;
    Mode mode = Mode::Slow;
    // The field's type decides what "@Path" means: here the object itself, for peer the first
    // Probe on that object, for graphic the first component that is a Graphic of whatever derived
    // type.
    Ref<GameObject> target;
    Ref<Probe> peer;
    Ref<Graphic> graphic;
    std::vector<int> numbers;
    // An empty entry keeps its place as an empty Ref, so the indices match the list in the file.
    std::vector<Ref<GameObject>> items;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // cannot be filled through element references the way numbers can.
    std::vector<bool> flags;
    MethodCall call;
    std::vector<MethodCall> calls;

    int bound = 0;                  // OnBound runs
    std::string targetAtCreate;     // what OnCreate saw
    // True only if Validate had run exactly once by the time OnCreate came; a late or a repeated
    // binding both leave it false.
    bool boundAtCreate = false;

    // Registered as the OnBound hook. Counting the runs, instead of setting a flag, shows a
    // component that is bound twice.
    void Validate() { ++bound; }
    void OnCreate() override {
        boundAtCreate = bound == 1;
        targetAtCreate = target ? target->Path() : "<none>";
        g_calls.push_back(label + ".create");
    }
};

// Left out of RegisterTestTypes, which is what the cloning test needs: a component that can be
// added in code but that the registry cannot copy.
struct Unregistered : Component {
    RB_COMPONENT(Unregistered)
};

// The strings given here are the keys and type names that files use and that error messages
// repeat, so renaming one breaks the JSON and the expected texts below. The bookkeeping members
// bound, targetAtCreate and boundAtCreate are left out and so are no fields to a file.
void RegisterTestTypes(ComponentRegistry& reg) {
    reg.Enum<Mode>({{"Slow", Mode::Slow}, {"Fast", Mode::Fast}});
    // Tint declares neither member itself. &Tint::color is therefore a pointer to a member of a
    // base class, and Field has to accept that for the derived type.
    reg.Register<Tint>().Field("color", &Tint::color).Field("fillAmount", &Tint::fillAmount);
    // A method is found under type and name together, "Counter.Add". The type part also says which
    // component on the target object gets the call.
    reg.Register<Counter>().Field("total", &Counter::total).Method("Add", &Counter::Add).Method("Reset", &Counter::Reset)
        .Method("Fade", &Counter::Fade);
    reg.Register<Probe>()
        .Field("flag", &Probe::flag).Field("count", &Probe::count).Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise).Field("label", &Probe::label).Field("offset", &Probe::offset)
        .Field("point", &Probe::point).Field("tint", &Probe::tint).Field("icon", &Probe::icon)
        .Field("mode", &Probe::mode).Field("target", &Probe::target).Field("peer", &Probe::peer)
        .Field("graphic", &Probe::graphic).Field("numbers", &Probe::numbers).Field("items", &Probe::items)
        .Field("flags", &Probe::flags).Field("call", &Probe::call).Field("calls", &Probe::calls)
        .OnBound(&Probe::Validate);
}

// A readable dump of a tree: paths, flags, transforms, components and their values.
void Dump(const GameObject& o, std::string& out) {
    // Writes the object first, then its components, then its children, so a different order shows
    // as a different text. Of the position and scale only x and y are written, and rotation not at
    // all: two trees that differ only there give the same dump.
    glm::vec3 p = o.LocalPosition(), s = o.LocalScale();
    out += o.Path() + (o.ActiveSelf() ? "" : " inactive") + " tag=" + o.Tag() + " layer=" + std::to_string(o.Layer()) +
           " pos=" + std::to_string(p.x) + "," + std::to_string(p.y) + " scale=" + std::to_string(s.x) + "," +
           std::to_string(s.y) + "\n";
    // References are written as paths, not addresses. Two loads of one scene make different
    // objects, and only so can their dumps be equal.
    for (auto& c : o.Components()) {
        out += "  " + std::string(c->TypeName()) + (c->Enabled() ? "" : " disabled");
        if (auto* probe = dynamic_cast<Probe*>(c.get()))
            out += " " + probe->label + " count=" + std::to_string(probe->count) +
                   " target=" + (probe->target ? probe->target->Path() : "-") +
                   " peer=" + (probe->peer ? probe->peer->Owner().Path() : "-");
        out += "\n";
    }
    for (GameObject* child : o.Children()) Dump(*child, out);
}

// Root order counts as well. Objects that persist from an earlier scene are part of the text if
// they are roots, so compare dumps taken in the same state.
std::string DumpWorld(const World& world) {
    std::string out;
    for (GameObject* root : world.Roots()) Dump(*root, out);
    return out;
}

// GoogleTest makes a new instance for each test, so registry, world and errors start empty. The
// log is shared by the whole process, though, so what SetUp changes there has to be undone in
// TearDown.
class SceneTest : public ::testing::Test {
protected:
    // Turns off the log's output to stderr, as many tests provoke errors on purpose. The price is
    // that an unexpected error is seen only through the list, which is why several assertions
    // print an entry of it.
    void SetUp() override {
        g_calls.clear();
        RegisterTestTypes(registry);
        Log::SetStderr(false);
        // Keeps errors as "module: message", hence the "scene: " at the front of the expected
        // texts; lower levels are dropped. The lambda holds this, so the sink must be removed
        // before the fixture is destroyed.
        sink = Log::AddSink([this](LogLevel level, std::string_view module, std::string_view message) {
            if (level == LogLevel::Error) errors.push_back(std::string(module) + ": " + std::string(message));
        });
    }
    // Runs before the members are destroyed, so the sink goes while errors still exists. Whatever
    // the world logs during its own destruction is no longer collected.
    void TearDown() override {
        Log::RemoveSink(sink);
        Log::SetStderr(true);
        if (!temp.empty()) fs::remove_all(temp);
    }

    // A fresh assets folder holding the given files.
    std::string MakeAssets(const std::map<std::string, std::string>& files) {
        // Named once per test and then reused, so a second call returns the same path. The test's
        // own name in it keeps tests that run side by side in separate processes out of each
        // other's folders.
        if (temp.empty())
            temp = fs::temp_directory_path() / ("rb_scene_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Empties the folder on each call, so no file of an earlier case can affect a later one.
        // It also takes the files away from a loader made over the folder before, which from then
        // on has only what it cached.
        fs::remove_all(temp);
        // The keys are paths relative to the folder. Opening a stream does not create directories,
        // so the parents are made first; the temporary stream is closed at the end of its
        // statement, so the text is on disk before a loader looks for it.
        for (auto& [name, text] : files) {
            fs::create_directories((temp / name).parent_path());
            std::ofstream(temp / name) << text;
        }
        return temp.string();
    }

    // Declared before world and so destroyed after it. Method calls held by components point at
    // bindings found in this registry, which must not go first.
    ComponentRegistry registry;
    World world;
    std::vector<std::string> errors;
    int sink = 0;
    fs::path temp;
};

// Gives null for a path that names nothing, so check the result before using it where the object
// itself is not what is tested.
GameObject* Path(World& w, const std::string& path) { return w.FindByPath(path); }

} // namespace

// One long walk through the fixture in which later checks build on earlier steps: activating the
// hidden object adds the last creation call, and the error list must be cleared after the
// wrong-type call for the final comparison to hold.
TEST_F(SceneTest, FixtureSceneBindsEveryKindResolvesReferencesAndAppliesPrefabOverrides) {
    SceneLoader loader(kFixture, registry);
    // Makes the loader the source of the world's scenes, so it comes before the first
    // LoadSceneNow; that call gets only a name or number and finds the file through the loader's
    // build list.
    ASSERT_TRUE(loader.Install(world));
    ASSERT_TRUE(world.LoadSceneNow("Main")) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    EXPECT_EQ(world.ActiveSceneName(), "Main");

    // Every kind of field, with defaults kept where the file is silent.
    GameObject* button = Path(world, "Canvas/Panel/Button");
    ASSERT_TRUE(button);
    auto* probe = button->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_DOUBLE_EQ(probe->precise, 0.125);
    EXPECT_EQ(probe->label, "button");
    EXPECT_EQ(probe->offset, glm::vec2(1, 2));
    EXPECT_EQ(probe->point, glm::vec3(1, 2, 3));
    EXPECT_EQ(probe->tint, glm::vec4(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(probe->icon.id, "emoji:🍎");
    EXPECT_EQ(probe->mode, Mode::Fast);
    EXPECT_EQ(probe->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->flags, (std::vector<bool>{true, false, true}));
    auto* tint = button->GetComponent<Tint>();
    EXPECT_NEAR(tint->color.r, 1, 1e-6);
    // Alpha is a byte divided by 255: 128 / 255 is about 0.50196. Dividing by 256 would give 0.5
    // and miss by far more than the tolerance.
    EXPECT_NEAR(tint->color.a, 128 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(tint->fillAmount, 1);  // default from the type

    // References: absolute, relative, component by first match, lists with an empty slot.
    EXPECT_EQ(probe->targetAtCreate, "Canvas/Panel");
    EXPECT_TRUE(probe->boundAtCreate);
    EXPECT_EQ(probe->bound, 1);
    GameObject* hidden = Path(world, "Canvas/Panel/Hidden");
    // The target is inactive at this point; a reference is resolved to it all the same.
    EXPECT_EQ(probe->peer.Get(), hidden->GetComponent<Probe>());
    EXPECT_EQ(probe->graphic.Get(), tint);
    ASSERT_EQ(probe->items.size(), 3u);
    EXPECT_EQ(probe->items[0].Get(), Path(world, "Canvas"));
    EXPECT_EQ(probe->items[1].Get(), hidden);
    EXPECT_FALSE(probe->items[2]);

    // Operation calls, resolved to the component of the method's type.
    auto* counter = Path(world, "Manager")->GetComponent<Counter>();
    // The two runs bring total to 6, the call from the list then resets it to 0, and so the Add(2)
    // further down leaves exactly 2.
    EXPECT_TRUE(probe->call.Invoke());
    EXPECT_TRUE(probe->call.Invoke());
    EXPECT_EQ(counter->total, 6);
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_TRUE(probe->calls[0].Invoke());
    EXPECT_EQ(counter->total, 0);
    const MethodBinding* add = registry.FindMethod("Counter.Add");
    ASSERT_TRUE(add);
    EXPECT_TRUE((*add)(*counter, MethodArg{2.0f}));  // numbers convert
    EXPECT_EQ(counter->total, 2);
    // A binding checks the type of the component it is given. On a mismatch it returns false and
    // logs one error naming the method and the actual type.
    EXPECT_FALSE((*add)(*probe, MethodArg{1}));      // not a Counter
    EXPECT_EQ(errors, (std::vector<std::string>{"scene: [Counter.Add] called on a Probe"}));
    // The comparison at the end of the test expects a single message, so this one has to go. It
    // also shows that the lookup of "Counter.Missing" below returns null without logging an error.
    errors.clear();
    EXPECT_FALSE(registry.FindMethod("Counter.Missing"));

    // Object properties: layers by name and number, tags, rects, persistence.
    GameObject* canvas = Path(world, "Canvas");
    EXPECT_EQ(canvas->Layer(), world.LayerFromName("UI"));
    ASSERT_TRUE(canvas->Rect());
    EXPECT_EQ(canvas->Rect()->anchorMax, glm::vec2(1, 1));
    EXPECT_TRUE(canvas->Rect()->safeArea);
    const RectTransform* panel = Path(world, "Canvas/Panel")->Rect();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->anchoredPosition, glm::vec2(10, -20));
    EXPECT_EQ(panel->sizeDelta, glm::vec2(300, 200));
    EXPECT_EQ(panel->anchorMin, glm::vec2(0.5f, 0.5f));  // default kept
    EXPECT_EQ(button->Tag(), "Finish");
    EXPECT_EQ(button->Layer(), 5);

    // Inactive as saved: its component is bound but not yet created.
    EXPECT_FALSE(hidden->ActiveSelf());
    auto* hiddenProbe = hidden->GetComponent<Probe>();
    EXPECT_EQ(hiddenProbe->bound, 1);
    EXPECT_EQ(hiddenProbe->targetAtCreate, "");
    EXPECT_EQ(hiddenProbe->target.Get(), Path(world, "Box1/Lid"));
    EXPECT_EQ(hiddenProbe->peer.Get(), probe);
    // Creation happens inside this call: the next line already reads what OnCreate saw. The
    // reference had been set at load, while the object was hidden.
    hidden->SetActive(true);
    EXPECT_EQ(hiddenProbe->targetAtCreate, "Box1/Lid");

    // Prefab placed twice: overrides on the first, each instance's references stay inside it.
    GameObject* box1 = Path(world, "Box1");
    ASSERT_TRUE(box1);
    EXPECT_EQ(box1->LocalPosition(), glm::vec3(3, 4, 0));
    EXPECT_NEAR(box1->LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(box1->LocalScale(), glm::vec3(2));
    EXPECT_EQ(box1->Tag(), "Respawn");
    EXPECT_EQ(box1->Layer(), world.LayerFromName("Boxes"));
    // The scene's entry is laid over the prefab's component field by field, so label changes while
    // count keeps the prefab's 1; it does not replace the component.
    auto* boxProbe = box1->GetComponent<Probe>();
    EXPECT_EQ(boxProbe->label, "box1");  // overridden
    EXPECT_EQ(boxProbe->count, 1);       // from the prefab
    EXPECT_FALSE(boxProbe->Enabled());
    EXPECT_TRUE(box1->GetComponent<Counter>());  // added by the scene
    EXPECT_EQ(boxProbe->target.Get(), Path(world, "Box1/Lid"));
    ASSERT_EQ(box1->ChildCount(), 2u);
    // A child added by the scene comes after the prefab's own, and its reference may lead into the
    // prefab instance it was added to.
    EXPECT_EQ(box1->Child(1)->Name(), "Extra");
    EXPECT_EQ(box1->Child(1)->GetComponent<Probe>()->target.Get(), Path(world, "Box1/Lid"));
    GameObject* box2 = Path(world, "Box");
    ASSERT_TRUE(box2);
    EXPECT_FALSE(box2->ActiveSelf());
    EXPECT_EQ(box2->GetComponent<Probe>()->label, "box");
    // The second instance shares the template with the first but not the objects: its target is
    // its own child, though it is inactive and nothing in it has been created.
    EXPECT_EQ(box2->GetComponent<Probe>()->target.Get(), box2->Child(0));
    EXPECT_EQ(box2->Child(0)->GetComponent<Probe>()->peer.Get(), box2->GetComponent<Probe>());

    // OnCreate in tree order for what is active (a disabled component too), the rest when shown.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"button.create", "box1.create", "lid.create", "extra.create",
                                                 "hidden.create"}));

    // The persistent object survives a scene change; the rest goes.
    ASSERT_TRUE(world.LoadSceneNow("1"));
    EXPECT_EQ(world.ActiveSceneName(), "Other");
    EXPECT_TRUE(Path(world, "Manager"));
    EXPECT_FALSE(Path(world, "Canvas"));
    // Nested prefabs: a scene path reaches inside them.
    GameObject* lid = Path(world, "Stage/Crate/Box/Lid");
    ASSERT_TRUE(lid);
    EXPECT_EQ(Path(world, "Stage/Crate/Box")->Layer(), 3);
    EXPECT_EQ(Path(world, "Watcher")->GetComponent<Probe>()->target.Get(), lid);
    EXPECT_EQ(lid->GetComponent<Probe>()->target.Get(), Path(world, "Stage/Crate/Box"));

    ASSERT_TRUE(world.LoadSceneNow("Loading"));
    EXPECT_EQ(world.ActiveSceneIndex(), 2);
    // Seven is beyond the three scenes listed and also no scene's name, so the load fails with a
    // message that points at the build list.
    EXPECT_FALSE(world.LoadSceneNow("7"));
    EXPECT_EQ(errors, (std::vector<std::string>{"scene: [7] not in the build list scenes/build.json"}));
}

// Runs each faulty input twice, through a load over a running scene and through the asset checker,
// and expects the same single message from both.
TEST_F(SceneTest, BadInputIsRefusedWithOneMessageAndTheWorldUnchanged) {
    const std::string good = R"({"objects": [{"name": "Root", "components": [{"type": "Probe"}]}]})";
    // The bad object comes after a sound one: nothing may be created before the check ends.
    auto bad = [](const std::string& object) {
        // Puts the given object second, so its faults are found at /objects/1. "Early" at index 0
        // is sound, and doubles as a target for references such as "@Early".
        return R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]}, )" + object + "]}";
    };
    // An empty scene means that no Bad.json is written. The files in more are added last and may
    // replace the default ones; message is without the "scene: " that the log puts in front.
    struct Case {
        std::string scene;  // scenes/Bad.json
        std::map<std::string, std::string> more;
        std::string message;
    };
    // A message names the file, then the place in it as a JSON pointer, then the fault. The file
    // is the one that holds the mistake: the non-integer count reached through levels/broken.json
    // is reported under that name with a path inside it, not under the scene that places the
    // prefab.
    const std::vector<Case> cases = {
        {bad(R"({"components": [{"type": "Prob"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/type: unknown component type "Prob"; did you mean Probe?)"},
        {bad(R"({"components": [{"type": "Probe", "lable": "x"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/lable: unknown field of Probe; did you mean label?)"},
        {bad(R"({"children": [{"components": [{"type": "Tint"}, {"type": "Probe", "speed": "fast"}]}]})"), {},
         R"([scenes/Bad.json] /objects/1/children/0/components/1/speed: expected a number, got "fast")"},
        {bad(R"({"components": [{"type": "Probe", "mode": "Quick"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/mode: expected one of Slow, Fast, got "Quick")"},
        {bad(R"({"components": [{"type": "Probe", "tint": "#GG0000"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/tint: expected a colour "#RRGGBB" or "#RRGGBBAA", got "#GG0000")"},
        {bad(R"({"components": [{"type": "Probe", "items": ["@Early", 3]}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/items/1: expected a reference "@Path", got 3)"},
        {bad(R"({"components": [{"type": "Probe", "target": "@Nowhere"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/target: dangling reference "@Nowhere": no top-level object named "Nowhere")"},
        {bad(R"({"name": "R", "children": [{"name": "A"}], "components": [{"type": "Probe", "target": "@./B"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/target: dangling reference "@./B": no object named "B" under R)"},
        {bad(R"({"name": "R", "children": [{"name": "Twin"}, {"name": "Twin"}], "components": [{"type": "Probe", "target": "@R/Twin"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/target: "@R/Twin" matches 2 objects; a referenced path must name exactly one)"},
        {bad(R"({"components": [{"type": "Probe", "peer": "@Early/.."}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/peer: "@Early/..": goes above the top of scenes/Bad.json)"},
        {bad(R"({"name": "Plain", "components": [{"type": "Probe", "graphic": "@Plain"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/graphic: dangling reference "@Plain": Plain has no Graphic component)"},
        {bad(R"({"name": "P", "components": [{"type": "Counter"}, {"type": "Probe", "graphic": "@P:Counter"}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/1/graphic: "@P:Counter": a Counter is not a Graphic)"},
        {bad(R"({"components": [{"type": "Probe", "call": {"method": "Counter.Nope"}}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/call/method: unknown operation "Counter.Nope")"},
        {bad(R"({"components": [{"type": "Probe", "call": {"method": "Counter.Add", "arg": "x", "target": "@Early"}}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/call/arg: expected an integer, got "x")"},
        {bad(R"({"name": "P", "components": [{"type": "Counter"}, {"type": "Probe", "call": {"method": "Counter.Fade", "arg": "@P"}}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/1/call/arg: dangling reference "@P": P has no Tint component)"},
        {bad(R"({"components": [{"type": "Probe", "call": {"method": "Counter.Add", "target": "@Early"}}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/0/call/target: "@Early": Early has no Counter component for Counter.Add)"},
        // A handler target's ":Type" is checked like its path.
        {bad(R"({"name": "P", "components": [{"type": "Counter"}, {"type": "Probe", "call": {"method": "Counter.Add", "target": "@P:Countr"}}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/1/call/target: "@P:Countr": unknown component type "Countr"; did you mean Counter?)"},
        {bad(R"({"name": "P", "components": [{"type": "Counter"}, {"type": "Probe", "call": {"method": "Counter.Add", "target": "@P:Probe"}}]})"), {},
         R"([scenes/Bad.json] /objects/1/components/1/call/target: "@P:Probe": a Probe is not a Counter for Counter.Add)"},
        // A key twice in one object: the last must not silently win.
        {"{\"objects\": [{\"name\": \"A\",\n  \"name\": \"B\"}]}", {},
         R"([scenes/Bad.json] not valid JSON: line 2, column 3, at /objects/0/name: duplicate key "name" (first at line 1, again at line 2))"},
        {bad(R"({"positon": [1, 2]})"), {},
         "[scenes/Bad.json] /objects/1/positon: unknown key; did you mean position? (an object has name, tag, layer, "
         "active, persistent, childrenOnDemand, position, rotation, scale, rect, components, children, or is a \"prefab\")"},
        {bad(R"({"children": [{"persistent": true}]})"), {},
         R"([scenes/Bad.json] /objects/1/children/0/persistent: only a top-level object can be persistent)"},
        {bad(R"({"layer": 40})"), {}, R"([scenes/Bad.json] /objects/1/layer: expected a layer name or 0..31, got 40)"},
        {bad(R"({"prefab": "levels/none.json"})"), {},
         R"([scenes/Bad.json] /objects/1/prefab: no such file levels/none.json)"},
        {bad(R"({"prefab": "../outside.json"})"), {},
         R"([scenes/Bad.json] /objects/1/prefab: "../outside.json" is not a file under the assets folder)"},
        {bad(R"({"prefab": "levels/broken.json"})"),
         {{"levels/broken.json", R"({"objects": [{"name": "B", "children": [{"components": [{"type": "Probe", "count": 1.5}]}]}]})"}},
         R"([levels/broken.json] /objects/0/children/0/components/0/count: expected an integer, got 1.5)"},
        {bad(R"({"prefab": "levels/two.json"})"), {{"levels/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})"}},
         R"([scenes/Bad.json] /objects/1/prefab: levels/two.json has 2 top-level objects; a prefab has exactly one)"},
        {bad(R"({"prefab": "levels/a.json"})"),
         {{"levels/a.json", R"({"objects": [{"name": "A", "children": [{"prefab": "levels/b.json"}]}]})"},
          {"levels/b.json", R"({"objects": [{"name": "B", "children": [{"prefab": "levels/a.json"}]}]})"}},
         R"([levels/b.json] /objects/0/children/0/prefab: prefab include cycle: scenes/Bad.json -> levels/a.json -> levels/b.json -> levels/a.json)"},
        {R"({"objects": [{"name": "A",}]})", {},
         "[scenes/Bad.json] not valid JSON: line 1, column 27, at /objects/0/name: syntax error while parsing object key - "
         "unexpected '}'; expected string literal"},
        // Numbers beyond a double, deep nesting, huge names and values a float cannot hold.
        {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", {},
         "[scenes/Bad.json] not valid JSON: line 1, column 41, at /objects/0/position/0: number overflow parsing '1e400'"},
        {std::string(R"({"objects": [{"name": "A", "components": [)") + std::string(70, '[') + std::string(70, ']') + "]}]}", {},
         "[scenes/Bad.json] not valid JSON: at /objects/0/components" + [] {
             // The depth limit is 64. The root object, "objects", its first entry and "components"
             // are levels 1 to 4, so the 61st of the 70 nested arrays is level 65, the first one
             // too deep, and its path has 61 times "/0".
             std::string zeros;
             for (int i = 0; i < 61; ++i) zeros += "/0";
             return zeros;
         }() + ": nested deeper than 64 levels"},
        {bad(R"({"name": "A", "position": [1e300, 0]})"), {},
         "[scenes/Bad.json] /objects/1/position: expected [x, y] or [x, y, z], got [1e+300,0]"},
        {bad(R"({"name": "A", "scale": 1e39})"), {},
         "[scenes/Bad.json] /objects/1/scale: expected a number within a float's range, got 1e+39"},
        {bad(R"({"name": "A", "components": [{"type": "Probe", "icon": "shape:rounded_rect?radius=nan"}]})"), {},
         "[scenes/Bad.json] /objects/1/components/0/icon: sprite parameter \"radius=nan\" is not a finite number"},
        {bad(R"({"name": "A", "components": [{"type": ")" + std::string(100000, 'X') + R"("}]})"), {},
         "[scenes/Bad.json] /objects/1/components/0/type: unknown component type \"" + std::string(60, 'X') +
             "… (100000 characters)\""},
        {R"({"name": "Bad", "object": []})", {}, R"([scenes/Bad.json] /object: unknown key (a file has name, objects))"},
        {"", {{"scenes/build.json", R"({"scenes": ["scenes/Good.json", "scenes/Missing.json"]})"}},
         "[scenes/build.json] /scenes/1: scenes/Missing.json: no such file"},
    };
    // Each case gets its own World and loader, so an object left over from one case cannot hide or
    // cause a failure in the next.
    for (const Case& c : cases) {
        std::map<std::string, std::string> files = {
            {"scenes/build.json", R"({"scenes": ["scenes/Good.json", "scenes/Bad.json"]})"},
            {"scenes/Good.json", good}};
        if (!c.scene.empty()) files["scenes/Bad.json"] = c.scene;
        // Applied after the defaults so that a case can replace them. The last one swaps
        // build.json for a list with a missing file: Install and the load of scene 0 still
        // succeed, and the entry is reported only when scene 1 is asked for.
        for (auto& [name, text] : c.more) files[name] = text;
        World w;
        SceneLoader loader(MakeAssets(files), registry);
        ASSERT_TRUE(loader.Install(w));
        ASSERT_TRUE(w.LoadSceneNow("0"));
        // Kept as a pointer, since comparing it afterwards proves that the old scene stayed in
        // place and was not torn down and built again with equal contents.
        GameObject* root = w.Roots().at(0);
        errors.clear();

        EXPECT_FALSE(w.LoadSceneNow("1")) << c.message;
        EXPECT_EQ(errors, std::vector<std::string>{"scene: " + c.message});
        // One object means that "Early" was not made either: the whole file, with its prefabs, is
        // checked before the first object is created.
        EXPECT_EQ(w.ObjectCount(), 1u) << c.message;
        EXPECT_EQ(w.Roots().size(), 1u);
        EXPECT_EQ(w.Roots().at(0), root);
        EXPECT_EQ(w.ActiveSceneIndex(), 0);
        // And the asset check finds the same first fault.
        EXPECT_EQ(CheckAssets(loader.AssetsDir(), registry), c.message);
    }
}

TEST_F(SceneTest, ReloadingComesFromTheCacheAndBuildsTheSameTree) {
    // With no files given, MakeAssets clears the path and creates nothing. The recursive copy then
    // makes the folder itself and fills it, so the test may delete from it without touching the
    // fixture.
    fs::path dir = MakeAssets({});
    fs::copy(kFixture, dir, fs::copy_options::recursive);
    SceneLoader loader(dir.string(), registry);
    ASSERT_TRUE(loader.Install(world));
    ASSERT_TRUE(world.LoadSceneNow("1"));
    std::string first = DumpWorld(world);
    EXPECT_NE(first.find("Stage/Crate/Box/Lid"), std::string::npos);
    size_t cached = loader.Cache().Size();
    EXPECT_EQ(cached, 3u);  // the scene, crate.json, box.json

    // The files are not read again: a reload survives their loss.
    fs::remove_all(dir / "levels");
    fs::remove(dir / "scenes/Other.json");
    // Loading the scene that is already active builds it anew, and with the files gone it can come
    // only from the cached templates.
    ASSERT_TRUE(world.LoadSceneNow("1"));
    EXPECT_EQ(DumpWorld(world), first);
    EXPECT_EQ(loader.Cache().Size(), cached);
    // Stage, Crate, Box, Lid and Watcher: the five objects of the first load are gone, and the
    // reload has not added to them.
    EXPECT_EQ(world.ObjectCount(), 5u);
    EXPECT_EQ(world.SceneLoadCount(), 2);
}

// Covers the compile ahead in each state a load can meet: running, done and cached, failed, and
// asked for with an unknown scene.
TEST_F(SceneTest, ASceneCompiledAheadLoadsWithoutReadingItsFilesAgain) {
    fs::path dir = MakeAssets({});
    fs::copy(kFixture, dir, fs::copy_options::recursive);
    SceneLoader loader(dir.string(), registry);
    ASSERT_TRUE(loader.Install(world));
    ASSERT_TRUE(world.LoadSceneNow("0"));
    // Another scene is active while this one is compiled; the world does not change until
    // LoadSceneNow.
    loader.CompileAhead("1");
    loader.CompileAhead("1");  // asked again while it runs: the same compile
#ifndef __EMSCRIPTEN__
    // The worker may have finished before this line. For the check not to depend on timing, a
    // compile has to count as running until its result is taken, by a load or by Compiled.
    EXPECT_TRUE(loader.CompilingAhead());
#endif
    // Whatever the worker has read by now, its load takes the compile: the
    // files may go once it is done.
    ASSERT_TRUE(world.LoadSceneNow("1"));
    // The load took the result, and with it the compile is over; from here on the scene comes from
    // the cache.
    EXPECT_FALSE(loader.CompilingAhead());
    const std::string first = DumpWorld(world);
    EXPECT_NE(first.find("Stage/Crate/Box/Lid"), std::string::npos);
    fs::remove_all(dir / "levels");
    ASSERT_TRUE(world.LoadSceneNow("1"));
    EXPECT_EQ(DumpWorld(world), first);
    loader.CompileAhead("1");  // compiled already: nothing to do
    EXPECT_FALSE(loader.CompilingAhead());
    EXPECT_TRUE(loader.Compiled("1"));  // waits for nothing: in the cache
    errors.clear();
    // Compiled answers whether a scene can be loaded and logs the reason if not, so an index
    // outside the list gives false and exactly one error.
    EXPECT_FALSE(loader.Compiled("9"));
    ASSERT_EQ(errors.size(), 1u);

    // A scene that does not compile is refused at its load with its one message.
    World w;
    // Clears the same folder the first loader used, which is why that loader is not called again
    // below.
    SceneLoader bad(MakeAssets({{"scenes/build.json", R"({"scenes": ["scenes/A.json", "scenes/B.json"]})"},
                                {"scenes/A.json", R"({"name": "A", "objects": [{"name": "Root"}]})"},
                                {"scenes/B.json", R"({"name": "B", "objects": [{"nam": "x"}]})"}}),
                    registry);
    ASSERT_TRUE(bad.Install(w));
    ASSERT_TRUE(w.LoadSceneNow("0"));
    errors.clear();
    // A compile ahead that fails logs nothing by itself. The one error counted after the load
    // shows that neither this scene nor the unknown "9" was reported early, and that the load did
    // not report its fault twice.
    bad.CompileAhead("1");
    bad.CompileAhead("9");  // not in the build list: left to its load
    EXPECT_FALSE(w.LoadSceneNow("1"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[scenes/B.json] /objects/0/nam: unknown key"), std::string::npos) << errors[0];
    EXPECT_EQ(w.ActiveSceneIndex(), 0);
    EXPECT_FALSE(bad.CompilingAhead());
    // Asked for with a compile ahead running: it waits, and the error is the load's.
    errors.clear();
    // The failed result was not kept as a compiled scene, so asking again starts a new compile,
    // and Compiled waits for it and logs the fault once more.
    bad.CompileAhead("1");
    EXPECT_FALSE(bad.Compiled("1"));
    EXPECT_FALSE(bad.CompilingAhead());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[scenes/B.json] /objects/0/nam: unknown key"), std::string::npos) << errors[0];
}

// Places a prefab with no scene loaded at all. The loader is not passed to Instantiate; having
// installed it is enough.
TEST_F(SceneTest, PrefabsInstantiateAtRunTimeFromTheCache) {
    SceneLoader loader(kFixture, registry);
    ASSERT_TRUE(loader.Install(world));
    GameObject* parent = world.CreateObject("Parent");
    GameObject* a = Prefabs::Instantiate("levels/box.json", parent);
    // The path is normalised before the cache is asked: "levels/./box.json" and "levels/box.json"
    // share one entry, hence the size of 1 below.
    GameObject* b = Prefabs::Instantiate("levels/./box.json", parent);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(loader.Cache().Size(), 1u);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), a->Child(0));
    EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), b->Child(0));
    // Root before child, and the first instance completely before the second: each call has
    // created its objects by the time it returns.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"box.create", "lid.create", "box.create", "lid.create"}));
    // A missing file gives null and one logged error, so callers have to check what they get.
    EXPECT_FALSE(Prefabs::Instantiate("levels/nothing.json", parent));
    EXPECT_EQ(errors, (std::vector<std::string>{"scene: [levels/nothing.json] no such file"}));
}

// Builds a tree with references inward, outward and in a circle, clones it, and compares copy and
// original. Instantiate goes by the registry, so it can copy only component types that are known
// there.
TEST_F(SceneTest, CloneCopiesFieldsAndRemapsReferencesInsideTheTree) {
    GameObject* outside = world.CreateObject("Outside");
    GameObject* original = world.CreateObject("Template");
    original->SetLocalPosition({1, 2, 0});
    GameObject* child = world.CreateObject("Child", original);
    GameObject* off = world.CreateObject("Off", original);
    off->SetActive(false);
    original->AddRect().sizeDelta = {4, 5};
    child->SetTag("Player");

    auto* rootProbe = original->AddComponent<Probe>();
    rootProbe->label = "root";
    rootProbe->target = child;                          // inside: remapped
    rootProbe->items = {outside, original, nullptr};     // outside kept, inside remapped
    auto* childProbe = child->AddComponent<Probe>();
    childProbe->label = "child";
    // Closes a circle: the root's target is the child, and the child's peer is the root's Probe.
    // Whichever object is copied first, one reference leads to something not copied yet, so
    // remapping needs both copies to exist.
    childProbe->peer = rootProbe;
    childProbe->numbers = {4, 5};
    childProbe->SetEnabled(false);
    auto* counter = outside->AddComponent<Counter>();
    // The receiver lies outside the cloned tree, so the clone's call must still reach this very
    // counter. The binding is a pointer obtained from the registry, which has to outlive the call.
    childProbe->call = MethodCall{counter, registry.FindMethod("Counter.Add"), 2};
    off->AddComponent<Probe>()->label = "off";
    // Drops whatever the making of the originals recorded, so that the comparison below sees the
    // clones' calls alone.
    g_calls.clear();

    GameObject* clone = Instantiate(*original, nullptr, &registry);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Name(), "Template");
    // No parent was given, so the clone is a root even if the original had been further down; its
    // world position is then the copied local one.
    EXPECT_EQ(clone->Parent(), nullptr);
    EXPECT_EQ(clone->Position(), glm::vec3(1, 2, 0));
    ASSERT_TRUE(clone->Rect());
    EXPECT_EQ(clone->Rect()->sizeDelta, glm::vec2(4, 5));
    ASSERT_EQ(clone->ChildCount(), 2u);
    GameObject* cloneChild = clone->Child(0);
    EXPECT_EQ(cloneChild->Tag(), "Player");
    EXPECT_FALSE(clone->Child(1)->ActiveSelf());

    auto* p = clone->GetComponent<Probe>();
    EXPECT_EQ(p->label, "root");
    EXPECT_EQ(p->target.Get(), cloneChild);
    EXPECT_EQ(p->items[0].Get(), outside);
    EXPECT_EQ(p->items[1].Get(), clone);
    EXPECT_FALSE(p->items[2]);
    EXPECT_EQ(p->targetAtCreate, "Template/Child");  // set before OnCreate
    auto* c = cloneChild->GetComponent<Probe>();
    EXPECT_EQ(c->peer.Get(), p);
    EXPECT_EQ(c->numbers, (std::vector<int>{4, 5}));
    EXPECT_FALSE(c->Enabled());
    EXPECT_TRUE(c->call.Invoke());
    // Counter starts at 0 and the original's call is not run, so the 2 comes from the clone's copy
    // of the argument.
    EXPECT_EQ(counter->total, 2);
    // The original is untouched.
    EXPECT_EQ(rootProbe->target.Get(), child);
    EXPECT_EQ(childProbe->peer.Get(), rootProbe);
    // OnCreate for the active clones only (a disabled component is still created).
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.create", "child.create"}));

    // Under a parent the local transform is kept.
    GameObject* holder = world.CreateObject("Holder");
    holder->SetLocalPosition({10, 0, 0});
    // Cloning only the child changes what counts as inside: the root's Probe was remapped before,
    // but now lies outside and is kept as it is.
    GameObject* second = Instantiate(*child, holder, &registry);
    EXPECT_EQ(second->Parent(), holder);
    EXPECT_EQ(second->GetComponent<Probe>()->peer.Get(), rootProbe);  // outside the cloned tree: kept

    // A type the registry does not know: refused, nothing made.
    child->AddComponent<Unregistered>();
    size_t before = world.ObjectCount();
    EXPECT_FALSE(Instantiate(*original, nullptr, &registry));
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_EQ(errors, (std::vector<std::string>{"scene: [Template/Child] cannot clone: component type Unregistered is not registered"}));
}

TEST_F(SceneTest, AssetCheckPassesTheFixtureAndSkipsSolutionFolders) {
    EXPECT_EQ(CheckAssets(kFixture, registry), "");
    auto list = BuildList::Load(kFixture);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Scenes().size(), 3u);
    // Find takes an index written as text or a name, and gives null for what is neither, as with
    // "3" in a list of three.
    EXPECT_EQ(list->Find("1")->name, "Other");
    EXPECT_EQ(list->Find("Loading")->index, 2);
    EXPECT_FALSE(list->Find("3"));
    std::string error;
    // A plain string entry takes its name from the file, so "scenes/A.json" is already called A
    // and the second entry's explicit name collides with it.
    EXPECT_FALSE(BuildList::Parse(R"({"scenes": ["scenes/A.json", {"name": "A", "file": "scenes/B.json"}]})", &error));
    EXPECT_EQ(error, R"([scenes/build.json] /scenes/1: a second scene named "A")");
}

namespace rb {
namespace {

// The template entry looks at the children of Box/Levels in Main.json and makes a scene from
// Stage.json for each one that places a prefab. "Plain" places none and is passed over, so the two
// stages follow Main as scenes 1 and 2.
TEST_F(SceneTest, ATemplateEntryMakesOneSceneForEachPlacedPrefab) {
    const std::map<std::string, std::string> files = {
        {"scenes/build.json", R"({"scenes": ["scenes/Main.json"]})"},
        {"scenes/build-stages.json",
         R"({"scenes": ["scenes/Main.json", {"each": "scenes/Main.json", "under": "Box/Levels", "file": "scenes/Stage.json"}]})"},
        {"scenes/Main.json", R"({"objects": [{"name": "Box", "children": [{"name": "Levels", "children": [
            {"prefab": "levels/a.json", "name": "LevelA"}, {"name": "Plain"}, {"prefab": "levels/b.json"}]}]}]})"},
        {"scenes/Stage.json", R"({"objects": [{"name": "{{name}} {{stage}} of {{stages}}",
            "children": [{"prefab": "{{prefab}}"}]}]})"},
        {"levels/a.json", R"({"objects": [{"name": "A"}]})"},
        {"levels/b.json", R"({"objects": [{"name": "B"}]})"}};
    const std::string dir = MakeAssets(files);
    // The third argument picks scenes/build-stages.json instead of scenes/build.json.
    SceneLoader loader(dir, registry, "stages");
    ASSERT_TRUE(loader.Install(world));
    ASSERT_EQ(loader.Builds().Scenes().size(), 3u);
    // This placement has no name in the scene, so it takes that of the prefab file, b, and not
    // that of the object inside it, B.
    EXPECT_EQ(loader.Builds().Find("b")->index, 2);
    // What "{{name}} {{stage}} of {{stages}}" turns into: stage counts from 0, and stages is the
    // number of placements, 2, without "Plain".
    const char* roots[] = {"LevelA 0 of 2", "b 1 of 2"};
    const char* children[] = {"A", "B"};
    // Scene 0 is Main itself, so stage i is scene i + 1.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(world.LoadSceneNow(std::to_string(i + 1))) << (errors.empty() ? "" : errors.back());
        ASSERT_EQ(world.Roots().size(), 1u);
        EXPECT_EQ(world.Roots()[0]->Name(), roots[i]);
        EXPECT_EQ(world.Roots()[0]->Child(0)->Name(), children[i]);
        EXPECT_EQ(world.ActiveSceneIndex(), i + 1);
    }
    // The template is checked through the scenes made from it, not as a file of its own.
    EXPECT_EQ(CheckAssets(dir, registry), "");
    // The default build does not see them.
    EXPECT_EQ(BuildList::Load(dir)->Scenes().size(), 1u);
}

// Template entries are expanded when the build list is loaded, so these faults appear in
// BuildList::Load, before a scene is asked for. None of them depends on the template file, which
// the folder does not contain.
TEST_F(SceneTest, BadTemplateEntriesAndBuildNamesAreRefusedByName) {
    struct Case {
        std::string entry;
        std::string build;
        std::string message;
    };
    const Case cases[] = {
        {R"({"each": "scenes/Main.json", "under": "Levels", "file": "scenes/Stage.json", "into": 1})", "stages",
         "[scenes/build-stages.json] /scenes/0/into: unknown key (a template entry has each, under, file)"},
        {R"({"each": "scenes/Main.json", "file": "scenes/Stage.json"})", "stages",
         R"([scenes/build-stages.json] /scenes/0: a template entry needs "each", "under" and "file")"},
        {R"({"each": "scenes/Main.json", "under": "Nowhere", "file": "scenes/Stage.json"})", "stages",
         R"([scenes/build-stages.json] /scenes/0/under: scenes/Main.json has no object "Nowhere")"},
        {R"({"each": "scenes/None.json", "under": "Levels", "file": "scenes/Stage.json"})", "stages",
         "[scenes/build-stages.json] /scenes/0/each: scenes/None.json: no such file"},
        {R"("scenes/Main.json")", "Stages!", "[build Stages!] a build is named with lower-case letters, digits and '-'"},
        {R"("scenes/Main.json")", "other", "[scenes/build-other.json] no such file under "},
    };
    for (const Case& c : cases) {
        // The same two files serve all cases. The build "other" has no file here and is refused
        // for that, while "Stages!" is refused for its name.
        const std::string dir = MakeAssets({{"scenes/build-stages.json", R"({"scenes": [)" + c.entry + "]}"},
                                            {"scenes/Main.json", R"({"objects": [{"name": "Levels"}]})"}})
                                   ;
        std::string error;
        EXPECT_FALSE(BuildList::Load(dir, &error, c.build)) << c.message;
        // Only the beginning is compared, because a message may go on with text that varies, such
        // as the path of the temporary folder.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message);
    }
}

// What the game cannot read is refused by the checker with the file and the
// place in it, never by a crash or a wait: a placement named by a number in
// a template entry's source, a link that loops, a FIFO, a file too deep, a key
// given twice (in a translation table too).
TEST_F(SceneTest, AssetCheckRefusesWhatTheGameCannotReadByFileAndPlace) {
    // The sound scene that each case starts from; a case breaks one thing by replacing or adding
    // files.
    const std::string good = R"({"objects": [{"name": "Levels", "children": [{"prefab": "levels/a.json", "name": "A"}]}]})";
    // more runs after the files are written and makes what a map of texts cannot express, such as
    // links and pipes. It may be empty and is tested before the call.
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        std::function<void(const fs::path&)> more;
        std::string message;
    };
    // The links, the pipe, the settings and the translations are named by no scene or build list,
    // so the checker has to go through the folders themselves. The settings file nests 100000
    // arrays: a reader that called itself once per level could run out of stack before reporting
    // anything.
    const Case cases[] = {
        {"a placement named by a number",
         {{"scenes/build-stages.json", R"({"scenes": [{"each": "scenes/Main.json", "under": "Levels", "file": "scenes/Stage.json"}]})"},
          {"scenes/Main.json", R"({"objects": [{"name": "Levels", "children": [{"prefab": "levels/a.json", "name": "A"},
              {"prefab": "levels/a.json", "name": 7}]}]})"}},
         {},
         "[scenes/build-stages.json] /scenes/0/each: scenes/Main.json /objects/0/children/1/name: expected the name as a "
         "string, got 7"},
        {"a link that loops",
         {},
         [](const fs::path& dir) {
             // The first argument is what the link points to. loop-a leads to loop-b, which does
             // not exist yet, as a symbolic link may; the second line closes the loop.
             fs::create_symlink(dir / "scenes/loop-b.json", dir / "scenes/loop-a.json");
             fs::create_symlink(dir / "scenes/loop-a.json", dir / "scenes/loop-b.json");
         },
         "[scenes/loop-a.json] a link that leads round in a loop"},
        {"a FIFO", {}, [](const fs::path& dir) { mkfifo((dir / "levels/pipe.json").c_str(), 0600); },
         "[levels/pipe.json] a FIFO, not a file"},
        {"a settings file nested too deep",
         {{"config/links.json", std::string(100000, '[') + std::string(100000, ']')}},
         {},
         "[config/links.json] not valid JSON: at /0/0/"},
        {"a translation key twice",
         {{"i18n/English.json", "{\n  \"menu.play\": \"Play\",\n  \"menu.play\": \"Go\"\n}"}},
         {},
         "[i18n/English.json] not valid JSON: line 3, column 3, at /menu.play: duplicate key \"menu.play\" (first at line 2, "
         "again at line 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> files = {{"scenes/build.json", R"({"scenes": ["scenes/Main.json"]})"},
                                                    {"scenes/Main.json", good},
                                                    {"scenes/Stage.json", R"({"objects": [{"prefab": "{{prefab}}"}]})"},
                                                    {"levels/a.json", R"({"objects": [{"name": "A"}]})"}};
        for (auto& [name, text] : c.files) files[name] = text;
        const std::string dir = MakeAssets(files);
        if (c.more) c.more(dir);
        const std::string error = CheckAssets(dir, registry);
        // Compares the beginning only, as the path in the message for the deep file runs on for
        // many levels.
        EXPECT_EQ(error.substr(0, c.message.size()), c.message) << error;
    }
}

// Reading a file never waits: a FIFO (no writer) and a device are refused
// as they are found; a file larger than asked for is refused unread.
TEST_F(SceneTest, OnlyRegularFilesAreRead) {
    const fs::path dir = MakeAssets({{"big.json", std::string(2000, ' ')}});
    // Mode 0600 lets the owner read it, so a refusal comes from the kind of file and not from
    // permissions. Opening a FIFO for reading normally blocks until a writer opens it, so its kind
    // must be found out first.
    mkfifo((dir / "pipe.json").c_str(), 0600);
    // /dev/zero has no end, so reading until the end would not finish. The message speaks of a
    // device, which means the link is followed before the kind is judged.
    fs::create_symlink("/dev/zero", dir / "zero.json");
    struct Case {
        std::string file;
        size_t limit;
        std::string why;
    } const cases[] = {
        {"pipe.json", kMaxTextFileBytes, "a FIFO, not a file"},
        {"zero.json", kMaxTextFileBytes, "a device, not a file"},
        {"big.json", 1000, "too large (2000 bytes; at most 1000 are read)"},
        {"none.json", kMaxTextFileBytes, "no such file"},
    };
    for (const Case& c : cases) {
        std::string text, why;
        // The result is the success; text and why are filled in by the call. The size limit is
        // counted in bytes and differs per case: 2000 bytes are too many for a limit of 1000.
        EXPECT_FALSE(ReadTextFile((dir / c.file).string(), text, why, c.limit)) << c.file;
        EXPECT_EQ(why, c.why) << c.file;
    }
    std::string text, why;
    // The same file passes with the default limit, so it was the limit that refused it above. It
    // holds nothing but spaces: reading does not look at whether the text is JSON.
    EXPECT_TRUE(ReadTextFile((dir / "big.json").string(), text, why)) << why;
    EXPECT_EQ(text.size(), 2000u);
}

// A template scene gets, with its level, what the source scene gives the
// level's placement (a component whose field names an object of the scene).
TEST_F(SceneTest, ATemplateSceneGetsThePlacementsComponents) {
    // Stage.json writes "components": "{{components}}", a string whose place is taken by the whole
    // list from the placement. "@Cam" was written in Main.json but is resolved in the scene made
    // from the template, so Stage.json needs a Cam of its own.
    const std::string dir = MakeAssets({
        {"scenes/build.json", R"({"scenes": ["scenes/Main.json"]})"},
        {"scenes/build-stages.json", R"({"scenes": [{"each": "scenes/Main.json", "under": "Levels", "file": "scenes/Stage.json"}]})"},
        {"scenes/Main.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Probe"}]}, {"name": "Levels", "children": [
            {"prefab": "levels/a.json", "name": "A", "components": [{"type": "Probe", "peer": "@Cam"}]},
            {"prefab": "levels/a.json", "name": "B"}]}]})"},
        {"scenes/Stage.json", R"({"objects": [{"name": "Cam", "components": [{"type": "Probe"}]},
            {"prefab": "{{prefab}}", "name": "{{name}}", "components": "{{components}}"}]})"},
        {"levels/a.json", R"({"objects": [{"name": "L"}]})"}});
    SceneLoader loader(dir, registry, "stages");
    ASSERT_TRUE(loader.Install(world));
    // The scene is asked for by its placement's name. This build lists no scene besides those made
    // from the template.
    ASSERT_TRUE(world.LoadSceneNow("A")) << (errors.empty() ? "" : errors.back());
    GameObject* a = world.FindByPath("A");
    ASSERT_TRUE(a);
    auto* probe = a->GetComponent<Probe>();
    ASSERT_TRUE(probe) << "the placement's component came along";
    EXPECT_EQ(probe->peer.Get(), world.FindByPath("Cam")->GetComponent<Probe>());
    ASSERT_TRUE(world.LoadSceneNow("B")) << (errors.empty() ? "" : errors.back());
    // Placement B has no components, so the placeholder adds none and the scene still loads.
    EXPECT_FALSE(world.FindByPath("B")->GetComponent<Probe>());
    EXPECT_EQ(CheckAssets(dir, registry), "");
}

} // namespace
} // namespace rb

// A scene of many levels makes only the level it shows: hidden children of a
// "childrenOnDemand" object are bare until first activated; then their
// components and subtree are made, references from outside into them are set,
// their own references reach out, and every component gets its calls once.
TEST_F(SceneTest, ChildrenOnDemandAreMadeWhenFirstShownAndReferencesIntoThemAreSetThen) {
    // The prefab refers to its child as "@A/Apple", by its own root's name, though it is placed as
    // L1 and L2; each instance must find its own Apple. Hud refers into both levels, which cannot
    // be resolved until they are made.
    const std::string assets = MakeAssets({
        {"levels/a.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a", "target": "@A/Apple", "icon": "emoji:🍎"}],
            "children": [{"name": "Apple", "components": [{"type": "Probe", "label": "apple", "icon": "shape:ring"}]}]}]})"},
        {"scenes/Main.json", R"({"name": "Main", "objects": [
            {"name": "Levels", "childrenOnDemand": true, "children": [
                {"prefab": "levels/a.json", "name": "L1", "active": false,
                 "components": [{"type": "Probe", "peer": "@Hud"}]},
                {"prefab": "levels/a.json", "name": "L2", "active": false},
                {"name": "Shown", "components": [{"type": "Probe", "label": "shown", "icon": "shape:star"}]}]},
            {"name": "Hud", "components": [{"type": "Probe", "label": "hud", "count": 3, "icon": "shape:circle",
                "target": "@Levels/L2/Apple", "items": ["@Levels/L1/Apple", "@Levels/L2", "@Levels/L2/Apple"]}]}]})"},
        {"scenes/build.json", R"({"scenes": [{"name": "Main", "file": "scenes/Main.json"}]})"},
    });
    SceneLoader loader(assets, registry);
    ASSERT_TRUE(loader.Install(world));
    ASSERT_TRUE(world.LoadSceneNow("Main")) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(errors.empty());

    // A folded level can be found by path, since the object itself exists; only its components and
    // children are held back.
    GameObject* l1 = Path(world, "Levels/L1");
    GameObject* l2 = Path(world, "Levels/L2");
    ASSERT_TRUE(l1 && l2);
    EXPECT_TRUE(l1->Folded());
    EXPECT_TRUE(l1->Components().empty());
    EXPECT_TRUE(l1->Children().empty());
    EXPECT_FALSE(l1->ActiveSelf());
    // A child saved active is made at once.
    ASSERT_TRUE(Path(world, "Levels/Shown"));
    EXPECT_FALSE(Path(world, "Levels/Shown")->Folded());
    EXPECT_TRUE(Path(world, "Levels/Shown")->GetComponent<Probe>());

    auto* hud = Path(world, "Hud")->GetComponent<Probe>();
    // Apple does not exist yet, so the reference is empty without an error being logged. Code that
    // uses such a field has to expect this until the level is shown.
    EXPECT_FALSE(hud->target);
    ASSERT_EQ(hud->items.size(), 3u);
    EXPECT_EQ(hud->items[1].Get(), l2);  // the bare object itself is there
    EXPECT_FALSE(hud->items[0]);
    hud->count = 9;  // a value the game changed: set again is only what referred into the level

    // Forgets the calls made for "shown" and "hud" during the load, so that the list below holds
    // those of L2 alone.
    g_calls.clear();
    // The level is made within this call: its components, its Apple and the references from Hud
    // are all in place when it returns.
    l2->SetActive(true);
    EXPECT_FALSE(l2->Folded());
    GameObject* apple = Path(world, "Levels/L2/Apple");
    ASSERT_TRUE(apple);
    auto* root = l2->GetComponent<Probe>();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->target.Get(), apple);
    EXPECT_EQ(root->bound, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "apple.create"}));
    EXPECT_EQ(hud->target.Get(), apple);
    EXPECT_EQ(hud->items[2].Get(), apple);
    EXPECT_FALSE(hud->items[0]);  // L1 is still held back
    EXPECT_EQ(hud->count, 9);
    EXPECT_TRUE(l1->Folded());

    // Hidden and shown again: made once.
    l2->SetActive(false);
    l2->SetActive(true);
    // Still one Apple and, on the next line, still two recorded calls: activating again neither
    // unfolds nor creates a second time.
    EXPECT_EQ(l2->Children().size(), 1u);
    EXPECT_EQ(g_calls.size(), 2u);

    // The other level: its scene override reaches outside it.
    l1->SetActive(true);
    auto* first = l1->GetComponent<Probe>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->peer.Get(), hud);
    EXPECT_EQ(hud->items[0].Get(), Path(world, "Levels/L1/Apple"));
    // Making L1 fills Hud's slot for it and leaves the one that already pointed into L2 as it was.
    EXPECT_EQ(hud->items[2].Get(), apple);

    // The sprites a scene names, without those of the levels held back; a
    // held-back level names its own before it is made.
    std::shared_ptr<const SceneTemplate> compiled = loader.Cache().Get("scenes/Main.json");
    // The cache is asked with the path relative to the assets folder. Holding the shared pointer
    // keeps the template usable whatever happens to the world.
    ASSERT_TRUE(compiled);
    // Listed in scene order: Shown's star, then Hud's circle. The prefab's two sprites are missing
    // because both of its placements are folded.
    EXPECT_EQ(compiled->Sprites(), (std::vector<std::string>{"shape:star", "shape:circle"}));
    // Nodes found by path, children in order: what a loading screen reads to
    // have a level's sprites made before its scene loads.
    const int levels = compiled->Find("Levels");
    // Find gives an index into Nodes(), or -1 if nothing has that path; it must be checked before
    // it is used as an index.
    ASSERT_GE(levels, 0);
    std::vector<std::string> names;
    for (int i : compiled->Children(levels)) names.push_back(compiled->Nodes()[size_t(i)].name);
    EXPECT_EQ(names, (std::vector<std::string>{"L1", "L2", "Shown"}));
    // Given a node, Sprites covers its whole subtree, parent first: the level's own icon, then
    // Apple's.
    EXPECT_EQ(compiled->Sprites(compiled->Find("Levels/L2")), (std::vector<std::string>{"emoji:🍎", "shape:ring"}));
    ASSERT_GE(compiled->Find("Levels/L2/Apple"), 0);
    EXPECT_EQ(compiled->Nodes()[size_t(compiled->Find("Levels/L2/Apple"))].parent, compiled->Find("Levels/L2"));
    // Paths start at a top-level object and must match at each step, so "Apple" alone fails
    // although such a node exists, and so do a wrong parent, a step below a leaf and the empty
    // path.
    for (const char* none : {"Levels/L3", "Apple", "Hud/Levels", "Levels/L2/Apple/Core", ""})
        EXPECT_EQ(compiled->Find(none), -1) << none;
    // Minus one is accepted and gives no children, so a failed Find can be passed on directly.
    EXPECT_TRUE(compiled->Children(-1).empty());
    EXPECT_TRUE(compiled->Children(compiled->Find("Hud")).empty());
    // Both levels were unfolded above, so the scene is loaded afresh to have a folded L2 whose
    // sprites can be asked for.
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    EXPECT_EQ(Path(world, "Levels/L2")->FoldedSprites(), (std::vector<std::string>{"emoji:🍎", "shape:ring"}));
    // Gives nothing for an object that was made at load: its sprites already count among the
    // scene's own.
    EXPECT_TRUE(Path(world, "Levels/Shown")->FoldedSprites().empty());

    // A reload makes the scene afresh, folded again.
    ASSERT_TRUE(world.LoadSceneNow("Main"));
    // Unfolding changes the live objects and not the cached template, so a new load holds the
    // level back again.
    EXPECT_TRUE(Path(world, "Levels/L2")->Folded());
    EXPECT_FALSE(Path(world, "Levels/L2/Apple"));
}
