/*
 * Checks material properties from the asset file to the drawn frame: loading declared properties,
 * rejecting bad declarations, overriding values per renderer and showing them in pixels. Assets
 * are JSON files in a temporary content root. A renderer looks first at the values it holds and
 * falls back to those of the shared material, so one renderer can differ while the asset and its
 * other users stay as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/content/Resources.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Engine::Testing
{
namespace
{

class MaterialPropertiesTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterRenderTypes();
        Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
    }
    void TearDown() override
    {
        // The base tears down first; then the content root is reset, before the temporary folder,
        // a member, is removed along with the fixture.
        RenderFixture::TearDown();
        Resources::SetContentRoot(ContentRoot());
    }
    void Write(const std::string& path, const std::string& text)
    {
        // Creates the missing folders on the way, since a stream opened in a folder that does not
        // exist would write nothing. The stream closes at the end of its statement, so a load
        // right after sees the whole text.
        const std::filesystem::path file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    TempDirectory folder;
};

// The built-in properties read the asset's fields; declared ones their values; a name of the
// wrong type or one not declared is none.
TEST_F(MaterialPropertiesTest, AssetDeclaresPropertiesBesideTheBuiltInOnes)
{
    // In a declaration, type 0 takes its value from "number" and type 1 from "color". Both kinds
    // are then read through the same calls as the built-in names.
    Write("Materials/Glow.asset.json", R"({"type": "Engine.Material", "baseColor": [0.5, 0.25, 1, 1],
        "emission": [0, 0.5, 0, 1], "alphaCutoff": 0.25,
        "properties": [{"name": "_MyValue", "type": 0, "number": 3},
                       {"name": "_Tint", "type": 1, "color": [1, 0, 0, 1]}]})");
    const Material* glow = Resources::Load<Material>("Materials/Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetColor("baseColor"), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(glow->GetColor("emission"), Color(0, 0.5f, 0, 1));
    EXPECT_EQ(glow->GetFloat("alphaCutoff"), 0.25f);
    EXPECT_EQ(glow->GetFloat("_MyValue"), 3.0f);
    EXPECT_EQ(glow->GetColor("_Tint"), Color::Red());
    EXPECT_FALSE(glow->GetFloat("_Tint")) << "a colour is not a float";
    EXPECT_FALSE(glow->GetColor("alphaCutoff"));
    EXPECT_FALSE(glow->GetFloat("_Missing"));
    // The failed lookups above are silent too: a missing name or a wrong type is told by the
    // result, not by the log.
    EXPECT_TRUE(CapturedLog().Entries().empty());
}

TEST_F(MaterialPropertiesTest, BadDeclarationsKeepTheAssetFromLoadingAndNameTheField)
{
    // Entry 0 has an empty name, entry 1 takes a built-in name and entry 3 repeats the name of
    // entry 2 with another type. Entry 2 is accepted without a type, and the later duplicate is
    // the one reported. The faults are all logged in one load, each with its index.
    Write("Materials/Bad.asset.json", R"({"type": "Engine.Material", "properties": [
        {"name": "", "type": 0}, {"name": "baseColor", "type": 1}, {"name": "_A"}, {"name": "_A", "type": 1}]})");
    EXPECT_EQ(Resources::Load<Material>("Materials/Bad"), nullptr);
    EXPECT_EQ(CapturedLog().CountContaining("/properties/0/name"), 1u);
    EXPECT_EQ(CapturedLog().CountContaining("/properties/1/name"), 1u);
    EXPECT_EQ(CapturedLog().CountContaining("/properties/3/name"), 1u);
    EXPECT_EQ(CapturedLog().CountContaining("/properties/2/"), 0u);
}

// A renderer's own values override the shared asset's for that renderer only; names the asset
// lacks, and every name without an asset, are refused.
TEST_F(MaterialPropertiesTest, RendererValuesAreItsOwn)
{
    // The test owns the material, and both renderers point to the same one, so a value written
    // through to it would show up in the second renderer.
    auto shared = std::make_unique<Material>();
    shared->properties.push_back({"_MyValue", MaterialProperty::Type::Float, 2.0f});
    GameObject* a = Create("A");
    GameObject* b = Create("B");
    auto* first = a->AddComponent<MeshRenderer>();
    auto* second = b->AddComponent<MeshRenderer>();
    first->material.asset = Ref<Material>(shared.get());
    second->material.asset = Ref<Material>(shared.get());

    EXPECT_TRUE(first->SetMaterialFloat("_MyValue", 5.0f));
    EXPECT_TRUE(first->SetMaterialColor("baseColor", Color::Blue()));
    EXPECT_EQ(first->GetMaterialFloat("_MyValue"), 5.0f);
    EXPECT_EQ(second->GetMaterialFloat("_MyValue"), 2.0f);
    EXPECT_EQ(second->GetMaterialColor("baseColor"), Color::White());
    EXPECT_EQ(shared->properties[0].number, 2.0f);
    EXPECT_EQ(shared->baseColor, Color::White());

    EXPECT_FALSE(first->SetMaterialFloat("_Other", 1.0f));
    EXPECT_FALSE(first->SetMaterialColor("_MyValue", Color::Red())) << "a float is not a colour";
    // Counts the two accepted values; the refused calls left no entry behind.
    EXPECT_EQ(first->MaterialValues().size(), 2u);

    auto* bare = Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(bare->SetMaterialColor("baseColor", Color::Red())) << "no material asset";
    EXPECT_FALSE(bare->GetMaterialColor("baseColor"));

    // Dropping the renderer's own values uncovers the asset's 2 again.
    first->ClearMaterialValues();
    EXPECT_EQ(first->GetMaterialFloat("_MyValue"), 2.0f);
}

// Built-in values a renderer holds are drawn: its own base colour and emission show in the frame,
// while another renderer of the same material shows the asset's.
TEST_F(MaterialPropertiesTest, OwnBaseColourAndEmissionShowInTheFrame)
{
    Camera& camera = MakeCamera(Vector3(0, 0, -4), Vector3::Zero());
    auto black = Unlit(Color::Black());
    // The cubes are placed apart, at x = -1, x = 1 and y = 1.2 with sizes of 0.8 and 0.6, so the
    // pixel at each centre shows that cube alone.
    MeshRenderer& left =
        MakeShape(MeshRenderer::Shape::Cube, Vector3(-1, 0, 0), Vector3::One() * 0.8f, black.get());
    MeshRenderer& right =
        MakeShape(MeshRenderer::Shape::Cube, Vector3(1, 0, 0), Vector3::One() * 0.8f, black.get());
    auto lit = std::make_unique<Material>(); // lit, and no light: only emission shows
    lit->baseColor = Color::White();
    MeshRenderer& glowing =
        MakeShape(MeshRenderer::Shape::Cube, Vector3(0, 1.2f, 0), Vector3::One() * 0.6f, lit.get());
    // Projects the renderer's position to the screen and reads the pixel there. Both use an origin
    // at the bottom left, and At turns the row over for the image.
    auto centre = [&camera](const ImageData& frame, const MeshRenderer& renderer)
    {
        const Vector3 point = camera.WorldToScreenPoint(renderer.GetTransform().GetPosition());
        return At(frame, point.x, point.y);
    };
    RenderSettings* settings = Create("Settings")->AddComponent<RenderSettings>();
    // With no ambient light and no lamp the white base colour adds nothing, so green in the third
    // cube can only be its emission.
    settings->ambientIntensity = 0.0f;

    ASSERT_TRUE(left.SetMaterialColor("baseColor", Color::Red()));
    // This cube shares the unlit black material with the left one. Blue at its centre shows that
    // emission is added without lighting, and that the left cube's red stays with the left cube.
    ASSERT_TRUE(right.SetMaterialColor("emission", Color::Blue()));
    ASSERT_TRUE(glowing.SetMaterialColor("emission", Color(0, 1, 0, 1)));
    // Frame steps the world before it captures, so the values have to be set by now to be in the
    // picture.
    ImageData frame = Frame();
    EXPECT_TRUE(Near(centre(frame, left), 255, 0, 0, 10));
    EXPECT_TRUE(Near(centre(frame, right), 0, 0, 255, 10));
    const Pixel glow = centre(frame, glowing);
    EXPECT_TRUE(Near(glow, 0, 255, 0, 10)) << glow.r << " " << glow.g << " " << glow.b;

    left.ClearMaterialValues();
    // A new frame is needed, as the earlier image is a copy of pixels and does not follow the
    // change.
    frame = Frame();
    EXPECT_TRUE(Near(centre(frame, left), 0, 0, 0, 10));
}

} // namespace
} // namespace Engine::Testing
