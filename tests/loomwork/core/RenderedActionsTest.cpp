#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Light.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/ActionRenderers.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

// Actions whose effect is checked in a real frame drawn offscreen.
class RenderedActionsTest : public Engine::Testing::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterCoreTypes();
    }

    void Run(IAction* action)
    {
        auto* list = Create("List")->AddComponent<IActionsList>();
        list->actions = {Engine::Ref<IAction>(action)};
        list->Execute(
            IAction::Target(), [] {}, Parameters::None());
    }
};

// The renderer's colour multiplies the material's: a white unlit cube turns red on screen.
TEST_F(RenderedActionsTest, ChangeColorShowsInTheFrame)
{
    MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero(), Engine::Color::Black());
    const std::unique_ptr<Engine::Material> white = Unlit(Engine::Color::White());
    Engine::MeshRenderer& cube = MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3::Zero(),
                                           Engine::Vector3::One(), white.get());
    EXPECT_TRUE(Near(At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f), 255, 255, 255));

    auto* paint = Create("Paint")->AddComponent<ActionChangeColor>();
    paint->target.gameObject = &cube.GetGameObject();
    paint->color = Variables::ColorProperty(Engine::Color::Red());
    Run(paint);
    const Pixel centre = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);
    EXPECT_TRUE(Near(centre, 255, 0, 0)) << centre.r << " " << centre.g << " " << centre.b;
}

// A lit cube goes dark when the action turns its only light's intensity to 0.
TEST_F(RenderedActionsTest, LightIntensityShowsInTheFrame)
{
    MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero(), Engine::Color::Black());
    auto lit = std::make_unique<Engine::Material>();
    lit->baseColor = Engine::Color::White();
    MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3::Zero(), Engine::Vector3::One(), lit.get());
    Engine::GameObject* sun = Create("Sun");
    sun->GetTransform().LookAt(Engine::Vector3(0, 0, 1));
    sun->AddComponent<Engine::Light>()->castShadows = false;
    const Pixel before = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);

    auto* dim = Create("Dim")->AddComponent<ActionLight>();
    dim->lightTarget.gameObject = sun;
    dim->changeIntensity = true;
    dim->intensity = Variables::NumberProperty(0.0f);
    Run(dim);
    const Pixel after = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);
    EXPECT_GT(before.r, after.r + 60) << before.r << " then " << after.r;
}

} // namespace
} // namespace Loomwork::Core::Testing
