#pragma once

namespace Engine
{

// Enters the render components (camera, mesh renderers, lights, render settings) and the material
// asset in the registry under their full names ("Engine.Camera", ...). Safe to call more than once.
void RegisterRenderTypes();

} // namespace Engine
