/*
 * Draws canvases over or inside a small scene and checks what reaches the screen. The fixture sets
 * up a black camera and a canvas in its default mode; the helpers hang images and texts under that
 * canvas at an anchor, and a test then renders a frame and reads pixels at known offsets, with y
 * growing upwards. Two tests replace static state, the text measurer and the content root, and put
 * a default back at their end.
 */
#include <gtest/gtest.h>

#include "engine/assets/ImageLoader.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontTextMeasure.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/graphics/RenderFixture.h"

#include <filesystem>
#include <fstream>

namespace Engine::Testing
{
namespace
{

class UIRenderTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        MakeCamera(Vector3(0, 0, -10), Vector3::Zero(), Color::Black());
        // The object is created with a RectTransform from the start: MakeUI() and the tests cast
        // such transforms with static_cast, which is valid for no other kind.
        canvasObject = GetWorld().CreateGameObjectWith<RectTransform>("Canvas");
        canvasObject->AddComponent<Canvas>();
    }

    // A UI object under the canvas, anchored at `anchor` (0..1 of the screen) with its pivot there.
    GameObject* MakeUI(std::string_view name, Vector2 anchor, Vector2 size, Transform* parent = nullptr)
    {
        GameObject* object = GetWorld().CreateGameObjectWith<RectTransform>(
            name, parent != nullptr ? parent : &canvasObject->GetTransform());
        auto& rect = static_cast<RectTransform&>(object->GetTransform());
        // Equal anchors leave nothing to stretch, so the size delta is the whole size. With the
        // pivot on the same point, an anchor of (1, 1) tucks the box into the top-right corner.
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition(Vector2::Zero());
        rect.SetSizeDelta(size);
        return object;
    }
    Image& MakeImage(Vector2 anchor, Vector2 size, Color color, Transform* parent = nullptr)
    {
        auto* image = MakeUI("Image", anchor, size, parent)->AddComponent<Image>();
        image->color = color;
        return *image;
    }
    Text& MakeText(std::string_view text, Vector2 anchor, Vector2 size)
    {
        auto* label = MakeUI("Text", anchor, size)->AddComponent<Text>();
        label->SetText(text);
        label->SetFontSize(24);
        label->alignment = TextAnchor::MiddleCenter;
        return *label;
    }
    // The box is half-open, so two boxes that share an edge count no pixel twice. Red alone is
    // tested: white text counts, pure green or blue text would not.
    static int BrightPixels(const ImageData& image, int x0, int y0, int x1, int y1)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += At(image, static_cast<float>(x), static_cast<float>(y)).r > 128;
        return count;
    }

    GameObject* canvasObject = nullptr;
};

TEST_F(UIRenderTest, OverlayImageSitsInItsCornerOverTheScene)
{
    // Covers the last 20 pixels in both directions. Probes 3 and 18 pixels in from the corner must
    // hit it, and those 23 in along one axis must miss.
    MakeImage(Vector2(1, 1), Vector2(20, 20), Color::Blue());
    const ImageData frame = Frame();
    EXPECT_TRUE(Near(At(frame, WIDTH - 3, HEIGHT - 3), 0, 0, 255));
    EXPECT_TRUE(Near(At(frame, WIDTH - 18, HEIGHT - 18), 0, 0, 255));
    EXPECT_TRUE(Near(At(frame, WIDTH - 23, HEIGHT - 3), 0, 0, 0));
    EXPECT_TRUE(Near(At(frame, WIDTH - 3, HEIGHT - 23), 0, 0, 0));
    EXPECT_TRUE(Near(At(frame, 3, 3), 0, 0, 0));
}

TEST_F(UIRenderTest, LatinAndCjkTextProduceGlyphPixels)
{
    MakeText("Hello", Vector2(0.5f, 0.75f), Vector2(150, 40));
    MakeText("你好世界", Vector2(0.5f, 0.25f), Vector2(150, 40));
    const ImageData frame = Frame();
    const int latin = BrightPixels(frame, 0, HEIGHT / 2, WIDTH, HEIGHT);
    const int cjk = BrightPixels(frame, 0, 0, WIDTH, HEIGHT / 2);
    EXPECT_GT(latin, 40);
    EXPECT_GT(cjk, 80);
    // Five letters and four characters make 9 glyphs, so more than 8 means none was dropped.
    EXPECT_GT(render->Stats().glyphs, 8u);
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);
}

