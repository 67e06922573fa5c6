#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/PlayableBehaviour.h"

namespace Loomwork::Playables
{

// A clip behaviour that fires its bound component once per play of the clip: entering the clip
// arms it, and the first frame processed while the game is playing (never an editor-style
// evaluation) runs Execute() with the bound component and disarms it. A track bound to an object
// of another type is an error, reported once per clip.
template <class T> class IGenericBehavior : public Engine::PlayableBehaviour
{
public:
    Engine::Ref<T> interactable;
    bool execute = false;
    Engine::Ref<Engine::GameObject> invoker;

    virtual void Execute() {}

    void OnClipStart(const Engine::PlayableFrame& frame) override
    {
        (void)frame;
        execute = true;
    }

    void ProcessFrame(const Engine::PlayableFrame& frame, Engine::Object* binding) override
    {
        if (!frame.gamePlaying)
            return;
        T* bound = dynamic_cast<T*>(binding);
        if (binding != nullptr && bound == nullptr && !reportedWrongBinding)
        {
            reportedWrongBinding = true;
            Engine::Log::Error(fmt::format("A timeline track is bound to '{}', which is not a {}",
                                           binding->GetName(), T::StaticType().FullName()),
                               frame.owner);
        }
        interactable = bound;
        if (bound != nullptr && execute)
        {
            execute = false;
            Execute();
        }
    }

private:
    bool reportedWrongBinding = false;
};

} // namespace Loomwork::Playables
