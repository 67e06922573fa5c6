#pragma once

namespace Engine
{

// How a canvas is placed. The numbers are the ones content stores.
enum class RenderMode : int
{
    ScreenSpaceOverlay = 0, // over everything, in screen pixels
    ScreenSpaceCamera = 1,  // a plane in front of a camera, filling its view
    WorldSpace = 2,         // a rectangle in the scene, seen through a camera
};

} // namespace Engine
