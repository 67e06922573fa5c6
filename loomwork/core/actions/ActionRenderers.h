#pragma once

#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/Material.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/BoolProperty.h"
#include "loomwork/variables/ColorProperty.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/Texture2DProperty.h"

namespace Loomwork::Core
{

// Sets the colour of the target's mesh renderer (it multiplies the material's base colour, for
// that renderer only).
class ActionChangeColor : public IAction
{
    ENGINE_COMPONENT(ActionChangeColor, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    Variables::ColorProperty color{Engine::Color::White()};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionChangeColor>& type);
};

// Sets the main texture of the target's mesh renderer, for that renderer only: other renderers
// of the same material keep the material's texture. An empty texture shows none (white).
class ActionChangeTexture : public IAction
{
    ENGINE_COMPONENT(ActionChangeTexture, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    Variables::Texture2DProperty texture;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionChangeTexture>& type);
};

// Replaces the material of the target's mesh renderer. A mesh renderer has one material slot,
// index 0; any other index changes nothing.
class ActionChangeMaterial : public IAction
{
    ENGINE_COMPONENT(ActionChangeMaterial, IAction)

public:
    Engine::AssetRef<Engine::Material> material;
    TargetGameObject targetRenderer{TargetGameObject::Target::GameObject};
    Variables::NumberProperty materialIndex{0.0f};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionChangeMaterial>& type);
};

// Sets range, intensity and colour of the target's light, each only when its change flag is on.
class ActionLight : public IAction
{
    ENGINE_COMPONENT(ActionLight, IAction)

public:
    TargetGameObject lightTarget{TargetGameObject::Target::GameObject};
    bool changeRange = false;
    Variables::NumberProperty range{10.0f};
    bool changeIntensity = false;
    Variables::NumberProperty intensity{1.0f};
    bool changeColor = false;
    Variables::ColorProperty color{Engine::Color::White()};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionLight>& type);
};

// Changes the main camera's field of view (the camera on the camera hook's object): at once when
// `duration` is about 0 or less, else over `duration` seconds of game time along an exponential
// in-out curve, landing exactly on the value. Without a main camera there is nothing to do.
class ActionCameraFOV : public IAction
{
    ENGINE_COMPONENT(ActionCameraFOV, IAction)

public:
    Variables::NumberProperty duration{0.0f};
    Variables::NumberProperty fieldOfView{60.0f}; // degrees

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraFOV>& type);
};

} // namespace Loomwork::Core
