#pragma once

namespace Engine
{

// The GLSL sources of the renderer's programs (OpenGL 3.3 core).
struct Shaders
{
    static const char* const SCENE_VERTEX;
    static const char* const SCENE_FRAGMENT;
    static const char* const UI_VERTEX;
    static const char* const UI_FRAGMENT;
    // Point lights one frame can hold; each object uses up to eight of them.
    static constexpr int MAX_FRAME_POINT_LIGHTS = 64;
};

} // namespace Engine
