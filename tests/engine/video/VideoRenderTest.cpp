#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/ImageLoader.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/ObjectCopier.h"
#include "engine/content/Resources.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/graphics/RenderFixture.h"
#include "tests/engine/video/VideoTestFiles.h"
#include "tests/support/ContentFolder.h"

namespace Engine::Testing
{
namespace
{

using Videogen::VideoGenerator;

// The player's frames drawn for real: a white unlit cube in front of the camera shows the frame
// of the moment as its main texture.
class VideoRenderTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterRenderTypes();
        RegisterVideoTypes();
        content = std::make_unique<ContentFolder>(GetWorld());
        content->Write("Video/ColourCycle.webm", ColourCycleBytes());
        content->Write("Video/Broken.webm", CorruptFirstFrame());
        camera = &MakeCamera(Vector3(0, 0, -4), Vector3::Zero(), Color::Black());
        white = Unlit(Color::White());
    }
    void TearDown() override
    {
        RenderFixture::TearDown();
        content.reset();
    }

    MeshRenderer& Screen(Vector3 position)
    {
        return MakeShape(MeshRenderer::Shape::Cube, position, Vector3::One(), white.get());
    }
    VideoPlayer& Player(MeshRenderer& screen, const std::string& video)
    {
        GameObject* object = Create("Player");
        object->SetActive(false);
        auto* player = object->AddComponent<VideoPlayer>();
        player->video = video;
        player->playOnAwake = false;
        player->targetRenderer = Ref<MeshRenderer>(&screen);
        object->SetActive(true);
        return *player;
    }
    static bool Shows(Pixel p, Videogen::Rgb colour) { return Near(p, colour.r, colour.g, colour.b, 12); }

    Pixel Centre(const ImageData& frame, const MeshRenderer& renderer) const
    {
        const Vector3 point = camera->WorldToScreenPoint(renderer.GetTransform().GetPosition());
        return At(frame, point.x, point.y);
    }

    std::unique_ptr<ContentFolder> content;
    std::unique_ptr<Material> white;
    Camera* camera = nullptr;
};

TEST_F(VideoRenderTest, TheRendererShowsTheFrameOfTheMoment)
{
    MeshRenderer& screen = Screen(Vector3::Zero());
    EXPECT_TRUE(Near(At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f), 255, 255, 255));
    VideoPlayer& player = Player(screen, VideoGenerator::COLOUR_CYCLE);
    player.Play();
    Pixel centre = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);
    EXPECT_TRUE(Shows(centre, VideoGenerator::FrameColour(0)))
        << centre.r << " " << centre.g << " " << centre.b;
    Step(12);
    centre = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f); // 13 frames: 0.217 s
    EXPECT_TRUE(Shows(centre, VideoGenerator::FrameColour(2)))
        << centre.r << " " << centre.g << " " << centre.b;
    player.Stop();
    centre = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);
    EXPECT_TRUE(Shows(centre, VideoGenerator::FrameColour(0)))
        << centre.r << " " << centre.g << " " << centre.b;
}

// A video that does not decode leaves its renderer as it was; the player on the renderer's own
// object is the default target, and taking the player away gives the renderer its own look back.
TEST_F(VideoRenderTest, ABrokenVideoLeavesTheRendererAlone)
{
    MeshRenderer& screen = Screen(Vector3::Zero());
    VideoPlayer& broken = Player(screen, "Video/Broken");
    broken.Play();
    Step(3);
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 1u);
    EXPECT_EQ(screen.mainTexture, nullptr);
    EXPECT_TRUE(Near(At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f), 255, 255, 255));

    auto* own = screen.GetGameObject().AddComponent<VideoPlayer>();
    own->video = VideoGenerator::COLOUR_CYCLE;
    own->Play();
    Pixel centre = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);
    EXPECT_TRUE(Shows(centre, VideoGenerator::FrameColour(0)))
        << centre.r << " " << centre.g << " " << centre.b;
    Object::DestroyImmediate(own);
    EXPECT_EQ(screen.mainTexture, nullptr);
    EXPECT_TRUE(Near(At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f), 255, 255, 255));
}

