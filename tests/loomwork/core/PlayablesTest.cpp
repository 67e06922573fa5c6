/*
 * Checks the timeline tracks that start Actions, Conditions and Triggers, both built in code and
 * loaded from content. MakeDirector puts one clip on one track and binds it to the component under
 * test; Play and Step then move the playhead over the clip. Recording actions, counters and the
 * log show whether the bound component ran, how often and with which invoker. A clip is expected
 * to fire once for each play, however many frames the playhead spends inside it.
 */
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/timeline/TimelineDirector.h"
#include "loomwork/core/igniters/IgniterInvoke.h"
#include "loomwork/core/playables/ActionsTrack.h"
#include "loomwork/core/playables/ConditionsTrack.h"
#include "loomwork/core/playables/TriggerTrack.h"
#include "loomwork/core/triggers/Trigger.h"
#include "tests/loomwork/core/CoreContentFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Playables::ActionsTrack;
using Playables::ConditionsTrack;
using Playables::TriggerTrack;
using ::testing::ElementsAre;

class PlayablesTest : public CoreContentFixture
{
protected:
    // A director whose one track, of type Track, holds one clip from `start` to `start + 1` and is
    // bound to `binding`.
    template <class Track> Engine::TimelineDirector& MakeDirector(Engine::Object* binding, double start = 0.2)
    {
        // The fixture keeps the asset because the director is handed only a plain pointer to it. A
        // second call in the same test would free the asset that the first director was given.
        timeline = std::make_unique<Engine::TimelineAsset>();
        timeline->AddTrack<Track>().CreateClip(start);
        auto* director = Create("Director")->AddComponent<Engine::TimelineDirector>();
        director->SetTimeline(timeline.get());
        // Bindings go by track index, and the only track is number 0.
        director->SetBinding(0, binding);
        return *director;
    }

    std::unique_ptr<Engine::TimelineAsset> timeline;
};

// The clips are created without a start time or a name, so these are the defaults that the tracks
// supply.
TEST_F(PlayablesTest, NewClipsAreNamedAfterTheirTrackAndLastOneSecond)
{
    ActionsTrack actions;
    ConditionsTrack conditions;
    TriggerTrack triggers;
    const Engine::TimelineClip& a = actions.CreateClip();
    const Engine::TimelineClip& c = conditions.CreateClip();
    const Engine::TimelineClip& t = triggers.CreateClip();
    EXPECT_EQ(a.displayName, "Actions");
    EXPECT_EQ(c.displayName, "Conditions");
    EXPECT_EQ(t.displayName, "Trigger");
    EXPECT_DOUBLE_EQ(a.duration, 1.0);
    EXPECT_DOUBLE_EQ(c.duration, 1.0);
    EXPECT_DOUBLE_EQ(t.duration, 1.0);
    // Each type has one descriptor object, so comparing the addresses is enough to compare the
    // types.
    EXPECT_EQ(actions.BindingType(), &Actions::StaticType());
    EXPECT_EQ(triggers.BindingType(), &Trigger::StaticType());
}

TEST_F(PlayablesTest, ActionsClipFiresOnceWhenThePlayheadEntersWithTheOwnerAsInvoker)
{
    RecordingAction* recorder = Recording("clip");
    Actions* actions = MakeActions({recorder});
    Engine::TimelineDirector& director = MakeDirector<ActionsTrack>(actions);
    director.Play();

    // The clip starts at 0.2 s. At 60 frames a second, 11 frames are about 0.18 s, just short of
    // it. The next 60 frames reach about 1.18 s, still inside the clip, so a clip that fired on
    // each frame would leave many entries.
    Step(11);
    EXPECT_TRUE(journal.empty());
    Step(60);
    EXPECT_THAT(journal, ElementsAre("clip"));
    // The invoker is the object that carries the director, not the one that carries the actions.
    EXPECT_EQ(recorder->lastTarget.Get(), &director.GetGameObject());

    // Stopping and playing again makes the playhead enter the clip once more; 20 frames, about
    // 0.33 s, are enough to pass 0.2 s.
    director.Stop();
    director.Play();
    Step(20);
    EXPECT_THAT(journal, ElementsAre("clip", "clip")) << "once per play of the clip";
}

TEST_F(PlayablesTest, EvaluatingOutsidePlayNeverFires)
{
    Actions* actions = MakeActions({Recording("clip")});
    Engine::TimelineDirector& director = MakeDirector<ActionsTrack>(actions, 0.0);
    // The time 0.5 lies inside the clip, which runs from 0 to 1, so the only thing that keeps it
    // from firing is that Play was not called.
    director.SetTime(0.5);
    director.Evaluate();
    director.Evaluate();
    EXPECT_TRUE(journal.empty());
}

