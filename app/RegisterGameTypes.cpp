#include "app/Application.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/graphics/ModelInstance.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "game/GameRulesTypes.h"
#include "loomwork/camera/CameraTypes.h"
#include "loomwork/characters/CharactersTypes.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/presentation/PresentationTypes.h"
#include "loomwork/variables/VariablesTypes.h"

namespace Quillmark
{

void RegisterGameTypes()
{
    // Each module registers its types from a function of its own; they are called from here so
    // that every type content can name is known before the first file is read. (Static
    // registration objects in the modules' static libraries would not be linked in.) Every one of
    // them may be called again, so this may be too.
    Engine::RegisterAnimationTypes();
    Engine::RegisterPhysicsTypes();
    Engine::RegisterNavigationTypes();
    Engine::RegisterRenderTypes();
    Engine::RegisterGraphicsTypes();
    Engine::RegisterUITypes();
    Engine::RegisterAudioTypes();
    Loomwork::Core::RegisterCoreTypes();
    Loomwork::Characters::RegisterCharactersTypes();
    Loomwork::Camera::RegisterCameraTypes();
    Loomwork::Core::RegisterPersistenceTypes();
    Loomwork::Variables::RegisterVariablesTypes();
    Loomwork::Core::RegisterPresentationTypes();
    RegisterGameRulesTypes();
}

} // namespace Quillmark
