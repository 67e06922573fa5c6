#pragma once

#include "engine/render/IVisibilityHandler.h"
#include "loomwork/core/triggers/Igniter.h"

namespace Loomwork::Core
{

// Fires when a renderer of its object starts being drawn by some camera, with its own object as
// invoker.
class IgniterVisible : public Igniter, public Engine::IVisibilityHandler
{
    ENGINE_COMPONENT(IgniterVisible, Igniter)

public:
    void OnBecameVisible() override { ExecuteTrigger(); }

    static void Reflect(Engine::TypeBuilder<IgniterVisible>& type)
    {
        type.Name("Loomwork.Core.IgniterVisible").Base<Igniter>();
    }
};

// Fires when no camera draws a renderer of its object any more, with its own object as invoker.
class IgniterInvisible : public Igniter, public Engine::IVisibilityHandler
{
    ENGINE_COMPONENT(IgniterInvisible, Igniter)

public:
    void OnBecameInvisible() override { ExecuteTrigger(); }

    static void Reflect(Engine::TypeBuilder<IgniterInvisible>& type)
    {
        type.Name("Loomwork.Core.IgniterInvisible").Base<Igniter>();
    }
};

} // namespace Loomwork::Core