TEST_F(UIRenderTest, MeasuredTextSizesFollowTheFont)
{
    // Two full-width characters at the font size of 24 set by MakeText() should come to 2 * 24 =
    // 48 units.
    Text& cjk = MakeText("你好", Vector2(0.5f, 0.5f), Vector2(100, 40));
    Text& latin = MakeText("iiii", Vector2(0.5f, 0.5f), Vector2(100, 40));
    Text& wide = MakeText("WWWW", Vector2(0.5f, 0.5f), Vector2(100, 40));
    FontTextMeasure measure;
    // Installed by address, so it has to be taken out again before the local `measure` goes out of
    // scope at the end of the test.
    TextMeasure::Install(&measure);
    // CJK glyphs are one em wide; narrow and wide Latin letters differ, unlike the estimate.
    EXPECT_NEAR(cjk.PreferredWidth(), 48.0f, 3.0f);
    EXPECT_LT(latin.PreferredWidth() * 2.0f, wide.PreferredWidth());
    EXPECT_GT(cjk.PreferredHeight(), 24.0f);
    cjk.SetText("你好\n你好");
    // Two lines of CJK must be as high as two lines of Latin at the same font size, so the line
    // height may not depend on the script.
    EXPECT_NEAR(cjk.PreferredHeight(), 2.0f * TextLayout::Measure(latin).y, 1.0f);
    TextMeasure::Install(nullptr);
}

TEST_F(UIRenderTest, ScrollViewClipsItsContentToTheViewport)
{
    // The viewport reaches 20 pixels from the centre, the content 70 across and 50 up. The probes
    // at 25 are inside the content but outside the viewport, so only clipping can make them black.
    GameObject* view = MakeUI("View", Vector2(0.5f, 0.5f), Vector2(40, 40));
    view->AddComponent<ScrollRect>();
    MakeImage(Vector2(0.5f, 0.5f), Vector2(140, 100), Color::Red(), &view->GetTransform());
    const ImageData frame = Frame();
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f, HEIGHT / 2.0f), 255, 0, 0));
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f + 18, HEIGHT / 2.0f - 18), 255, 0, 0));
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f + 25, HEIGHT / 2.0f), 0, 0, 0));
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f, HEIGHT / 2.0f + 25), 0, 0, 0));
}

TEST_F(UIRenderTest, FilledImagesShowTheirFillAmount)
{
    struct Case
    {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 filled, empty; // offsets from the image's centre
    };
    // The image spans -20 to 20. Origin 0 fills horizontally from the left, origin 1 vertically
    // from the top. Radial360 with origin 2 starts at the top, so a quarter lands top right
    // clockwise and top left otherwise. Radial90 turns about the bottom-left corner from the
    // upright edge: (5, 15) is (25, 35) from that corner, above the 45 degree line, and (15, 5) is
    // below it. Radial180 turns about the middle of the bottom edge, starting at the left.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, 0.5f, {-10, 0}, {10, 0}},
        {Image::FillMethod::Vertical, 1, true, 0.5f, {0, 10}, {0, -10}},
        {Image::FillMethod::Radial360, 2, true, 0.25f, {10, 10}, {-10, 10}},
        {Image::FillMethod::Radial360, 2, false, 0.25f, {-10, 10}, {10, 10}},
        {Image::FillMethod::Radial90, 0, true, 0.5f, {5, 15}, {15, 5}},
        {Image::FillMethod::Radial180, 0, true, 0.5f, {-10, 5}, {10, 5}},
    };
    Image& image = MakeImage(Vector2(0.5f, 0.5f), Vector2(40, 40), Color::Red());
    image.type = Image::Type::Filled;
    for (const Case& c : cases)
    {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const ImageData frame = Frame();
        const float cx = WIDTH / 2.0f, cy = HEIGHT / 2.0f;
        EXPECT_TRUE(Near(At(frame, cx + c.filled.x, cy + c.filled.y), 255, 0, 0))
            << static_cast<int>(c.method) << " origin " << c.origin << " clockwise " << c.clockwise;
        EXPECT_TRUE(Near(At(frame, cx + c.empty.x, cy + c.empty.y), 0, 0, 0))
            << static_cast<int>(c.method) << " origin " << c.origin << " clockwise " << c.clockwise;
    }
}

