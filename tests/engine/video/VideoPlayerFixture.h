#pragma once

#include <string>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/WorldFixture.h"
#include "tests/tools/GeneratedContent.h"
#include "tools/videogen/VideoGenerator.h"

namespace Engine::Testing
{

// A headless world reading the committed content; the player's clock is the world's game time.
class VideoPlayerFixture : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        Resources::SetContentRoot(ContentRoot(CommittedContent(), "content"));
    }

    // A player of the colour cycle that waits to be told to play.
    VideoPlayer& MakePlayer(const std::string& video = Videogen::VideoGenerator::COLOUR_CYCLE)
    {
        GameObject* object = Create("Screen");
        object->SetActive(false);
        auto* player = object->AddComponent<VideoPlayer>();
        player->video = video;
        player->playOnAwake = false;
        object->SetActive(true);
        return *player;
    }
};

} // namespace Engine::Testing
