#pragma once

namespace Engine
{

// Enters the audio assets and the audio source in the type registry (call before reading content).
void RegisterAudioTypes();

} // namespace Engine
