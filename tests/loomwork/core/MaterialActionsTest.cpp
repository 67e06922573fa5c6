#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ImageLoader.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderTypes.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/ActionInstantiate.h"
#include "loomwork/core/actions/ActionMaterialTransitionValue.h"
#include "loomwork/core/actions/ActionRenderers.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

// Material actions checked in real frames drawn offscreen: two unlit white cubes of one material
// side by side, so a change meant for one renderer can be seen to leave the other alone.
class MaterialActionsTest : public Engine::Testing::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterCoreTypes();
        Engine::RegisterRenderTypes();
        Engine::Resources::SetContentRoot(Engine::ContentRoot(folder.Path(), "content"));
        camera = &MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero());
        left = &MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3(-1, 0, 0),
                          Engine::Vector3::One() * 0.8f, white.get());
        right = &MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3(1, 0, 0),
                           Engine::Vector3::One() * 0.8f, white.get());
    }
    void TearDown() override
    {
        RenderFixture::TearDown();
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
    }

    // Frames of 1/8 s, so that elapsed fractions are exact.
    Engine::WorldSettings Settings() const override
    {
        Engine::WorldSettings settings = RenderFixture::Settings();
        settings.frameDelta = 0.125f;
        return settings;
    }

    // Runs the action as the only one of a list; the flag turns true when the list has finished.
    std::shared_ptr<bool> Run(IAction* action) { return Run(std::vector<IAction*>{action}); }
    std::shared_ptr<bool> Run(const std::vector<IAction*>& actions)
    {
        auto* list = Create("List")->AddComponent<IActionsList>();
        for (IAction* action : actions)
            list->actions.emplace_back(action);
        auto finished = std::make_shared<bool>(false);
        list->Execute(
            IAction::Target(), [finished] { *finished = true; }, Parameters::None());
        return finished;
    }
    Pixel Centre(const Engine::ImageData& frame, const Engine::MeshRenderer& renderer) const
    {
        const Engine::Vector3 point = camera->WorldToScreenPoint(renderer.GetTransform().GetPosition());
        return At(frame, point.x, point.y);
    }
    void WriteSolidImage(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        std::filesystem::create_directories(folder.Path() / "Textures");
        Engine::ImageData image;
        image.width = 2;
        image.height = 2;
        for (int i = 0; i < 4; ++i)
            image.pixels.insert(image.pixels.end(), {r, g, b, 255});
        std::string error;
        ASSERT_TRUE(Engine::ImageLoader::WritePng((folder.Path() / "Textures" / (name + ".png")).string(),
                                                  image, error))
            << error;
    }

    // Copies `original` at `position` from an action list, after the actions before it, and gives
    // back the copy's renderer.
    Engine::MeshRenderer* CopyAfter(std::vector<IAction*> before, Engine::GameObject& original,
                                    Engine::Vector3 position)
    {
        auto* copy = Create("Copy")->AddComponent<ActionInstantiate>();
        copy->prefab.gameObject = &original;
        copy->initLocation.targetPosition = position;
        before.push_back(copy);
        const std::vector<Engine::MeshRenderer*> existing =
            GetWorld().FindObjectsOfType<Engine::MeshRenderer>();
        auto finished = Run(before);
        for (int frame = 0; frame < 4 && !*finished; ++frame)
            Step();
        EXPECT_TRUE(*finished);
        for (Engine::MeshRenderer* renderer : GetWorld().FindObjectsOfType<Engine::MeshRenderer>())
        {
            if (std::find(existing.begin(), existing.end(), renderer) == existing.end())
                return renderer;
        }
        ADD_FAILURE() << "no copy was made";
        return nullptr;
    }
    ActionChangeTexture* ChangeTexture(Engine::MeshRenderer& renderer, const std::string& path)
    {
        auto* change = Create("Change")->AddComponent<ActionChangeTexture>();
        change->target.gameObject = &renderer.GetGameObject();
        change->texture = Variables::Texture2DProperty(Variables::TextureReference{path});
        return change;
    }
    static std::string Describe(Pixel p)
    {
        return std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b);
    }

    Engine::Testing::TempDirectory folder;
    std::unique_ptr<Engine::Material> white = Unlit(Engine::Color::White());
    Engine::Camera* camera = nullptr;
    Engine::MeshRenderer* left = nullptr;
    Engine::MeshRenderer* right = nullptr;
};

