#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ImageLoader.h"
#include "engine/content/Resources.h"
#include "loomwork/core/CoreTypes.h"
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
    std::shared_ptr<bool> Run(IAction* action)
    {
        auto* list = Create("List")->AddComponent<IActionsList>();
        list->actions = {Engine::Ref<IAction>(action)};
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
    auto* change = Create("Change")->AddComponent<ActionChangeTexture>();
    change->target.gameObject = &left->GetGameObject();
    change->texture = Variables::Texture2DProperty(Variables::TextureReference{"Textures/Green"});
    EXPECT_TRUE(*Run(change));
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

} // namespace
} // namespace Loomwork::Core::Testing
