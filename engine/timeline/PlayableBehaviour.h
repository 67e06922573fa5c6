#pragma once

#include "engine/timeline/PlayableFrame.h"

namespace Engine
{

class Object;

// The run-time side of one clip, made by its asset when a director starts playing. A clip is
// started once when the playhead enters it, processed on every frame that overlaps it (the one in
// which the playhead leaves it included) and ended once after that.
class PlayableBehaviour
{
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnClipStart(const PlayableFrame& frame) { (void)frame; }
    // `binding` is what the director binds the clip's track to (may be nullptr).
    virtual void ProcessFrame(const PlayableFrame& frame, Object* binding)
    {
        (void)frame;
        (void)binding;
    }
    virtual void OnClipEnd(const PlayableFrame& frame) { (void)frame; }
};

} // namespace Engine
