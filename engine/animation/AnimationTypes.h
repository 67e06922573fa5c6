#pragma once

namespace Engine
{

// Enters the animation assets and the animator in the type registry (call before reading content).
void RegisterAnimationTypes();

} // namespace Engine
