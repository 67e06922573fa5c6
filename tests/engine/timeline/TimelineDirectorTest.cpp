/*
 * Plays timelines through a director and checks when clip behaviours are told to start, process a
 * frame and end. Each clip carries an asset whose behaviour writes into one event log owned by the
 * fixture, so a test can count or list the calls in order. MakeDirector builds the timeline and a
 * director that is not yet playing; the test then plays or evaluates it and steps frames of 1/60
 * s. A second clip named "tail" often keeps the timeline running after the clip under test is
 * over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

struct ClipEvent
{
    std::string what; // "start", "frame", "end"
    std::string clip;
    bool gamePlaying = false;
    // Filled for "frame" events only; the start and end callbacks receive no binding, so they log
    // null.
    Object* binding = nullptr;
};
using EventLog = std::vector<ClipEvent>;

class RecordingBehaviour : public PlayableBehaviour
{
public:
    // The log is kept by reference, so behaviours made at different times append to the same list
    // and their order is preserved.
    RecordingBehaviour(EventLog& log, std::string clip) : log(log), clip(std::move(clip)) {}
    void OnClipStart(const PlayableFrame& frame) override
    {
        log.push_back({"start", clip, frame.gamePlaying, nullptr});
    }
    void ProcessFrame(const PlayableFrame& frame, Object* binding) override
    {
        log.push_back({"frame", clip, frame.gamePlaying, binding});
    }
    void OnClipEnd(const PlayableFrame& frame) override
    {
        log.push_back({"end", clip, frame.gamePlaying, nullptr});
    }

private:
    EventLog& log;
    std::string clip;
};

class RecordingAsset : public PlayableAsset
{
public:
    RecordingAsset(EventLog& log, std::string clip) : log(log), clip(std::move(clip)) {}
    // Each call returns a new behaviour with its own copy of the name. The method is const, yet
    // the behaviour can write to the log, because constness does not pass through a reference
    // member.
    std::unique_ptr<PlayableBehaviour> CreateBehaviour(GameObject&) const override
    {
        return std::make_unique<RecordingBehaviour>(log, clip);
    }

private:
    EventLog& log;
    std::string clip;
};

class TimelineDirectorTest : public WorldFixture
{
protected:
    // A director (not yet playing) with one track holding the given clips (name, start, duration).
    TimelineDirector& MakeDirector(std::vector<std::tuple<std::string, double, double>> clips)
    {
        asset = std::make_unique<TimelineAsset>();
        TimelineTrack& track = asset->AddTrack<TimelineTrack>();
        for (const auto& [name, start, duration] : clips)
        {
            TimelineClip& clip = track.CreateClip(start);
            clip.duration = duration;
            clip.asset = std::make_unique<RecordingAsset>(log, name);
        }
        auto* director = Create("Director")->AddComponent<TimelineDirector>();
        director->SetTimeline(asset.get());
        return *director;
    }

    // Drops the playing flag and the binding, so tests that care about those read the log
    // directly.
    std::vector<std::string> Summary() const
    {
        std::vector<std::string> out;
        for (const ClipEvent& event : log)
            out.push_back(event.what + " " + event.clip);
        return out;
    }
    int Count(const std::string& what, const std::string& clip) const
    {
        int count = 0;
        for (const ClipEvent& event : log)
            count += event.what == what && event.clip == clip ? 1 : 0;
        return count;
    }

    EventLog log;
    std::unique_ptr<TimelineAsset> asset;
};

TEST_F(TimelineDirectorTest, ClipStartsOnceIsProcessedOnEveryOverlappingFrameAndEndsOnce)
{
    // "a" covers 0.5 to 0.6 s. "tail" runs on to 1.5 s, so the end of "a" is not also the end of
    // the timeline.
    TimelineDirector& director = MakeDirector({{"a", 0.5, 0.1}, {"tail", 0.5, 1.0}});
    director.Play();

    Step(29); // up to 29/60 s: not reached yet
    EXPECT_EQ(Count("start", "a"), 0);
    // Ten more frames reach 39/60 = 0.65 s, just past the end of "a".
    Step(10);
    EXPECT_EQ(Count("start", "a"), 1);
    EXPECT_EQ(Count("end", "a"), 1);
    // A length of 0.1 s is six frames of 1/60 s; a seventh is allowed because rounding decides
    // whether a frame on the boundary still counts.
    EXPECT_GE(Count("frame", "a"), 6);
    EXPECT_LE(Count("frame", "a"), 7);
    for (const ClipEvent& event : log)
        EXPECT_TRUE(event.gamePlaying);
}

TEST_F(TimelineDirectorTest, ClipShorterThanAFrameStillFires)
{
    // Frames fall at 6/60 = 0.1 s and 7/60 = 0.117 s, so none lands between 0.105 and 0.106 s. The
    // clip fires only if the director looks at the whole span since the last frame.
    TimelineDirector& director =
        MakeDirector({{"blink", 0.105, 0.001}, {"tail", 0.0, 1.0}}); // inside one frame
    director.Play();
    Step(10);
    EXPECT_EQ(Count("start", "blink"), 1);
    EXPECT_EQ(Count("frame", "blink"), 1);
    EXPECT_EQ(Count("end", "blink"), 1);
}

TEST_F(TimelineDirectorTest, ClipAtTimeZeroFiresOnTheFirstFrameAndTheTimelineStopsAtItsEnd)
{
    TimelineDirector& director = MakeDirector({{"a", 0.0, 0.25}});
    director.Play();
    Step();
    EXPECT_THAT(Summary(), ::testing::ElementsAre("start a", "frame a"));
    // 21 frames make 0.35 s, past the end at 0.25 s. Stopping there also puts the time back to
    // zero.
    Step(20);
    EXPECT_EQ(Count("end", "a"), 1);
    EXPECT_EQ(director.GetState(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director.GetTime(), 0.0);
}

TEST_F(TimelineDirectorTest, EvaluatingTellsBehavioursTheGameIsNotPlaying)
{
    TimelineDirector& director = MakeDirector({{"a", 0.0, 1.0}});
    director.SetTime(0.5);
    director.Evaluate();
    // A second evaluation at the same time gives another frame but no second start, so the
    // behaviour is kept between evaluations.
    director.Evaluate();
    ASSERT_THAT(Summary(), ::testing::ElementsAre("start a", "frame a", "frame a"));
    for (const ClipEvent& event : log)
        EXPECT_FALSE(event.gamePlaying);
    Step(5);
    EXPECT_EQ(log.size(), 3u) << "evaluating does not start playing";
}

TEST_F(TimelineDirectorTest, EveryPlayMakesFreshBehavioursSoClipsFireAgain)
{
    TimelineDirector& director = MakeDirector({{"a", 0.0, 0.1}, {"tail", 0.0, 1.0}});
    director.Play();
    Step(3);
    // Three frames are about 0.05 s, so both clips are still under way when the director stops.
    director.Stop();
    EXPECT_EQ(Count("end", "tail"), 1) << "stopping ends the clips under way";
    director.Play();
    Step(3);
    EXPECT_EQ(Count("start", "a"), 2);
}

TEST_F(TimelineDirectorTest, WrapModes)
{
    {
        TimelineDirector& looping = MakeDirector({{"a", 0.0, 0.1}});
        looping.wrapMode = DirectorWrapMode::Loop;
        looping.Play();
        Step(20); // 1/3 s: three passes and a bit
        // 20 frames are 0.333 s, so the clip starts at 0, 0.1, 0.2 and 0.3 s.
        EXPECT_EQ(Count("start", "a"), 4);
        EXPECT_TRUE(looping.IsPlaying());
    }
    // Both halves name their clip "a", so starts left over from the looping half would be counted
    // in the next one.
    log.clear();
    {
        TimelineDirector& holding = MakeDirector({{"a", 0.0, 0.1}});
        holding.wrapMode = DirectorWrapMode::Hold;
        holding.Play();
        Step(20);
        EXPECT_EQ(Count("start", "a"), 1);
        EXPECT_TRUE(holding.IsPlaying());
        // Holding keeps the director playing with its time pinned to the timeline's length,
        // instead of stopping and returning to zero.
        EXPECT_DOUBLE_EQ(holding.GetTime(), 0.1);
    }
}

TEST_F(TimelineDirectorTest, PausedDirectorProcessesNothingUntilResumed)
{
    TimelineDirector& director = MakeDirector({{"a", 0.2, 1.0}});
    director.Play();
    // Six frames are 0.1 s, halfway to the clip's start at 0.2 s. The 60 paused frames would carry
    // the time far past it if they counted.
    Step(6);
    director.Pause();
    Step(60);
    EXPECT_TRUE(log.empty());
    director.Resume();
    // 6 + 8 = 14 counted frames make 0.233 s, just past the start.
    Step(8);
    EXPECT_EQ(Count("start", "a"), 1);
}

TEST_F(TimelineDirectorTest, TrackBindingIsHandedToItsClips)
{
    TimelineDirector& director = MakeDirector({{"a", 0.0, 1.0}});
    GameObject* bound = Create("Bound");
    director.SetBinding(0, &bound->GetTransform());
    director.Play();
    Step();
    ASSERT_EQ(log.size(), 2u);
    // Entry 0 is the start, which has no binding; entry 1 is the first processed frame.
    EXPECT_EQ(log[1].binding, &bound->GetTransform());
    // The timeline has a single track, so index 3 names none and gives null.
    EXPECT_EQ(director.GetBinding(3), nullptr);
}

TEST_F(TimelineDirectorTest, PlayOnAwakeStartsWhenCreated)
{
    asset = std::make_unique<TimelineAsset>();
    TimelineClip& clip = asset->AddTrack<TimelineTrack>().CreateClip();
    clip.asset = std::make_unique<RecordingAsset>(log, "a");
    GameObject* object = Create("Director");
    // Deactivating first delays the awake step until the timeline is set. On an active object the
    // director would awake with nothing to play, which is the state MakeDirector relies on.
    object->SetActive(false);
    auto* director = object->AddComponent<TimelineDirector>();
    director->timeline.asset = asset.get();
    object->SetActive(true);
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(TimelineDirectorTest, DirectorDestroyedMidClipTellsNothingMore)
{
    TimelineDirector& director = MakeDirector({{"a", 0.0, 1.0}});
    director.Play();
    Step(2);
    GetWorld().DestroyImmediate(&director.GetGameObject());
    // Counted after the destruction, so the test judges only what happens in later frames.
    const std::size_t before = log.size();
    Step(5);
    EXPECT_EQ(log.size(), before);
}

} // namespace
} // namespace Engine::Testing
