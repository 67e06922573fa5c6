#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

// What draws the probes of a world: the render system, where there is one that can draw.
class IReflectionProbeRenderer
{
public:
    virtual bool DrawsProbes() const = 0;

protected:
    ~IReflectionProbeRenderer() = default;
};

// The scene around a point rendered into a cube map (six square faces), shown by the reflective
// surfaces (a material's `reflectivity`) whose bounds' centre lies within `radius`; of several
// probes reaching a surface the nearest counts. A probe is rendered on request (RenderProbe):
// one face per frame with `timeSlicing`, so a rendering takes six frames, else all six faces in
// the frame after the request. Until its first rendering has finished a probe shows nothing.
// In a world that nothing draws, a request counts as finished at once (with a debug line).
class ReflectionProbe : public Component
{
    ENGINE_COMPONENT(ReflectionProbe, Component)

public:
    static constexpr int FACES = 6;

    float radius = 10.0f;
    // The side of each face in texels.
    int resolution = 128;
    // Multiplies what the surfaces reflect.
    float intensity = 1.0f;
    bool timeSlicing = true;
    // Asks for a rendering when the probe is first enabled.
    bool renderOnStart = true;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    // What the faces show where nothing is drawn.
    Color backgroundColor = Color::Black();
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    // Asks for a new rendering of the faces and returns its number.
    int RenderProbe();
    // Whether the rendering with that number (or a later one) has finished.
    bool IsFinishedRendering(int renderId) const { return renderId <= finished; }

    // For the renderer: the newest rendering asked for, and the one just finished.
    int RequestedRendering() const { return requested; }
    void FinishRendering(int renderId);

    void OnEnabled() override;

    static void Reflect(TypeBuilder<ReflectionProbe>& type);

private:
    int requested = 0;
    int finished = 0;
    bool started = false;
};

} // namespace Engine
