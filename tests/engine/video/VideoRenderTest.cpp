#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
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
        content = std::make_unique<ContentFolder>(GetWorld());
        content->Write("Video/ColourCycle.webm", ColourCycleBytes());
        content->Write("Video/Broken.webm", CorruptFirstFrame());
        MakeCamera(Vector3(0, 0, -4), Vector3::Zero(), Color::Black());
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

    std::unique_ptr<ContentFolder> content;
    std::unique_ptr<Material> white;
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

} // namespace
} // namespace Engine::Testing
