/*
 * Registers the audio asset types and the audio source in one call, so that content naming them
 * can be read.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflection/TypeRegistry.h"

namespace Engine
{

void RegisterAudioTypes()
{
    RegisterTypes<AudioClip, AudioMixerGroup, AudioMixer, AudioMixerSnapshot, AudioSource>();
}

} // namespace Engine