// The texture goes on the target renderer only; the material asset and its other renderer keep
// the material's (no) texture. A missing target changes nothing and the list goes on.
TEST_F(MaterialActionsTest, ChangeTextureShowsOnTheTargetRendererOnly)
{
    WriteSolidImage("Green", 0, 255, 0);
    EXPECT_TRUE(*Run(ChangeTexture(*left, "Textures/Green")));
    const Engine::ImageData frame = Frame();
    const Pixel shown = Centre(frame, *left);
    EXPECT_TRUE(Near(shown, 0, 255, 0, 10)) << shown.r << " " << shown.g << " " << shown.b;
    EXPECT_TRUE(Near(Centre(frame, *right), 255, 255, 255, 10));
    EXPECT_TRUE(white->texture.empty());

    auto* nowhere = Create("Nowhere")->AddComponent<ActionChangeTexture>();
    nowhere->texture = Variables::Texture2DProperty(Variables::TextureReference{"Textures/Green"});
    EXPECT_TRUE(*Run(nowhere));
    EXPECT_EQ(right->mainTexture, nullptr);
    EXPECT_TRUE(Near(Centre(Frame(), *right), 255, 255, 255, 10));
}

// From the colour it had at the start, by the elapsed fraction each frame, exactly on it at the end;
// the other renderer of the material and the asset stay white.
TEST_F(MaterialActionsTest, TransitionMovesTheColourFrameByFrameAndLandsExactlyOnIt)
{
    auto* fade = Create("Fade")->AddComponent<ActionMaterialTransitionValue>();
    fade->targetObject.gameObject = &left->GetGameObject();
    fade->propertyName = "baseColor";
    fade->propertyValueType = ActionMaterialTransitionValue::PropertyValueType::Color;
    fade->color = Variables::ColorProperty(Engine::Color(1.0f, 0.0f, 0.2f, 1.0f));
    fade->duration = Variables::NumberProperty(1.0f);
    auto finished = Run(fade);
    EXPECT_FALSE(*finished);
    // Eight frames of 1/8 s: after k of them the colour is k/8 of the way from white.
    for (int k = 0; k < 8; ++k)
    {
        const float t = static_cast<float>(k) / 8.0f;
        const Engine::Color now = *left->GetMaterialColor("baseColor");
        EXPECT_NEAR(now.g, 1.0f - t, 1e-5f) << "frame " << k;
        EXPECT_NEAR(now.b, 1.0f - 0.8f * t, 1e-5f) << "frame " << k;
        EXPECT_FALSE(*finished) << "frame " << k;
        const Engine::ImageData frame = Frame();
        if (k + 1 == 4)
        {
            const Pixel half = Centre(frame, *left);
            EXPECT_TRUE(Near(half, 255, 128, 153, 12)) << half.r << " " << half.g << " " << half.b;
            EXPECT_TRUE(Near(Centre(frame, *right), 255, 255, 255, 10)) << "the other renderer";
        }
    }
    EXPECT_EQ(*left->GetMaterialColor("baseColor"), Engine::Color(1.0f, 0.0f, 0.2f, 1.0f));
    const Engine::ImageData frame = Frame();
    EXPECT_TRUE(*finished) << "the list goes on in the frame after the last step";
    const Pixel end = Centre(frame, *left);
    EXPECT_TRUE(Near(end, 255, 0, 51, 6)) << end.r << " " << end.g << " " << end.b;
    EXPECT_TRUE(Near(Centre(frame, *right), 255, 255, 255, 10));
    EXPECT_EQ(white->baseColor, Engine::Color::White()) << "the shared asset is unchanged";
    EXPECT_EQ(right->GetMaterialColor("baseColor"), Engine::Color::White());
}

// A declared float moves on the target's renderer and on the renderers below it whose material
// declares it; a child whose material lacks it is left alone, without a warning. Without
// `applyToChildObjects` only the target's own renderer changes.
TEST_F(MaterialActionsTest, TransitionReachesTheRenderersBelowTheTarget)
{
    auto valued = Unlit(Engine::Color::White());
    valued->properties.push_back({"_MyValue", Engine::MaterialProperty::Type::Float, 0.0f});
    Engine::GameObject* root = Create("Root");
    Engine::GameObject* child = Create("Child", &root->GetTransform());
    Engine::GameObject* plain = Create("Plain", &child->GetTransform());
    auto* rootRenderer = root->AddComponent<Engine::MeshRenderer>();
    auto* childRenderer = child->AddComponent<Engine::MeshRenderer>();
    auto* plainRenderer = plain->AddComponent<Engine::MeshRenderer>();
    rootRenderer->material.asset = Engine::Ref<Engine::Material>(valued.get());
    childRenderer->material.asset = Engine::Ref<Engine::Material>(valued.get());
    plainRenderer->material.asset = Engine::Ref<Engine::Material>(white.get());

    auto* rise = Create("Rise")->AddComponent<ActionMaterialTransitionValue>();
    rise->targetObject.gameObject = root;
    rise->applyToChildObjects = true;
    rise->duration = Variables::NumberProperty(0.5f);
    EXPECT_EQ(rise->propertyName, "_MyValue");
    auto finished = Run(rise);
    Step(2);
    EXPECT_EQ(rootRenderer->GetMaterialFloat("_MyValue"), 0.5f);
    EXPECT_EQ(childRenderer->GetMaterialFloat("_MyValue"), 0.5f);
    EXPECT_FALSE(*finished);
    Step(2);
    EXPECT_EQ(rootRenderer->GetMaterialFloat("_MyValue"), 1.0f);
    EXPECT_EQ(childRenderer->GetMaterialFloat("_MyValue"), 1.0f);
    Step();
    EXPECT_TRUE(*finished);
    EXPECT_TRUE(plainRenderer->MaterialValues().empty());
    EXPECT_EQ(valued->properties[0].number, 0.0f);
    EXPECT_EQ(CapturedLog().CountContaining("_MyValue"), 0u);

    auto* own = Create("Own")->AddComponent<ActionMaterialTransitionValue>();
    own->targetObject.gameObject = root;
    own->duration = Variables::NumberProperty(0.0f);
    own->number = Variables::NumberProperty(7.0f);
    EXPECT_TRUE(*Run(own));
    EXPECT_EQ(rootRenderer->GetMaterialFloat("_MyValue"), 7.0f);
    EXPECT_EQ(childRenderer->GetMaterialFloat("_MyValue"), 1.0f);
}

