#pragma once

namespace Engine
{

// Enters the render components (the camera) in the registry under their full names
// ("Engine.Camera"). Safe to call more than once.
void RegisterRenderTypes();

} // namespace Engine
