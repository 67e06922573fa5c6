#pragma once

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/timeline/PlayableAsset.h"
#include "engine/timeline/TimelineTrack.h"

namespace Loomwork::Playables
{

// A clip asset that creates a Behaviour (an IGenericBehavior) with the timeline's owner as invoker.
template <class Behaviour> class GenericAsset : public Engine::PlayableAsset
{
public:
    std::unique_ptr<Engine::PlayableBehaviour> CreateBehaviour(Engine::GameObject& owner) const override
    {
        auto behaviour = std::make_unique<Behaviour>();
        behaviour->invoker = &owner;
        return behaviour;
    }
};

// A track bound to a component of type T whose new clips are Assets lasting a second and named
// after the track's kind.
template <class T, class Asset> class GenericTrack : public Engine::TimelineTrack
{
public:
    const Engine::ComponentType* BindingType() const override { return &T::StaticType(); }

protected:
    double DefaultClipDuration() const override { return 1.0; }
    std::unique_ptr<Engine::PlayableAsset> CreateClipAsset() const override
    {
        return std::make_unique<Asset>();
    }
};

} // namespace Loomwork::Playables