// A duration of 0 or less (or not a number) sets the value within the frame; the next frame
// shows it.
TEST_F(MaterialActionsTest, TransitionWithoutDurationCompletesWithinTheFrame)
{
    for (const float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        auto* paint = Create("Paint")->AddComponent<ActionMaterialTransitionValue>();
        paint->targetObject.gameObject = &left->GetGameObject();
        paint->propertyName = "baseColor";
        paint->propertyValueType = ActionMaterialTransitionValue::PropertyValueType::Color;
        paint->color = Variables::ColorProperty(Engine::Color::Green());
        paint->duration = Variables::NumberProperty(seconds);
        EXPECT_TRUE(*Run(paint)) << seconds;
        EXPECT_EQ(left->GetMaterialColor("baseColor"), Engine::Color::Green()) << seconds;
        const Pixel shown = Centre(Frame(), *left);
        EXPECT_TRUE(Near(shown, 0, 255, 0, 10)) << seconds;
        left->ClearMaterialValues();
    }
}

// Nothing to change: a name the material lacks (or has with the other type) warns once, naming
// the target and the name; a missing target, or one without a renderer, is silent. The list goes
// on at once and nothing changes.
TEST_F(MaterialActionsTest, TransitionWithNothingToChangeWarnsOnlyForAnUnknownName)
{
    Engine::GameObject* empty = Create("Empty");
    struct Case
    {
        const char* name;
        ActionMaterialTransitionValue::PropertyValueType type;
        Engine::GameObject* target;
        bool warns;
    };
    using Type = ActionMaterialTransitionValue::PropertyValueType;
    const Case cases[] = {
        {"_Glow", Type::Float, &left->GetGameObject(), true},
        {"baseColor", Type::Float, &left->GetGameObject(), true},
        {"alphaCutoff", Type::Color, &left->GetGameObject(), true},
        {"baseColor", Type::Color, nullptr, false},
        {"baseColor", Type::Color, empty, false},
    };
    for (const Case& c : cases)
    {
        CapturedLog().Clear();
        auto* change = Create("Change")->AddComponent<ActionMaterialTransitionValue>();
        change->targetObject.gameObject = c.target;
        change->applyToChildObjects = true;
        change->propertyName = c.name;
        change->propertyValueType = c.type;
        EXPECT_TRUE(*Run(change)) << c.name;
        Step(2);
        EXPECT_TRUE(left->MaterialValues().empty()) << c.name;
        EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Warning), c.warns ? 1u : 0u) << c.name;
        if (c.warns)
        {
            EXPECT_EQ(CapturedLog().CountContaining("'Shape'"), 1u) << c.name;
            EXPECT_EQ(CapturedLog().CountContaining(std::string("'") + c.name + "'"), 1u) << c.name;
        }
    }
}

// A renderer destroyed halfway drops out; the others land, and with none left the list goes on.
TEST_F(MaterialActionsTest, TransitionOutlivesTheRenderersItMoves)
{
    Engine::GameObject* root = Create("Root");
    left->GetTransform().SetParent(&root->GetTransform());
    right->GetTransform().SetParent(&root->GetTransform());
    auto* fade = Create("Fade")->AddComponent<ActionMaterialTransitionValue>();
    fade->targetObject.gameObject = root;
    fade->applyToChildObjects = true;
    fade->propertyName = "baseColor";
    fade->propertyValueType = ActionMaterialTransitionValue::PropertyValueType::Color;
    fade->color = Variables::ColorProperty(Engine::Color::Blue());
    auto finished = Run(fade);
    Step(4);
    GetWorld().Destroy(&left->GetGameObject());
    Step(5);
    EXPECT_EQ(right->GetMaterialColor("baseColor"), Engine::Color::Blue());
    EXPECT_TRUE(*finished);

    auto* again = Create("Again")->AddComponent<ActionMaterialTransitionValue>();
    again->targetObject.gameObject = root;
    again->applyToChildObjects = true;
    again->propertyName = "baseColor";
    again->propertyValueType = ActionMaterialTransitionValue::PropertyValueType::Color;
    finished = Run(again);
    Step(2);
    GetWorld().Destroy(root);
    Step(3);
    EXPECT_TRUE(*finished) << "ends once no renderer is left, well before its eight frames";
}

