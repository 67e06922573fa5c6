#pragma once

namespace Engine
{

class GameObject;

// What a clip behaviour is told about the frame being processed. `from`..`to` is the span of
// timeline time this frame covers; `gamePlaying` is false when a director is only evaluated (a
// preview or a scrub by a tool), so behaviours with side effects can hold back.
struct PlayableFrame
{
    double from = 0.0;
    double to = 0.0;
    // Time inside the clip at `to` (may lie past the clip's end on the frame the playhead leaves it).
    double clipTime = 0.0;
    float deltaTime = 0.0f;
    bool gamePlaying = false;
    GameObject* owner = nullptr;
};

} // namespace Engine
