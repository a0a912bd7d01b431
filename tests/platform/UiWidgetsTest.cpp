/*
 * Drives buttons, input fields, a dropdown and a scroll view with simulated taps, keys, drags and
 * wheel turns, and checks what their handlers were given. The fixture registers Counter's methods,
 * looks one up by name in Call and binds it to a widget's event, so a click or a changed value
 * ends as an entry in Counter's lists. Those lists are not cleared within a test, so an unchanged
 * size later on means that no handler ran. Tests build their widgets, run scene.Step(), then give
 * input and let scene.Play() run before they look.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InputTestScene.h"
#include "platform/render/UiText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiDropdown.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiScroll.h"

using namespace rb;
using rb::test::InputScene;

namespace {

// A scene-side handler the buttons call through the registry, as scene files bind them.
struct Counter : Component {
    RB_COMPONENT(Counter)
    std::vector<int> added;
    std::vector<std::string> texts;
    void Add(int n) { added.push_back(n); }
    void Take(std::string s) { texts.push_back(std::move(s)); }
    // A submit handler that is handed its field, reads it and puts a prompt in.
    void Check(UiInputField* field) {
        // The text is read before SetText replaces it, so the list gets what was typed and not the
        // prompt. A null field is recorded as "(none)", which a comparison then shows.
        texts.push_back(field ? field->Text() : "(none)");
        if (field) field->SetText("Try again");
    }
};

class UiWidgetsTest : public ::testing::Test {
protected:
    // Registration comes before the first Call, which finds methods by name. A method registered
    // here as "Add" is looked up as "Counter.Add", with the component's name in front.
    void SetUp() override {
        registry.Register<Counter>()
            .Method("Add", &Counter::Add)
            .Method("Take", &Counter::Take)
            .Method("Check", &Counter::Check);
        counter = scene.world.CreateObject("Handlers")->AddComponent<Counter>();
    }
    // With no argument given, the handler gets the value the event brings: a field bound to
    // "Counter.Take" passes its text, a dropdown bound to "Counter.Add" the chosen index. A fixed
    // argument, such as a button's 4, is passed as it stands.
    MethodCall Call(const char* method, MethodArg arg = {}) {
        MethodCall call;
        call.target = counter;
        call.method = registry.FindMethod(method);
        call.arg = std::move(arg);
        return call;
    }
    // Buttons are 160 by 80, so tests that place them 200 apart get no overlap and a tap reaches
    // just one.
    UiButton* AddButton(const std::string& name, glm::vec2 at, MethodCall call) {
        auto* b = scene.AddUi(name, at, {160, 80})->AddComponent<UiButton>();
        b->onClick.push_back(std::move(call));
        return b;
    }
    void Tap(const GameObject& o) {
        scene.hands.Tap(InputScene::ScreenOfUi(o));
        scene.Play();
    }

    InputScene scene;
    ComponentRegistry registry;
    Counter* counter = nullptr;
};

} // namespace

TEST_F(UiWidgetsTest, AButtonRunsItsHandlersOnlyWhileInteractable) {
    UiButton* button = AddButton("Next", {0, 0}, Call("Counter.Add", 4));
    std::vector<std::string> order;
    // Code listeners stand beside the bound calls in onClick; one click has to run both kinds.
    button->AddListener("Test.Code", [&] { order.push_back("code"); });
    UiImage* image = button->Owner().GetComponent<UiImage>();
    image->color = {1, 0.8f, 0.6f, 1};
    scene.Step();

    Tap(button->Owner());
    EXPECT_EQ(counter->added, (std::vector<int>{4}));
    EXPECT_EQ(order, (std::vector<std::string>{"code"}));

    button->interactable = false;  // written directly, as game code does
    // Writing the field does not touch the image; the tint follows in this step. SetInteractable,
    // used further down, changes the colour at once.
    scene.Step();
    // Half of each channel, alpha included: (1, 0.8, 0.6, 1) becomes (0.5, 0.4, 0.3, 0.5).
    EXPECT_EQ(image->color, glm::vec4(0.5f, 0.4f, 0.3f, 0.5f));
    Tap(button->Owner());
    EXPECT_EQ(counter->added.size(), 1u);
    EXPECT_EQ(order.size(), 1u);

    button->SetInteractable(true);
    EXPECT_EQ(image->color, glm::vec4(1, 0.8f, 0.6f, 1));

    // A press that leaves the button before the release is no click.
    scene.hands.Drag(InputScene::ScreenOfUi(button->Owner()), {700, 1200}, 0.1);
    scene.Play();
    EXPECT_EQ(counter->added.size(), 1u);
    EXPECT_EQ(image->color, glm::vec4(1, 0.8f, 0.6f, 1));
}

TEST_F(UiWidgetsTest, FindBoundByOperationAndArgument) {
    UiButton* three = AddButton("Level3", {-200, 0}, Call("Counter.Add", 3));
    UiButton* four = AddButton("Level4", {0, 0}, Call("Counter.Add", 4));
    UiButton* hidden = AddButton("Level5", {200, 0}, Call("Counter.Add", 5));
    hidden->Owner().SetActive(false);
    UiButton* locked = AddButton("Level6", {0, 200}, Call("Counter.Add", 6));
    // Still active and drawn, unlike the hidden button, so this one tests the interactable flag
    // alone.
    locked->SetInteractable(false);
    UiButton* code = scene.AddUi("Home", {0, -200}, {100, 100})->AddComponent<UiButton>();
    // FindBound matches this name as an operation too, although the registry has no such method.
    code->AddListener("GameplayHandler.Home", [] {});

    struct Case {
        const char* operation;
        std::optional<std::string> arg;
        UiButton* expected;
    };
    // The buttons share "Counter.Add", so the argument tells them apart. "7" is bound to no button
    // and "Counter.Take" is registered but used by none, so both give null.
    const std::vector<Case> cases = {
        {"Counter.Add", std::nullopt, three},   // any argument: the first shown one
        {"Counter.Add", "4", four},
        {"Counter.Add", "4.0", four},           // numbers compare as numbers
        {"Counter.Add", "5", nullptr},          // hidden
        {"Counter.Add", "6", nullptr},          // not interactable
        {"Counter.Add", "7", nullptr},
        {"Counter.Take", std::nullopt, nullptr},
        {"GameplayHandler.Home", std::nullopt, code},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiButton::FindBound(scene.world, c.operation, c.arg), c.expected)
            << c.operation << " " << c.arg.value_or("(none)");
}

TEST_F(UiWidgetsTest, ADigitsFieldTakesDigitsOnlyUpToItsLimit) {
    GameObject* o = scene.AddUi("Answer", {0, 0}, {300, 80});
    auto* field = o->AddComponent<UiInputField>();
    auto* label = scene.world.CreateObject("Text", o)->AddComponent<UiText>();
    field->textComponent = label;
    field->contentType = InputContentType::Digits;
    field->characterLimit = 3;
    // Bound without an argument, so each change hands Take the field's new text.
    field->onValueChanged.push_back(Call("Counter.Take"));
    std::vector<std::string> ended;
    field->AddEndEditListener("Test.End", [&](const std::string& t) { ended.push_back(t); });
    scene.Step();

    scene.hands.Type("1");  // not focused yet: ignored
    Tap(*o);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    // The letters and the minus are dropped. Only the two digits change the text, so there are two
    // change events, "4" and then "42", and none for a dropped character.
    scene.hands.Type("4a-2b");
    scene.Play();
    EXPECT_EQ(field->Text(), "42");
    EXPECT_EQ(label->text, "42");
    EXPECT_EQ(counter->texts, (std::vector<std::string>{"4", "42"}));

    scene.hands.Type("789");
    scene.hands.KeyPress(Key::Backspace);
    scene.Play();
    EXPECT_EQ(field->Text(), "42");  // 427, then the limit; backspace took the 7
    // Return ends the edit: focus and text input go, and the end listener hears the final text
    // once.
    scene.hands.KeyPress(Key::Return);
    scene.Play();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::TextInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));

    // A limit of 0 means no limit. The leading minus stays and the second goes; likewise the
    // decimal filter keeps the first point of "3.1.4" and drops the next.
    EXPECT_EQ(UiInputField::Filter(InputContentType::IntegerNumber, 0, "-1-2x"), "-12");
    EXPECT_EQ(UiInputField::Filter(InputContentType::DecimalNumber, 0, "3.1.4"), "3.14");
    // The limit counts characters, not bytes: in UTF-8 each of these letters takes two bytes, so a
    // limit of two bytes would leave just one letter.
    EXPECT_EQ(UiInputField::Filter(InputContentType::Standard, 2, "éñü"), "éñ");
}

TEST_F(UiWidgetsTest, KeysTypeIntoAFocusedFieldThatSubmitsItselfOnReturn) {
    GameObject* o = scene.AddUi("Answer", {0, 0}, {300, 80});
    auto* field = o->AddComponent<UiInputField>();
    field->text = "Try again";
    field->selectAllOnFocus = true;
    // The bound argument is a reference to a plain Component, yet Check takes a UiInputField
    // pointer, so the call has to convert it to the field's own type.
    field->onSubmit.push_back(Call("Counter.Check", Ref<Component>(field)));
    scene.Step();

    scene.hands.KeyPress(Key::Digit1);  // not focused: a key types nothing
    scene.Play();
    EXPECT_EQ(field->Text(), "Try again");
    Tap(*o);
    scene.hands.KeyPress(Key::Digit4);  // the selected prompt goes at the first key
    scene.hands.KeyPress(Key::Digit2);
    scene.Play();
    EXPECT_EQ(field->Text(), "42");
    scene.hands.KeyPress(Key::Return);
    scene.Play();
    EXPECT_EQ(counter->texts, (std::vector<std::string>{"42"}));  // handed the field itself
    // The prompt that Check put in during the submit must survive the end of the edit.
    EXPECT_EQ(field->Text(), "Try again");
    EXPECT_FALSE(field->IsFocused());

    Tap(*o);
    scene.hands.KeyPress(Key::Backspace);  // a backspace clears the selected text
    // The field is empty by now, so this one removes nothing: "Try again", then "", "" again, and
    // "7" after the typing.
    scene.hands.KeyPress(Key::Backspace);
    scene.hands.Type("7");
    scene.Play();
    EXPECT_EQ(field->Text(), "7");
    EXPECT_EQ(counter->texts.size(), 1u);  // no Return, no submit
}

TEST_F(UiWidgetsTest, AShortcutKeyClicksItsButtonOnlyWhereATapWouldReachIt) {
    UiButton* four = AddButton("Four", {0, 0}, Call("Counter.Add", 4));
    four->shortcut = "4";
    UiButton* enter = AddButton("Enter", {0, 200}, Call("Counter.Add", 10));
    enter->shortcut = "return";
    GameObject* field = scene.AddUi("Field", {0, -200}, {300, 80});
    field->AddComponent<UiInputField>();
    scene.Step();

    scene.hands.KeyPress(Key::Digit4);
    scene.hands.KeyPress(Key::Return);
    // No button has this shortcut, so the key must add nothing to the list.
    scene.hands.KeyPress(Key::Digit5);
    scene.Play();
    EXPECT_EQ(counter->added, (std::vector<int>{4, 10}));

    Tap(*field);  // a focused field takes the keys as text
    scene.hands.KeyPress(Key::Digit4);
    scene.Play();
    EXPECT_EQ(counter->added.size(), 2u);
    // The same key is the shortcut of the Enter button, so the field has to use it up.
    scene.hands.KeyPress(Key::Return);  // ends the edit, clicks nothing
    scene.Play();
    EXPECT_EQ(counter->added.size(), 2u);

    // At 200 high it reaches 100 above and below the centre, which hides Four but not Enter at
    // 200. Enter is therefore switched off below, giving each button its own reason to refuse its
    // key.
    scene.AddUi("Cover", {0, 0}, {400, 200});  // drawn over the button, takes its taps
    enter->interactable = false;
    scene.Step();
    scene.hands.KeyPress(Key::Digit4);
    scene.hands.KeyPress(Key::Return);
    scene.Play();
    EXPECT_EQ(counter->added.size(), 2u);
}

TEST_F(UiWidgetsTest, ADropdownOpensAListAndChoosesAnOption) {
    GameObject* o = scene.AddUi("Languages", {0, 300}, {300, 60});
    auto* dropdown = o->AddComponent<UiDropdown>();
    auto* caption = scene.world.CreateObject("Caption", o)->AddComponent<UiText>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"English", "Arabic", "French"});
    dropdown->onValueChanged.push_back(Call("Counter.Add"));
    scene.Step();
    EXPECT_EQ(caption->text, "English");

    Tap(*o);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows are named by index from zero: 0 is English, 1 Arabic, 2 French.
    GameObject* french = dropdown->List()->Find("Item 2");
    ASSERT_NE(french, nullptr);
    ScreenRect self = Canvas::ScreenRectOf(*o), item = Canvas::ScreenRectOf(*french);
    // Screen y grows upwards and y + h is a top edge. Rows are as high as the dropdown and start
    // at its lower edge, so row 2 begins two heights below it.
    EXPECT_NEAR(item.y + item.h, self.y - 2 * self.h, 0.01f);  // third row under the dropdown
    // Each choice is an ordinary button bound with its index, so FindBound can find a list row as
    // well.
    EXPECT_EQ(UiButton::FindBound(scene.world, "UiDropdown.SelectOption", "2"), french->GetComponent<UiButton>());

    Tap(*french);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(caption->text, "French");
    // Exactly one entry: filling the options and showing the first caption raised no change event.
    EXPECT_EQ(counter->added, (std::vector<int>{2}));

    // A tap beside the open list closes it and changes nothing.
    Tap(*o);
    ASSERT_TRUE(dropdown->IsExpanded());
    scene.hands.Tap({20, 20});
    scene.Play();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(counter->added.size(), 1u);
}

TEST_F(UiWidgetsTest, ScrollContentFollowsDragAndWheelWithinItsBounds) {
    GameObject* view = scene.AddUi("Viewport", {0, 0}, {400, 400});
    GameObject* content = scene.AddUi("Content", {0, 0}, {400, 1000}, view);
    RectTransform& rect = *content->Rect();
    // The content is 1000 high in a viewport of 400, which leaves 600 to scroll. With this anchor,
    // y runs from 0 at the top to 600 at the end, and the normalized position is 1 - y / 600.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 1};  // hangs from the viewport's top
    auto* scroll = view->AddComponent<UiScroll>();
    scroll->content = content;
    // A button inside the content still takes a plain tap.
    UiButton* item = AddButton("Item", {0, 300}, Call("Counter.Add", 1));  // at the viewport centre
    // Passing false keeps the local position, now measured from the content's centre: 500 - 300
    // puts the item 200 below the top, the middle of the viewport, where the drags begin.
    item->Owner().SetParent(content, false);
    scene.Step();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);  // at the top

    glm::vec2 centre = InputScene::ScreenOfUi(*view);
    scene.hands.Drag(centre, centre + glm::vec2(0, 300), 0.2);  // up: shows more of the list
    scene.Play();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 300);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_TRUE(counter->added.empty());  // the drag over the item cancelled its click

    scene.hands.Drag(centre, centre + glm::vec2(0, 600), 0.2);  // past the end: clamped
    // 300 + 600 would be 900; the position stops at 600.
    scene.Play();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

    scene.hands.Wheel(2);  // back towards the top
    scene.Play();
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 600 - 2 * UiScroll::kWheelStep);

    // Moves the content at once, without a step, and brings the item back into view for the tap.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(rect.anchoredPosition.y, 0, 1e-3f);
    Tap(item->Owner());
    EXPECT_EQ(counter->added, (std::vector<int>{1}));
}
