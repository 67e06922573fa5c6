/*
 * Draws two white cubes in real frames and checks what each one shows when its texture comes from
 * pixels set at run time, from an image file or from its material. The fixture points the static
 * content root at a temporary folder, where image files are written, and finds a cube in the frame
 * by projecting its position through the camera. A test sets the override on a renderer, draws a
 * new frame and then reads the pixel at the cube's centre. The refusal test draws nothing and
 * compares the texture's state before and after bad calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/ImageLoader.h"
#include "engine/content/Resources.h"
#include "engine/render/Texture.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Engine::Testing
{
namespace
{

// Gives four bytes per pixel in the order red, green, blue, alpha, with alpha fixed at 255, so a 2
// by 2 image is 16 bytes long.
std::vector<std::uint8_t> Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {r, g, b, 255});
    return pixels;
}

// Two unlit white cubes of one material side by side; what each shows is read from real frames.
class RendererTextureTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because the camera and the cubes below are made through its
        // helpers.
        RenderFixture::SetUp();
        Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
        camera = &MakeCamera(Vector3(0, 0, -4), Vector3::Zero());
        // Scaled to 0.8, the cubes cover x from -1.4 to -0.6 and from 0.6 to 1.4, so neither hides
        // the other's centre.
        left = &MakeShape(MeshRenderer::Shape::Cube, Vector3(-1, 0, 0), Vector3::One() * 0.8f, white.get());
        right = &MakeShape(MeshRenderer::Shape::Cube, Vector3(1, 0, 0), Vector3::One() * 0.8f, white.get());
    }
    void TearDown() override
    {
        // The content root is static and outlives the test, while the folder is destroyed with the
        // fixture, so the root must stop naming it here.
        RenderFixture::TearDown();
        Resources::SetContentRoot(ContentRoot());
    }

    Pixel Centre(const ImageData& frame, const MeshRenderer& renderer) const
    {
        const Vector3 point = camera->WorldToScreenPoint(renderer.GetTransform().GetPosition());
        return At(frame, point.x, point.y);
    }
    // The image is square and needs size * size * 4 bytes. A failed assertion leaves just this
    // helper; the calling test carries on.
    void WriteImage(const std::string& name, const std::vector<std::uint8_t>& pixels, int size)
    {
        std::filesystem::create_directories(folder.Path() / "Textures");
        ImageData image;
        image.width = size;
        image.height = size;
        image.pixels = pixels;
        std::string error;
        ASSERT_TRUE(
            ImageLoader::WritePng((folder.Path() / "Textures" / (name + ".png")).string(), image, error))
            << error;
    }

    TempDirectory folder;
    // The cubes are given a raw pointer to this material, so the fixture keeps it until after
    // TearDown.
    std::unique_ptr<Material> white = Unlit(Color::White());
    Camera* camera = nullptr;
    MeshRenderer* left = nullptr;
    MeshRenderer* right = nullptr;
};

// A runtime texture shows on its renderer only, its new pixels show in the next frame (a new size
// too), and clearing the override brings the material's texture back.
TEST_F(RendererTextureTest, RuntimeTextureShowsOnItsRendererAndFollowsItsPixels)
{
    const std::shared_ptr<Texture> video = Texture::Runtime();
    left->mainTexture = video;
    ImageData frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *left), 255, 255, 255, 10)) << "white until the first pixels";

    ASSERT_TRUE(video->SetPixels(2, 2, Solid(2, 2, 0, 0, 255)));
    frame = Frame();
    Pixel shown = Centre(frame, *left);
    EXPECT_TRUE(Near(shown, 0, 0, 255, 10)) << shown.r << " " << shown.g << " " << shown.b;
    // Both cubes share one material, so blue here would mean that the override had leaked into the
    // material.
    EXPECT_TRUE(Near(Centre(frame, *right), 255, 255, 255, 10)) << "the material's other renderer";

    // Going from 2 by 2 to 4 by 4 makes the frame pick up new dimensions as well as new bytes.
    ASSERT_TRUE(video->SetPixels(4, 4, Solid(4, 4, 0, 255, 0)));
    frame = Frame();
    shown = Centre(frame, *left);
    EXPECT_TRUE(Near(shown, 0, 255, 0, 10)) << shown.r << " " << shown.g << " " << shown.b;
    right->mainTexture = video;
    EXPECT_TRUE(Near(Centre(Frame(), *right), 0, 255, 0, 10)) << "one texture on two renderers";

    left->mainTexture = nullptr;
    right->mainTexture = nullptr;
    frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *left), 255, 255, 255, 10));
    EXPECT_TRUE(Near(Centre(frame, *right), 255, 255, 255, 10));
}

TEST_F(RendererTextureTest, PixelsOfTheWrongShapeAreRefused)
{
    const std::shared_ptr<Texture> video = Texture::Runtime();
    // One accepted call gives a known version, width and first byte that the refused calls below
    // must leave alone.
    ASSERT_TRUE(video->SetPixels(2, 2, Solid(2, 2, 1, 2, 3)));
    const std::uint64_t version = video->Version();
    // A 2 by 2 image needs 16 bytes, and a 2 by 1 one supplies 8.
    EXPECT_FALSE(video->SetPixels(2, 2, Solid(2, 1, 0, 0, 0))) << "too few bytes";
    EXPECT_FALSE(video->SetPixels(0, 2, {})) << "no width";
    EXPECT_FALSE(video->SetPixels(-1, -4, Solid(1, 1, 0, 0, 0))) << "negative size";
    EXPECT_FALSE(Texture::FromImage("Textures/Red")->SetPixels(1, 1, Solid(1, 1, 0, 0, 0)))
        << "an image texture takes no pixels";
    EXPECT_EQ(video->Version(), version);
    EXPECT_EQ(video->Width(), 2);
    EXPECT_EQ(video->Pixels()[0], 1);
    // Both temporaries live until the comparison is done, so this compares the ids of two textures
    // that exist at the same time.
    EXPECT_NE(Texture::Runtime()->Id(), Texture::Runtime()->Id());
}

// An image file as one renderer's texture; an empty image path shows no texture, a missing one
// the placeholder checker with the file named.
TEST_F(RendererTextureTest, ImageTextureShowsTheFileOnItsRendererOnly)
{
    WriteImage("Red", Solid(4, 4, 255, 0, 0), 4);
    auto textured = Unlit(Color::White());
    textured->texture = "Textures/Red";
    right->material.asset = Ref<Material>(textured.get());
    left->mainTexture = Texture::FromImage("Textures/Red");
    ImageData frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *left), 255, 0, 0, 10));

    // An override with an empty path differs from nullptr: it hides the material's own red file,
    // and the white material colour remains.
    right->mainTexture = Texture::FromImage("");
    frame = Frame();
    EXPECT_TRUE(Near(Centre(frame, *right), 255, 255, 255, 10)) << "empty path: no texture";

    left->mainTexture = Texture::FromImage("Textures/Nowhere");
    frame = Frame();
    const Pixel shown = Centre(frame, *left);
    // The centre may fall on either colour of the checker, so magenta and black both pass.
    EXPECT_TRUE(Near(shown, 255, 0, 255, 10) || Near(shown, 0, 0, 0, 10)) << shown.r << " " << shown.g;
    EXPECT_EQ(CapturedLog().CountContaining("content/Textures/Nowhere"), 1u);
}

} // namespace
} // namespace Engine::Testing