// A copy of a playing screen gets a stopped player of its own, not the original's moving picture:
// the copied screen shows what the screen showed before the player took it over (a pink image).
// Played, the copy runs from its first frame on its own decoder while the original goes its way,
// and when the copy's player goes, the copy gets the image back.
TEST_F(VideoRenderTest, ACopiedScreenHasAPlayerOfItsOwn)
{
    ImageData pinkImage;
    pinkImage.width = 2;
    pinkImage.height = 2;
    for (int i = 0; i < 4; ++i)
        pinkImage.pixels.insert(pinkImage.pixels.end(), {255, 0, 128, 255});
    std::filesystem::create_directories(content->Directory() / "Textures");
    std::string error;
    ASSERT_TRUE(
        ImageLoader::WritePng((content->Directory() / "Textures/Pink.png").string(), pinkImage, error))
        << error;
    MeshRenderer& screen = Screen(Vector3(-1.2f, 0, 0));
    const std::shared_ptr<const Texture> pink = Texture::FromImage("Textures/Pink");
    screen.mainTexture = pink;
    auto* player = screen.GetGameObject().AddComponent<VideoPlayer>();
    player->video = VideoGenerator::COLOUR_CYCLE;
    player->playOnAwake = false;
    player->Play();
    Step(12);

    GameObject* copyObject =
        ObjectCopier::Instantiate(screen.GetGameObject(), Vector3(1.2f, 0, 0), Quaternion::Identity());
    ASSERT_NE(copyObject, nullptr);
    auto* copy = copyObject->GetComponent<MeshRenderer>();
    auto* copyPlayer = copyObject->GetComponent<VideoPlayer>();
    ASSERT_NE(copyPlayer, nullptr);
    EXPECT_EQ(copyPlayer->GetState(), VideoPlayState::Stopped);
    EXPECT_EQ(copy->mainTexture, pink);
    ImageData frame = Frame(); // the original at 13 frames: 0.217 s, frame 2
    EXPECT_TRUE(Shows(Centre(frame, screen), VideoGenerator::FrameColour(2)));
    Pixel shown = Centre(frame, *copy);
    EXPECT_TRUE(Near(shown, 255, 0, 128, 12)) << shown.r << " " << shown.g << " " << shown.b;

    copyPlayer->Play();
    player->Pause();
    frame = Frame();
    EXPECT_TRUE(Shows(Centre(frame, *copy), VideoGenerator::FrameColour(0)));
    Step(6);
    frame = Frame(); // the copy at 8 frames: 0.133 s, frame 1; the original held at frame 2
    shown = Centre(frame, *copy);
    EXPECT_TRUE(Shows(shown, VideoGenerator::FrameColour(1))) << shown.r << " " << shown.g << " " << shown.b;
    EXPECT_TRUE(Shows(Centre(frame, screen), VideoGenerator::FrameColour(2)));
    EXPECT_NEAR(copyPlayer->GetTime(), 8.0 / 60.0, 1e-4);
    EXPECT_NE(copy->mainTexture, screen.mainTexture);

    Object::DestroyImmediate(copyPlayer);
    EXPECT_EQ(copy->mainTexture, pink);
    EXPECT_TRUE(Shows(Centre(Frame(), screen), VideoGenerator::FrameColour(2)));
}

// On a UI image the picture shows whole and the right way up (the white marker top-left), in
// place of the image's sprite, and the image gets its own look back when the player goes.
TEST_F(VideoRenderTest, AUIImageShowsThePictureTheRightWayUp)
{
    GameObject* canvas = GetWorld().CreateGameObjectWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* picture = GetWorld().CreateGameObjectWith<RectTransform>("Picture", &canvas->GetTransform());
    auto& rect = static_cast<RectTransform&>(picture->GetTransform());
    rect.SetAnchors(Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f));
    rect.SetAnchoredPosition(Vector2::Zero());
    rect.SetSizeDelta(Vector2(80, 80)); // x 40 to 120, y 20 to 100 from the bottom-left
    auto* image = picture->AddComponent<Image>();
    image->color = Color::White();

    GameObject* object = Create("Player");
    object->SetActive(false);
    auto* player = object->AddComponent<VideoPlayer>();
    player->video = VideoGenerator::COLOUR_CYCLE;
    player->targetImage = Ref<Image>(image);
    object->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    Step(12);
    const ImageData frame = Frame(); // 13 frames: 0.217 s, frame 2
    const Pixel marker = At(frame, 45, 95);
    const Pixel body = At(frame, 110, 30);
    const Pixel outside = At(frame, 10, 10);
    EXPECT_TRUE(Near(marker, 255, 255, 255, 12)) << marker.r << " " << marker.g << " " << marker.b;
    EXPECT_TRUE(Shows(body, VideoGenerator::FrameColour(2))) << body.r << " " << body.g << " " << body.b;
    EXPECT_TRUE(Near(outside, 0, 0, 0));

    Object::DestroyImmediate(object);
    EXPECT_EQ(image->texture, nullptr);
    EXPECT_TRUE(Near(At(Frame(), 110, 30), 255, 255, 255));
}

} // namespace
} // namespace Engine::Testing
