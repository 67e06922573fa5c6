/*
 * Runs the interface and renderer actions and checks what they write to texts, canvas groups,
 * images, lights, renderers and cameras. A test sets an action's properties and passes it to Run,
 * often followed by a Recording action whose name lands in the journal once the sequence gets that
 * far. The journal thus tells whether an action finished at once, is still waiting or ended early.
 * Results without a duration are read right after Run, while fades are advanced by Step or Advance
 * and read partway and after their end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "loomwork/core/actions/ActionInterface.h"
#include "loomwork/core/actions/ActionRenderers.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/services/TimeManager.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;

class InterfaceActionsTest : public BuiltinActionsFixture
{
protected:
    void AddSystems(Engine::World& world) override { world.AddSystem<Engine::UISystem>(); }
};

TEST_F(InterfaceActionsTest, ChangeTextFillsThePatternAndShowsABadOneAsItIs)
{
    // The local variable holds an object, and the pattern is filled with that object's name, Ann.
    // Run gets hero as the invoker so that InvokerLocal can find the variable.
    Engine::GameObject* hero = WithLocalObject("Hero", "friend", Create("Ann"));
    auto* label = Create("Label")->AddComponent<Engine::Text>();
    struct Case
    {
        const char* content;
        const char* shown;
        bool warned;
    };
    // Doubled braces stand for literal ones. The last three patterns cannot be filled: one asks
    // for an index beyond the single value, one is never closed, and one has a lone closing brace.
    for (const Case& c :
         {Case{"{0} waves", "Ann waves", false}, Case{"{0} and {0}", "Ann and Ann", false},
          Case{"{{0}} is {0}", "{0} is Ann", false}, Case{"no pattern", "no pattern", false},
          Case{"{1} waves", "{1} waves", true}, Case{"{0", "{0", true}, Case{"a } b", "a } b", true}})
    {
        SCOPED_TRACE(c.content);
        // The log keeps growing from case to case, so the check compares with the count taken
        // here: one more warning for a bad pattern, none for a good one.
        const std::size_t warningsBefore = CapturedLog().Count(Engine::LogLevel::Warning);
        auto* change = Make<ActionChangeText>();
        change->text = label;
        change->content = c.content;
        change->variable = InvokerLocal("friend");
        Run({change}, hero);
        EXPECT_EQ(label->GetText(), c.shown);
        EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Warning), warningsBefore + (c.warned ? 1 : 0));
    }

    auto* size = Make<ActionChangeFontSize>();
    size->text = label;
    size->size = Variables::NumberProperty(21.7f);
    Run({size});
    // The fraction is cut off, not rounded: 21.7 gives 21, where rounding would give 22.
    EXPECT_EQ(label->GetFontSize(), 21);
}

TEST_F(InterfaceActionsTest, CanvasGroupWithoutDurationSetsAllThreeInTheSameFrame)
{
    auto* group = Create("Panel")->AddComponent<Engine::CanvasGroup>();
    auto* set = Make<ActionCanvasGroup>();
    set->canvasGroup = group;
    set->duration = Variables::NumberProperty(0.0f);
    set->alpha = Variables::NumberProperty(0.2f);
    set->interactible = Variables::BoolProperty(false);
    set->blockRaycasts = Variables::BoolProperty(false);
    // No frame is run before the checks, so a zero duration must set the values and let the next
    // action run within this call.
    Run({set, Recording("after")});
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.2f);
    EXPECT_FALSE(group->IsInteractable());
    EXPECT_FALSE(group->GetBlocksRaycasts());
    EXPECT_TRUE(finished);
    EXPECT_THAT(journal, ElementsAre("after"));
}

// The fade runs on real time, so a paused game still fades its menus; switches go at once.
TEST_F(InterfaceActionsTest, CanvasGroupFadesOnRealTimeEvenWhilePaused)
{
    // With a time scale of 0, a fade that counted game time would never move and the later checks
    // would fail.
    TimeManager::Instance()->SetTimeScale(0.0f);
    auto* group = Create("Menu")->AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    auto* fade = Make<ActionCanvasGroup>();
    fade->canvasGroup = group;
    fade->duration = Variables::NumberProperty(1.0f);
    Run({fade, Recording("after")});
    // The switch is already on before time has moved, although the alpha still has its whole fade
    // ahead.
    EXPECT_TRUE(group->IsInteractable());
    Advance(0.5);
    EXPECT_NEAR(group->GetAlpha(), 0.5f, 0.05f);
    EXPECT_THAT(journal, ElementsAre());
    // Brings the total to 1.1 s, past the 1 s duration, so the alpha must be exactly at its end
    // value and the next action must have run.
    Advance(0.6);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_THAT(journal, ElementsAre("after"));
}

TEST_F(InterfaceActionsTest, GraphicColorFadesOrSetsAndStopsWhenTheGraphicGoes)
{
    auto* image = Create("Badge")->AddComponent<Engine::Image>();
    image->color = Engine::Color(0, 0, 0, 1);
    auto* tint = Make<ActionGraphicColor>();
    tint->graphic = image;
    tint->color = Variables::ColorProperty(Engine::Color(1, 0, 0, 1));
    Run({tint, Recording("after")});
    // The duration is left at its default. Half the red after 30 frames means a fade of about 60,
    // and the next 40 frames carry it past the end.
    Step(30);
    EXPECT_NEAR(image->color.r, 0.5f, 0.05f);
    Step(40);
    EXPECT_EQ(image->color, Engine::Color(1, 0, 0, 1));
    EXPECT_THAT(journal, ElementsAre("after"));

    // A negative duration behaves like none: the new colour is there right after Run.
    tint->duration = Variables::NumberProperty(-1.0f);
    tint->color = Variables::ColorProperty(Engine::Color(0, 0, 1, 1));
    Run({tint});
    EXPECT_EQ(image->color, Engine::Color(0, 0, 1, 1));

    tint->duration = Variables::NumberProperty(1.0f);
    Run({tint, Recording("gone")});
    Step(10);
    // The fade is 10 frames into its one second when its graphic is destroyed. Three more frames
    // are far too few to finish it, so the journal entry shows that the action gave up waiting and
    // let the sequence go on. The image pointer is dead from here on.
    GetWorld().Destroy(&image->GetGameObject());
    Step(3);
    EXPECT_THAT(journal, ElementsAre("after", "gone"));
}

TEST_F(InterfaceActionsTest, ImageSpriteAndFocusReachTheirElements)
{
    auto* image = Create("Icon")->AddComponent<Engine::Image>();
    Engine::Sprite sprite("Coin");
    auto* show = Make<ActionImageSprite>();
    show->image = image;
    show->sprite = Variables::SpriteProperty(Engine::Ref<Engine::Sprite>(&sprite));
    Run({show});
    EXPECT_EQ(image->sprite.Get(), &sprite);

    Create("Events")->AddComponent<Engine::EventSystem>();
    // Gives the new event system a frame to start before the focus action needs the current one.
    Step();
    auto* focus = Make<ActionFocusOnElement>();
    focus->uiTarget.gameObject = &image->GetGameObject();
    Run({focus});
    ASSERT_NE(Engine::EventSystem::Current(), nullptr);
    EXPECT_EQ(Engine::EventSystem::Current()->GetCurrentSelectedGameObject(), &image->GetGameObject());
    // The sprite is a local that ends with the test body, before the fixture's TearDown, so the
    // image must let go of it first.
    image->SetSprite(nullptr);
}

TEST_F(InterfaceActionsTest, LightColourAndMaterialChangeOnlyWhatTheyAreAskedTo)
{
    Engine::GameObject* lamp = Create("Lamp");
    auto* light = lamp->AddComponent<Engine::Light>();
    auto* change = Make<ActionLight>();
    change->lightTarget.gameObject = lamp;
    change->changeIntensity = true;
    change->intensity = Variables::NumberProperty(3.0f);
    // Set without its changeRange flag, so the value must be ignored and the light must keep its
    // range of 10.
    change->range = Variables::NumberProperty(99.0f);
    Run({change});
    EXPECT_FLOAT_EQ(light->intensity, 3.0f);
    EXPECT_FLOAT_EQ(light->range, 10.0f) << "range was not to change";
    change->changeRange = change->changeColor = true;
    change->color = Variables::ColorProperty(Engine::Color(1, 0.5f, 0, 1));
    Run({change});
    EXPECT_FLOAT_EQ(light->range, 99.0f);
    EXPECT_EQ(light->color, Engine::Color(1, 0.5f, 0, 1));

    auto* renderer = lamp->AddComponent<Engine::MeshRenderer>();
    auto* paint = Make<ActionChangeColor>();
    paint->target.gameObject = lamp;
    paint->color = Variables::ColorProperty(Engine::Color(0, 1, 0, 1));
    Engine::Material glass;
    auto* swap = Make<ActionChangeMaterial>();
    swap->targetRenderer.gameObject = lamp;
    swap->material.asset = Engine::Ref<Engine::Material>(&glass);
    // Slot 1 does not exist on this renderer, so the swap has to leave the material empty and not
    // fall back to slot 0.
    swap->materialIndex = Variables::NumberProperty(1.0f);
    Run({paint, swap});
    // The colour is stored on the renderer itself, which has no material at this point.
    EXPECT_EQ(renderer->color, Engine::Color(0, 1, 0, 1));
    EXPECT_EQ(renderer->material.Get(), nullptr) << "a mesh renderer has no second slot";
    swap->materialIndex = Variables::NumberProperty(0.0f);
    Run({swap});
    EXPECT_EQ(renderer->material.Get(), &glass);
    // Drops the reference to the local material before it goes out of scope, while the renderer
    // lives on in the world.
    renderer->material = {};
}

TEST_F(InterfaceActionsTest, CameraFieldOfViewAtOnceOrEasedToTheValue)
{
    Engine::GameObject* eye = Create("Main Camera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    // The action is never given a camera, so the hook on this object is what leads it to the right
    // one.
    eye->AddComponent<Hooks::HookCamera>();
    auto* zoom = Make<ActionCameraFOV>();
    zoom->fieldOfView = Variables::NumberProperty(30.0f);
    Run({zoom, Recording("at once")});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);

    zoom->duration = Variables::NumberProperty(1.0f);
    zoom->fieldOfView = Variables::NumberProperty(90.0f);
    Run({zoom, Recording("eased")});
    Step(30);
    // From 30 to 90 the midpoint is 60, and a symmetric in-out curve passes through it at half
    // time. The tolerance of 3 allows for the frame or so by which the reading may be off.
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 3.0f) << "halfway along an in-out curve";
    Step(40);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f);
    EXPECT_THAT(journal, ElementsAre("at once", "eased"));
}

} // namespace
} // namespace Loomwork::Core::Testing
