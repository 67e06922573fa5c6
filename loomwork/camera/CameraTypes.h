#pragma once

namespace Loomwork::Camera
{

// Enters the camera module's types in the type registry (call before reading content).
void RegisterCameraTypes();

} // namespace Loomwork::Camera
