/*
 * Checks that UI objects described in JSON content load with the right rectangles, component
 * values and event bindings, and that bad descriptions are refused with a precise message. The
 * tests write scene and template files into a temporary content folder, load the Demo scene next
 * to the fixture's own objects, run a frame with Step and then look objects up by their path of
 * names. The UI and render types have to be registered before a scene loads, because content names
 * its components by type. A scene with an error is not loaded at all: LoadDemo returns null and
 * the error is logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/ContentCheck.h"
#include "engine/content/ObjectCopier.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/content/ContentFolder.h"
#include "tests/engine/ui/UIFixture.h"

namespace Engine::Testing
{
namespace
{

// The UI world of UIFixture with a temporary content folder: scenes load additively next to the
// fixture's event system.
class UIContent : public UIFixture, protected ContentFolder
{
protected:
    // The fixture's set-up runs first because the content folder is attached to the world it
    // provides.
    void SetUp() override
    {
        UIFixture::SetUp();
        RegisterUITypes();
        RegisterRenderTypes();
        UseContentFolder(GetWorld());
    }
    // Reverse order of SetUp: the fixture is torn down before the content folder it used is
    // released.
    void TearDown() override
    {
        UIFixture::TearDown();
        ReleaseContentFolder();
    }

    // Additive loading keeps the fixture's event system alive, which the click test relies on.
    Scene* LoadDemo() { return GetWorld().GetSceneManager().LoadScene("Demo", LoadSceneMode::Additive); }
    // The object of the loaded scene at a path of names ("Canvas/Panel/Sound").
    GameObject* Find(Scene& scene, std::string_view path)
    {
        // Without a slash, find returns npos and substr takes the whole path, so a bare root name
        // works too.
        const std::string_view rootName = path.substr(0, path.find('/'));
        for (GameObject* object : scene.GetRootGameObjects())
        {
            if (object->GetName() != rootName)
                continue;
            if (rootName.size() == path.size())
                return object;
            // The + 1 skips the slash: for "Canvas/Panel/Sound" the root name has 6 characters and
            // the search below it is for "Panel/Sound".
            Transform* found = object->GetTransform().Find(path.substr(rootName.size() + 1));
            // The first root with a matching name decides. If the rest of the path is not below
            // it, the result is null and later roots of the same name are not tried.
            return found != nullptr ? &found->GetGameObject() : nullptr;
        }
        return nullptr;
    }
    // Inside this class and its tests the name Rect means this function and hides the rectangle
    // type. The cast is unchecked, so tests confirm IsRectTransform first where the kind of
    // transform is in question.
    static RectTransform& Rect(GameObject& object)
    {
        return static_cast<RectTransform&>(object.GetTransform());
    }
    static Vector2 LowerLeft(GameObject& object)
    {
        const Vector3 corner = Rect(object).GetWorldCorners()[0];
        return {corner.x, corner.y};
    }
};

TEST_F(UIContent, RectTransformsAndControlsComeFromContentAndHooksCallDesignerBindings)
{
    // The toggle's bindings refer to "icon" and "label", which come later in the file, so
    // references must resolve whatever the order of the objects. The slider's value and the font
    // size are out of range on purpose.
    WriteDemo(R"([
      {"id": "canvas", "name": "Canvas", "rectTransform": {},
       "components": [{"type": "Engine.Canvas", "sortingOrder": 5}, {"type": "Engine.GraphicRaycaster"}],
       "children": [
        {"id": "panel", "name": "Panel",
         "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
         "components": [{"type": "Engine.Image", "color": {"r": 0, "g": 0, "b": 0, "a": 0.5}, "raycastTarget": false}],
         "children": [
          {"id": "sound", "name": "Sound",
           "rectTransform": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                             "anchoredPosition": [10, 20], "sizeDelta": [100, 40]},
           "components": [
             {"type": "Engine.Image"},
             {"type": "Engine.Toggle", "isOn": true, "colors": {"pressedColor": [1, 0, 0, 1], "fadeDuration": 0},
              "onValueChanged": [{"target": {"ref": "icon"}, "method": "SetActive"},
                                 {"target": {"ref": "label"}, "method": "SetText", "arg": "Sound off"}]}]},
          {"id": "icon", "name": "Icon", "rectTransform": {"sizeDelta": [16, 16]}},
          {"id": "volume", "name": "Volume", "rectTransform": {},
           "components": [{"type": "Engine.Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 42}]},
          {"id": "label", "name": "Label", "rectTransform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 30]},
           "components": [{"type": "Engine.Text", "text": "Sound on", "fontSize": 5000, "alignment": 4}]}]}]}
    ])");
    Scene* scene = LoadDemo();
    // A failed load shows the first captured log line, which tells why the content was refused.
    ASSERT_NE(scene, nullptr) << (CapturedLog().Entries().empty() ? ""
                                                                  : CapturedLog().Entries().front().line);
    Step();

    GameObject* sound = Find(*scene, "Canvas/Panel/Sound");
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->GetTransform().IsRectTransform());
    // The panel stretches over the 800 x 600 screen less 20 pixels a side; the toggle sits at its
    // lower left corner plus (10, 20).
    EXPECT_EQ(Rect(*Find(*scene, "Canvas/Panel")).GetSize(), Vector2(760, 560));
    EXPECT_EQ(LowerLeft(*sound), Vector2(30, 40));
    EXPECT_EQ(Rect(*sound).GetSize(), Vector2(100, 40));
    // The label's anchors span the panel's width, so a size delta of 0 gives 760. Vertically they
    // coincide, so the delta of 30 is the height itself.
    EXPECT_EQ(Rect(*Find(*scene, "Canvas/Panel/Label")).GetSize(), Vector2(760, 30));

    auto* toggle = sound->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->colors.pressedColor, Color(1, 0, 0, 1));
    EXPECT_EQ(toggle->colors.normalColor, Color::White()) << "members left out keep their defaults";
    auto* label = Find(*scene, "Canvas/Panel/Label")->GetComponent<Text>();
    EXPECT_EQ(label->GetFontSize(), 1000) << "the setter's limit holds for content too";
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    // The content asks for 42, which is limited to the slider's maxValue of 10.
    EXPECT_EQ(Find(*scene, "Canvas/Panel/Volume")->GetComponent<Slider>()->GetValue(), 10.0f);

    // The toggle covers x 30 to 130 and y 40 to 80, so this point lies inside it. The click turns
    // it from on to off and runs both bindings.
    ClickMouse({50, 60});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(Find(*scene, "Canvas/Panel/Icon")->IsActiveSelf())
        << "a call without an argument gets the new value";
    // A binding with an argument of its own passes that argument instead of the toggle's new
    // value.
    EXPECT_EQ(label->GetText(), "Sound off");
}

TEST_F(UIContent, TemplatesAndTheirCopiesKeepRectTransformsAndTheirOverrides)
{
    Write("UI/Badge.object.json", R"({
      "id": "badge", "name": "Badge",
      "rectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                        "anchoredPosition": [-10, -10], "sizeDelta": [64, 64]},
      "components": [{"type": "Engine.Image"}],
      "children": [{"id": "count", "name": "Count", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    "components": [{"type": "Engine.Text", "text": "0"}]}]
    })");
    // The first instance takes everything from the template. The second replaces only its name,
    // its anchored position and the child's size delta; its anchors, pivot and size still come
    // from the template.
    WriteDemo(R"([
      {"name": "Canvas", "rectTransform": {}, "components": [{"type": "Engine.Canvas"}],
       "children": [
        {"id": "first", "template": "UI/Badge"},
        {"id": "second", "template": "UI/Badge", "name": "Second", "rectTransform": {"anchoredPosition": [-100, -10]},
         "overrides": [{"target": "count", "component": "Engine.RectTransform", "fields": {"sizeDelta": [-8, -8]}}]}]}
    ])");
    Scene* scene = LoadDemo();
    ASSERT_NE(scene, nullptr) << (CapturedLog().Entries().empty() ? ""
                                                                  : CapturedLog().Entries().front().line);
    Step();

    // With no name given in the scene, the instance goes by the template's own name.
    GameObject* first = Find(*scene, "Canvas/Badge");
    GameObject* second = Find(*scene, "Canvas/Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->GetTransform().IsRectTransform());
    EXPECT_EQ(LowerLeft(*first), Vector2(726, 526)) << "64 x 64 in the top right corner, 10 pixels in";
    // Only the x offset differs from the first badge: 800 - 100 - 64 = 636, and y stays at 600 -
    // 10 - 64 = 526.
    EXPECT_EQ(LowerLeft(*second), Vector2(636, 526));
    GameObject* secondCount = &second->GetTransform().GetChild(0)->GetGameObject();
    ASSERT_TRUE(secondCount->GetTransform().IsRectTransform());
    // The child stretches over the 64 x 64 badge, so the overridden delta of -8 leaves 56. The
    // first badge's child keeps the full 64.
    EXPECT_EQ(Rect(*secondCount).GetSize(), Vector2(56, 56));
    EXPECT_EQ(Rect(first->GetTransform().GetChild(0)->GetGameObject()).GetSize(), Vector2(64, 64));
    GameObject* shared = Resources::LoadTemplate("UI/Badge");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Rect(*shared).GetAnchoredPosition(), Vector2(-10, -10)) << "the template itself is untouched";
    // No canvas ever lays the template out: its rectangles follow from the settings as read.
    EXPECT_EQ(Rect(*shared).GetSize(), Vector2(64, 64));
    EXPECT_EQ(Rect(shared->GetTransform().GetChild(0)->GetGameObject()).GetSize(), Vector2(64, 64));

    // A copy made in play keeps the kind of transform and every setting.
    GameObject* copy =
        ObjectCopier::Instantiate(*second, &second->GetTransform().GetParent()->GetTransform());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->GetTransform().IsRectTransform());
    // The copy has the same parent and settings as the second badge, so it lands on the same spot,
    // with no frame run in between.
    EXPECT_EQ(LowerLeft(*copy), Vector2(636, 526));
    // The override made in the scene belongs to the instance and is carried into its copy.
    EXPECT_EQ(Rect(copy->GetTransform().GetChild(0)->GetGameObject()).GetSize(), Vector2(56, 56));
}

TEST_F(UIContent, BadRectTransformsAreReportedWithFileAndPath)
{
    // This template has no rectTransform, so its root has an ordinary transform. The last case
    // needs that mismatch.
    Write("UI/Plain.object.json", R"({"name": "Plain"})");
    struct Case
    {
        const char* objects;
        std::string message;
    };
    const std::string file = "content/scenes/Demo.scene.json: ";
    // A message is the file, then the path to the faulty value counted from 0, then the reason.
    // "/objects/0/children/0/rectTransform/anchorMin" is the anchorMin of the first child of the
    // first object. A near miss such as sizeDelt also gets a suggestion, while position does not.
    const std::vector<Case> cases = {
        {R"([{"rectTransform": {"sizeDelt": [1, 2]}}])",
         file + "/objects/0/rectTransform/sizeDelt: unknown field (did you mean sizeDelta?)"},
        {R"([{"children": [{"rectTransform": {"anchorMin": "left"}}]}])",
         file + "/objects/0/children/0/rectTransform/anchorMin: expected an array of 2 numbers or an object "
                "with x, y"},
        {R"([{"rectTransform": {"position": [1, 2, 3]}}])",
         file + "/objects/0/rectTransform/position: unknown field"},
        {R"([{"rectTransform": {"scale": [1, 1]}}])",
         file + "/objects/0/rectTransform/scale: expected an array of 3 numbers or an object with x, y, z"},
        {R"([{"rectTransform": [0, 0]}])",
         file + "/objects/0/rectTransform: expected an object of rectTransform settings"},
        {R"([{"rectTransform": {}, "transform": {}}])",
         file + "/objects/0/transform: this object's transform is given by rectTransform"},
        {R"([{"components": [{"type": "Engine.RectTransform"}]}])",
         file + "/objects/0/components/0/type: the transform is given by the object's transform or "
                "rectTransform field"},
        {R"([{"template": "UI/Plain", "rectTransform": {}}])",
         file + "/objects/0/rectTransform: the template's root has another kind of transform"},
    };
    for (const Case& c : cases)
    {
        WriteDemo(c.objects);
        // ElementsAre also fixes the count: one mistake gives exactly one message, with no
        // follow-up errors.
        EXPECT_THAT(CheckMessages(), ::testing::ElementsAre(c.message)) << c.objects;
        // Emptied before loading, so that an error left from the check or from an earlier case
        // cannot satisfy the search below.
        CapturedLog().Clear();
        EXPECT_EQ(LoadDemo(), nullptr) << c.objects;
        // Loading has to log the same line the content check reports, so both ways of finding the
        // mistake read alike.
        EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, CheckLines().front())) << c.objects;
    }
}

} // namespace
} // namespace Engine::Testing
