#pragma once

namespace Loomwork::Core
{

// Enters the audio manager, its save record and the audio actions in the type registry (and the
// engine's audio types they name).
void RegisterPresentationTypes();

} // namespace Loomwork::Core