TEST_F(PlayablesTest, ConditionsClipInteractsOnce)
{
    auto* conditions = Create("Choice")->AddComponent<Conditions>();
    int interactions = 0;
    conditions->onInteract.AddListener([&] { ++interactions; });
    MakeDirector<ConditionsTrack>(conditions, 0.0).Play();
    // The playhead stays inside the clip for all 30 frames, yet only the entry may count.
    Step(30);
    EXPECT_EQ(interactions, 1);
}

// The trigger's own rules still hold: a clip on a disabled trigger runs nothing.
TEST_F(PlayablesTest, TriggerClipRunsItsTriggerOnceWithTheOwnerAsInvoker)
{
    RecordingAction* recorder = Recording("triggered");
    Engine::GameObject* object = Create("Door");
    // The object stays inactive until the trigger has its items and its igniter, so that it does
    // not wake half set up.
    object->SetActive(false);
    auto* trigger = object->AddComponent<Trigger>();
    // The trigger gets the action list as its single item, so running the trigger shows up as
    // "triggered" in the journal.
    trigger->items = {Trigger::Item(MakeActions({recorder}))};
    // An igniter that never fires by itself, so no start igniter is added.
    auto* invoke = object->AddComponent<IgniterInvoke>();
    invoke->Setup(trigger);
    trigger->igniters.insert_or_assign(Trigger::ALL_PLATFORMS_KEY, Engine::Ref<Igniter>(invoke));
    object->SetActive(true);
    Engine::TimelineDirector& director = MakeDirector<TriggerTrack>(trigger, 0.0);
    director.Play();

    Step(30);
    EXPECT_THAT(journal, ElementsAre("triggered"));
    EXPECT_EQ(recorder->lastTarget.Get(), &director.GetGameObject());

    // After the trigger is disabled, the clip is entered a second time by Stop and Play. The
    // journal must still hold only the entry from the first play.
    trigger->SetEnabled(false);
    Step();
    director.Stop();
    director.Play();
    Step(30);
    EXPECT_THAT(journal, ElementsAre("triggered")) << "a disabled trigger ignores the clip";
}

TEST_F(PlayablesTest, TrackBoundToTheWrongTypeIsReportedOnceAndFiresNothing)
{
    // A Conditions component is bound to a track that wants Actions. The playhead then stays in
    // the clip for 30 frames, and the message must be logged once, not on each of them.
    auto* conditions = Create("Choice")->AddComponent<Conditions>();
    MakeDirector<ActionsTrack>(conditions, 0.0).Play();
    Step(30);
    EXPECT_EQ(CapturedLog().CountContaining("which is not a Loomwork.Core.Actions"), 1u);
}

TEST_F(PlayablesTest, TimelineAssetAndDirectorLoadFromContent)
{
    // The scene below refers to this file as "Timelines/Intro", its path without the ending.
    Write("Timelines/Intro.asset.json", R"({"type": "Engine.TimelineAsset", "tracks": [
        {"type": "Loomwork.Playables.ActionsTrack", "name": "Doors",
         "clips": [{"displayName": "Open", "start": 0.1, "duration": 0.5,
                    "asset": {"type": "Loomwork.Playables.ActionsAsset"}}]}]})");
    // The director's binding names the id "open", which belongs to a component on the other
    // object, so the reference has to be resolved across objects in the scene.
    WriteDemo(R"([
      {"id": "door", "name": "Door", "components": [
        {"type": "Loomwork.Core.Actions", "id": "open"}]},
      {"name": "Intro", "components": [
        {"type": "Engine.TimelineDirector", "timeline": {"asset": "Timelines/Intro"},
         "bindings": [{"ref": "open"}]}]}
    ])");
    Engine::Scene* scene = GetWorld().GetSceneManager().LoadScene("Demo");
    ASSERT_NE(scene, nullptr);
    // The root objects are taken by index, in the order the scene text lists them: the door first,
    // then the director.
    auto* open = scene->GetRootGameObjects()[0]->GetComponent<Actions>();
    auto* director = scene->GetRootGameObjects()[1]->GetComponent<Engine::TimelineDirector>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->GetTimeline(), nullptr);
    // Nothing in this test calls Play, so the director must have started while the scene was
    // loading.
    EXPECT_TRUE(director->IsPlaying()) << "plays on awake";
    int started = 0;
    // The listener can still be added after loading because no frame has been stepped yet and the
    // clip starts at 0.1 s.
    open->onExecute.AddListener([&](Engine::GameObject*) { ++started; });

    // At 60 frames a second, 40 frames are about 0.67 s, past the end of the clip at 0.6 s, so
    // entering and leaving it together must start the list once.
    Step(40);
    EXPECT_EQ(started, 1);
}

} // namespace
} // namespace Loomwork::Core::Testing
