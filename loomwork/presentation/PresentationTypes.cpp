/*
 * Enters the presentation types in the type registry with a single call: the engine's audio types
 * first, then AudioManager, then the audio actions.
 */
#include "loomwork/presentation/PresentationTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/reflection/TypeRegistry.h"
#include "loomwork/presentation/ActionAudioMixerParameter.h"
#include "loomwork/presentation/ActionAudioPause.h"
#include "loomwork/presentation/ActionAudioSnapshot.h"
#include "loomwork/presentation/ActionPlayMusic.h"
#include "loomwork/presentation/ActionPlaySound.h"
#include "loomwork/presentation/ActionPlaySound3D.h"
#include "loomwork/presentation/ActionStopAllSound.h"
#include "loomwork/presentation/ActionStopMusic.h"
#include "loomwork/presentation/ActionStopSound.h"
#include "loomwork/presentation/ActionVolume.h"
#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

void RegisterPresentationTypes()
{
    Engine::RegisterAudioTypes();
    Engine::RegisterTypes<AudioManager>();
    // The types are named one by one as template arguments, so a new audio action has to be added
    // to this list and its header included above; nothing here finds it by itself.
    Engine::RegisterTypes<ActionPlayMusic, ActionPlaySound, ActionPlaySound3D, ActionStopMusic,
                          ActionStopSound, ActionStopAllSound, ActionVolume, ActionAudioMixerParameter,
                          ActionAudioPause, ActionAudioSnapshot>();
}

} // namespace Loomwork::Core
