#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/PlayableBehaviour.h"
#include "engine/timeline/TimelineAsset.h"

namespace Engine
{

// What happens when the playhead reaches the end of the timeline.
enum class DirectorWrapMode : std::uint8_t
{
    Hold = 0,
    Loop = 1,
    None = 2
};
enum class DirectorUpdateMode : std::uint8_t
{
    GameTime = 0,
    UnscaledGameTime = 1
};
enum class PlayState : std::uint8_t
{
    Stopped,
    Playing,
    Paused
};

// Plays a timeline asset on its object: each track is bound to an object by its index in
// `bindings`, and each clip's behaviour is made when playing starts, told when the playhead enters
// the clip and on every frame that overlaps it, then ended. A frame covers the span of time since
// the previous one, so a clip shorter than a frame still fires. Evaluate() processes the current
// time without playing, for tools: behaviours are told the game is not playing.
class TimelineDirector : public Component
{
    ENGINE_COMPONENT(TimelineDirector, Component)

public:
    AssetRef<TimelineAsset> timeline;
    std::vector<Ref<Object>> bindings;
    bool playOnAwake = true;
    DirectorWrapMode wrapMode = DirectorWrapMode::None;
    DirectorUpdateMode updateMode = DirectorUpdateMode::GameTime;

    // From the start after a stop; resumes when paused.
    void Play();
    void Pause();
    void Resume();
    // Ends every clip under way and goes back to time 0.
    void Stop();
    void Evaluate();

    PlayState GetState() const { return state; }
    bool IsPlaying() const { return state == PlayState::Playing; }
    double GetTime() const { return time; }
    // Moves the playhead; clips are entered and left on the next processed frame.
    void SetTime(double seconds);
    double Duration() const;

    void SetTimeline(TimelineAsset* asset);
    TimelineAsset* GetTimeline() const { return timeline.Get(); }
    void SetBinding(std::size_t trackIndex, Object* object);
    Object* GetBinding(std::size_t trackIndex) const;

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<TimelineDirector>& type);

private:
    struct ClipRuntime
    {
        std::size_t track = 0;
        std::size_t clip = 0;
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool active = false;
    };

    void BuildGraph();
    void DropGraph(const PlayableFrame& frame);
    void Process(double from, double to, float deltaTime, bool gamePlaying);

    std::vector<ClipRuntime> graph;
    bool graphBuilt = false;
    PlayState state = PlayState::Stopped;
    double time = 0.0;
    // Set when playing (re)starts: the first frame covers its start time itself.
    bool fromStart = true;
};

} // namespace Engine