TEST_F(UIRenderTest, CameraSpaceAndWorldSpaceCanvasesDrawThroughTheirCamera)
{
    Camera* camera = Camera::Main() != nullptr ? Camera::Main() : GetWorld().FindObjectOfType<Camera>();
    ASSERT_NE(camera, nullptr);
    // A world-space sign 2 x 2 units at the origin, partly hidden by a cube in front of it.
    GameObject* sign = GetWorld().CreateGameObjectWith<RectTransform>("Sign");
    auto* signCanvas = sign->AddComponent<Canvas>();
    signCanvas->renderMode = RenderMode::WorldSpace;
    signCanvas->worldCamera = Ref<Camera>(camera);
    // Made as an overlay first, the canvas was placed on the screen: put it back at the origin.
    sign->GetTransform().SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    sign->GetTransform().SetLocalScale(Vector3::One());
    static_cast<RectTransform&>(sign->GetTransform()).SetSizeDelta(Vector2(2, 2));
    GameObject* face = GetWorld().CreateGameObjectWith<RectTransform>("Face", &sign->GetTransform());
    auto& faceRect = static_cast<RectTransform&>(face->GetTransform());
    // Anchors from corner to corner with a zero size delta make the face exactly as large as the
    // sign.
    faceRect.SetAnchors(Vector2::Zero(), Vector2::One());
    faceRect.SetSizeDelta(Vector2::Zero());
    face->AddComponent<Image>()->color = Color::Green();
    auto blue = Unlit(Color::Blue());
    // Two units nearer to the camera at z = -10 than the sign, and only from x = 0.55 to 1.05, so
    // the sign stays open at the probe x = -0.5.
    MakeShape(MeshRenderer::Shape::Cube, Vector3(0.8f, 0, -2), Vector3(0.5f, 0.5f, 0.5f), blue.get());
    // A camera-space canvas with an image in its top-left corner.
    GameObject* hud = GetWorld().CreateGameObjectWith<RectTransform>("CameraHud");
    auto* hudCanvas = hud->AddComponent<Canvas>();
    hudCanvas->renderMode = RenderMode::ScreenSpaceCamera;
    hudCanvas->worldCamera = Ref<Camera>(camera);
    // Puts this canvas at z = -5, in front of both the cube and the sign.
    hudCanvas->planeDistance = 5;
    MakeImage(Vector2(0, 1), Vector2(20, 20), Color::Red(), &hud->GetTransform());
    Frame();
    const ImageData frame = Frame();
    const Vector3 centre = camera->WorldToScreenPoint(Vector3(-0.5f, 0, 0));
    const Vector3 hidden = camera->WorldToScreenPoint(Vector3(0.8f, 0, -2));
    EXPECT_TRUE(Near(At(frame, centre.x, centre.y), 0, 255, 0)) << "the sign";
    EXPECT_TRUE(Near(At(frame, hidden.x, hidden.y), 0, 0, 255)) << "the cube in front of the sign";
    EXPECT_TRUE(Near(At(frame, 4, HEIGHT - 4), 255, 0, 0)) << "the camera-space image";
    EXPECT_TRUE(Near(At(frame, 30, HEIGHT - 4), 0, 0, 0));
}

TEST_F(UIRenderTest, SpriteAssetsFromContentShowTheirPartOfTheTextureUpright)
{
    TempDirectory folder;
    Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
    RegisterRenderTypes();
    // Four columns: green, green, blue, blue; the top row is white. The sprite cuts out the lower
    // three rows.
    ImageData picture;
    picture.width = 4;
    picture.height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool top = y == 0, left = x < 2;
            // Row 0 is the top of the picture. Red is 255 only in that row; below it the left half
            // has green and the right half blue.
            picture.pixels.insert(picture.pixels.end(),
                                  {static_cast<std::uint8_t>(top ? 255 : 0),
                                   static_cast<std::uint8_t>(top || left ? 255 : 0),
                                   static_cast<std::uint8_t>(top || !left ? 255 : 0), 255});
        }
    std::filesystem::create_directories(folder / "UI");
    std::string problem;
    ASSERT_TRUE(ImageLoader::WritePng((folder / "UI/Halves.png").string(), picture, problem)) << problem;
    // The unnamed stream is destroyed at the end of the statement, which writes out and closes the
    // file before the load. The rect is x, y, width, height with y counted from the bottom, so a
    // height of 3 leaves the top row out.
    std::ofstream(folder / "UI/Halves.asset.json")
        << R"({"type": "Engine.Sprite", "texturePath": "UI/Halves", "rect": [0, 0, 4, 3]})";
    auto* sprite = Resources::Load<Sprite>("UI/Halves");
    ASSERT_NE(sprite, nullptr);
    Image& image = MakeImage(Vector2(0.5f, 0.5f), Vector2(40, 40), Color::White());
    image.SetSprite(sprite);
    const ImageData frame = Frame();
    const float cx = WIDTH / 2.0f, cy = HEIGHT / 2.0f;
    // Four columns over 40 pixels give 10 each, so 15 left and right of the centre are the middles
    // of the outer columns.
    EXPECT_TRUE(Near(At(frame, cx - 15, cy), 0, 255, 0));
    EXPECT_TRUE(Near(At(frame, cx + 15, cy), 0, 0, 255));
    EXPECT_TRUE(Near(At(frame, cx - 15, cy + 18), 0, 255, 0)) << "the white row is outside the sprite";
    Resources::SetContentRoot(ContentRoot());
}

} // namespace
} // namespace Engine::Testing