// An action list retextures and recolours the left cube and then copies it: the copy, above, is
// drawn like the original at that moment. The original's later changes leave the copy as it was,
// and the copy's own leave the original.
TEST_F(MaterialActionsTest, ACopyOfARecolouredObjectLooksLikeItAndChangesOnItsOwn)
{
    WriteSolidImage("Yellow", 255, 255, 0);
    WriteSolidImage("Cyan", 0, 255, 255);
    auto* tint = Create("Tint")->AddComponent<ActionMaterialTransitionValue>();
    tint->targetObject.gameObject = &left->GetGameObject();
    tint->propertyName = "baseColor";
    tint->propertyValueType = ActionMaterialTransitionValue::PropertyValueType::Color;
    tint->color = Variables::ColorProperty(Engine::Color(1.0f, 0.5f, 1.0f, 1.0f));
    tint->duration = Variables::NumberProperty(0.0f);
    Engine::MeshRenderer* copy =
        CopyAfter({ChangeTexture(*left, "Textures/Yellow"), tint}, left->GetGameObject(), {0, 1.2f, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->mainTexture, left->mainTexture);
    Engine::ImageData frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *left), 255, 128, 0, 12)) << Describe(Centre(frame, *left));
    EXPECT_TRUE(Near(Centre(frame, *copy), 255, 128, 0, 12)) << Describe(Centre(frame, *copy));
    EXPECT_TRUE(Near(Centre(frame, *right), 255, 255, 255, 10));

    EXPECT_TRUE(*Run(ChangeTexture(*left, "Textures/Cyan")));
    ASSERT_TRUE(left->SetMaterialColor("baseColor", Engine::Color::White()));
    frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *left), 0, 255, 255, 12)) << Describe(Centre(frame, *left));
    EXPECT_TRUE(Near(Centre(frame, *copy), 255, 128, 0, 12)) << Describe(Centre(frame, *copy));

    ASSERT_TRUE(copy->SetMaterialColor("baseColor", Engine::Color(0.0f, 1.0f, 0.0f, 1.0f)));
    frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *copy), 0, 255, 0, 12)) << Describe(Centre(frame, *copy));
    EXPECT_TRUE(Near(Centre(frame, *left), 0, 255, 255, 12)) << Describe(Centre(frame, *left));
}

// A template holds only its content: a copy of it is drawn with the material as it is, however a
// copy made before it was recoloured; a copy of that live copy carries its colour.
TEST_F(MaterialActionsTest, ACopyOfATemplateIsItsContent)
{
    Engine::GameObject* crate = GetWorld().CreateTemplate("Crate");
    crate->GetTransform().SetLocalScale(Engine::Vector3::One() * 0.8f);
    auto* shape = crate->AddComponent<Engine::MeshRenderer>();
    shape->shape = Engine::MeshRenderer::Shape::Cube;
    shape->material.asset = Engine::Ref<Engine::Material>(white.get());

    Engine::MeshRenderer* first = CopyAfter({}, *crate, {0, 1.2f, 0});
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->SetMaterialColor("baseColor", Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)));
    Engine::MeshRenderer* second = CopyAfter({}, *crate, {0, -1.2f, 0});
    ASSERT_NE(second, nullptr);
    Engine::MeshRenderer* ofFirst = CopyAfter({}, first->GetGameObject(), {1, 1.2f, 0});
    ASSERT_NE(ofFirst, nullptr);
    EXPECT_TRUE(shape->MaterialValues().empty());
    EXPECT_TRUE(second->MaterialValues().empty());
    EXPECT_EQ(second->mainTexture, nullptr);
    const Engine::ImageData frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *second), 255, 255, 255, 10)) << Describe(Centre(frame, *second));
    EXPECT_TRUE(Near(Centre(frame, *first), 255, 0, 0, 10)) << Describe(Centre(frame, *first));
    EXPECT_TRUE(Near(Centre(frame, *ofFirst), 255, 0, 0, 10)) << Describe(Centre(frame, *ofFirst));
}

} // namespace
} // namespace Loomwork::Core::Testing
