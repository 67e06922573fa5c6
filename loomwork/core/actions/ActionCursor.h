#pragma once

#include "engine/graphics/Cursor.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/Texture2DProperty.h"

namespace Loomwork::Core
{

// Changes the system pointer: its image (a texture, its hotspot in pixels from the top-left; an
// empty texture goes back to the system arrow), how it is held (free, locked in place and hidden,
// or kept in the window) and whether it shows; each only when its change flag is on.
class ActionCursor : public IAction
{
    ENGINE_COMPONENT(ActionCursor, IAction)

public:
    bool changeTexture = false;
    Variables::Texture2DProperty texture;
    Engine::Vector2 hotspot;
    bool changeCursorLock = false;
    Engine::CursorLockMode cursorLockMode = Engine::CursorLockMode::None;
    bool changeVisibility = false;
    bool isVisible = true;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCursor>& type);
};

} // namespace Loomwork::Core
