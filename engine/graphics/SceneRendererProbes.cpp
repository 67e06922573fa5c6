// The reflection probes of the 3D pass: each probe's cube map rendered face by face from its
// position, and the surfaces within a probe's radius mirroring it.

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/graphics/SceneRenderer.h"
#include "engine/log/Log.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

namespace
{

// The cubes take consecutive texture units from here: slot 0 is on unit 3, slot 3 on unit 6.
// FindProbeUniforms and BindProbes must both count from this value, or the samplers read the wrong
// units.
constexpr int FIRST_PROBE_UNIT = 3;

// The world axes of a cube face as the GL samples it: a direction d shows at face coordinates
// (s·d, t·d) / (m·d), with the faces in the GL's order +x, -x, +y, -y, +z, -z.
struct FaceAxes
{
    Vector3 s, t, m;
};

const std::array<FaceAxes, ReflectionProbe::FACES>& Faces()
{
    static const std::array<FaceAxes, ReflectionProbe::FACES> faces = {{
        {Vector3(0, 0, -1), Vector3(0, -1, 0), Vector3(1, 0, 0)},
        {Vector3(0, 0, 1), Vector3(0, -1, 0), Vector3(-1, 0, 0)},
        {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0, -1, 0)},
        {Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(0, 0, 1)},
        {Vector3(-1, 0, 0), Vector3(0, -1, 0), Vector3(0, 0, -1)},
    }};
    return faces;
}

// World to clip space for one face: a 90 degree square view from `eye` along the face's axis,
// depth mapped to -1 (near) .. 1 (far) as the cameras do. The face is mirrored against a camera's
// view, so its front faces wind the other way on screen.
Matrix4x4 FaceViewProjection(const FaceAxes& axes, const Vector3& eye, float nearPlane, float farPlane)
{
    // a and b are chosen so that, after the division by w (the distance along the face's axis),
    // the near plane lands on -1 and the far plane on 1. With near 1 and far 3, a is 2 and b is
    // -3: distance 1 gives (2 - 3) / 1 = -1, distance 3 gives (6 - 3) / 3 = 1. Equal planes would
    // divide by zero, so RenderProbeFace keeps them apart.
    const float a = (farPlane + nearPlane) / (farPlane - nearPlane);
    const float b = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    const float depth = -Vector3::Dot(axes.m, eye);
    Matrix4x4 m = Matrix4x4::Zero();
    // No scale is needed, since the tangent of half of 90 degrees is 1. For the +x face with the
    // eye at the origin, the point (2, 0, -1) gets x = 1 and w = 2, so it shows at 0.5.
    m.SetRow(0, Vector4(axes.s.x, axes.s.y, axes.s.z, -Vector3::Dot(axes.s, eye)));
    m.SetRow(1, Vector4(axes.t.x, axes.t.y, axes.t.z, -Vector3::Dot(axes.t, eye)));
    m.SetRow(2, Vector4(axes.m.x * a, axes.m.y * a, axes.m.z * a, depth * a + b));
    m.SetRow(3, Vector4(axes.m.x, axes.m.y, axes.m.z, depth));
    return m;
}

void Delete(unsigned& texture, unsigned& depth, unsigned& framebuffer)
{
    // The GL ignores the name 0 in these calls, so a cube that was never filled can be passed too.
    // The names are zeroed through the references, which makes a second call harmless.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
    texture = depth = framebuffer = 0;
}

} // namespace

void SceneRenderer::FindProbeUniforms()
{
    // The program must be linked by now. A name the linker dropped gives location -1, which the
    // glUniform calls silently ignore.
    const GLuint id = program.Id();
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    probeUniforms = ProbeUniforms{at("uEye"),
                                  at("uEyeAxis"),
                                  at("uReflectivity"),
                                  at("uProbesOn"),
                                  at("uProbeIntensities"),
                                  {at("uProbe0"), at("uProbe1"), at("uProbe2"), at("uProbe3")}};
    // Samplers of two kinds must never share a unit, not even in a pass that samples neither.
    program.Use();
    for (int slot = 0; slot < MAX_FRAME_PROBES; ++slot)
        glUniform1i(probeUniforms.cubes[slot], FIRST_PROBE_UNIT + slot);
    // No program is in use after this, so the caller has to select one again before it sets
    // uniforms or draws.
    glUseProgram(0);
}

// Writes into the program in use, which must be the scene program. The axis is normalised here
// because the shader reflects it as it is when w is 1; a perspective view takes the direction from
// the eye to each pixel instead.
void SceneRenderer::SetEye(const Vector3& position, const Vector3& forward, bool orthographic)
{
    glUniform3f(probeUniforms.eye, position.x, position.y, position.z);
    const Vector3 axis = forward.Normalized();
    glUniform4f(probeUniforms.eyeAxis, axis.x, axis.y, axis.z, orthographic ? 1.0f : 0.0f);
}

// Frees the probe's GL objects before its entry goes, as the entry holds their names. An id
// without a cube does nothing.
void SceneRenderer::ForgetProbe(std::int64_t probeId)
{
    auto found = probeCubes.find(probeId);
    if (found == probeCubes.end())
        return;
    Delete(found->second.texture, found->second.depth, found->second.framebuffer);
    probeCubes.erase(found);
}

// True once all six faces have been drawn at the present size. It stays true while the same cube
// is rendered again, so the surfaces keep their reflection meanwhile, and turns false when the
// cube is made anew at another size.
bool SceneRenderer::HasProbeContents(std::int64_t probeId) const
{
    auto found = probeCubes.find(probeId);
    return found != probeCubes.end() && found->second.complete;
}

void SceneRenderer::ReleaseProbes()
{
    for (auto& [id, cube] : probeCubes)
        Delete(cube.texture, cube.depth, cube.framebuffer);
    probeCubes.clear();
}

// Gives the first MAX_FRAME_PROBES probes that have contents a slot each, in scene order, and
// writes the slot of the nearest one in reach into each reflective item's flags. BindProbes binds
// the cubes by the same list, so this has to run before the RenderProbes call whose cubes the
// items are to mirror.
void SceneRenderer::AssignProbes(const RenderScene& scene)
{
    shownProbes.clear();
    for (const ReflectionProbe* probe : scene.probes)
    {
        if (shownProbes.size() == static_cast<std::size_t>(MAX_FRAME_PROBES))
            break;
        if (HasProbeContents(probe->GetInstanceId()))
            shownProbes.push_back(probe);
    }
    if (shownProbes.empty())
        return;
    std::array<Vector3, MAX_FRAME_PROBES> positions;
    for (std::size_t slot = 0; slot < shownProbes.size(); ++slot)
        positions[slot] = shownProbes[slot]->GetTransform().GetPosition();
    for (DrawItem& item : items)
    {
        if (item.material->reflectivity <= 0.0f || item.material->unlit)
            continue;
        const Vector3 centre = item.bounds.Center();
        int best = -1;
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t slot = 0; slot < shownProbes.size(); ++slot)
        {
            // Squared distances are compared, which saves the root: a centre 3 and 4 units away
            // along two axes has 25 and just counts as inside radius 5. On a tie the lower slot
            // wins.
            const float distance = (centre - positions[slot]).SqrMagnitude();
            const float radius = shownProbes[slot]->radius;
            if (distance <= radius * radius && distance < nearest)
            {
                nearest = distance;
                best = static_cast<int>(slot);
            }
        }
        // Bits 1-3 hold the slot plus one, so 0 means no probe and bit 0 stays free for the shadow
        // flag: slot 0 adds 2, slot 3 adds 8. The bits are only ORed in, so they must be clear
        // beforehand.
        if (best >= 0)
            item.instance.flags |= (best + 1) << 1;
    }
}

void SceneRenderer::BindProbes(bool shown)
{
    glUniform1i(probeUniforms.probesOn, shown && !shownProbes.empty() ? 1 : 0);
    float intensities[MAX_FRAME_PROBES] = {};
    for (int slot = 0; slot < MAX_FRAME_PROBES; ++slot)
    {
        unsigned texture = 0;
        if (shown && static_cast<std::size_t>(slot) < shownProbes.size())
        {
            // Looked up by id at each bind, because RenderProbes may have replaced the texture
            // since AssignProbes ran.
            texture = probeCubes[shownProbes[slot]->GetInstanceId()].texture;
            intensities[slot] = shownProbes[slot]->intensity;
        }
        // Nothing is bound while faces draw: a face never samples the cube it is drawn into.
        glActiveTexture(GL_TEXTURE0 + FIRST_PROBE_UNIT + slot);
        glBindTexture(GL_TEXTURE_CUBE_MAP, texture);
    }
    // One vec4 is read from the array, so it needs at least four floats; slots without a probe
    // stay at 0.
    glUniform4fv(probeUniforms.intensities, 1, intensities);
    glActiveTexture(GL_TEXTURE0);
}

// Works through the probes' requested renderings, then binds the finished cubes for the main view.
// A cube's `rendering` holds the request being served, 0 when idle, and `face` the next face to
// draw, so that a time-sliced rendering can go on over several calls.
void SceneRenderer::RenderProbes(const RenderScene& scene, RenderStats& stats)
{
    BindProbes(false);
    bool drew = false;
    for (ReflectionProbe* probe : scene.probes)
    {
        const std::int64_t id = probe->GetInstanceId();
        // Tested before the map's operator[] below, which would otherwise add an empty cube for a
        // probe with nothing to render.
        if (probe->IsFinishedRendering(probe->RequestedRendering()) && probeCubes.count(id) == 0)
            continue;
        ProbeCube& cube = probeCubes[id];
        if (cube.rendering == 0)
        {
            if (probe->IsFinishedRendering(probe->RequestedRendering()))
                continue;
            // The request is noted once at the start. One made while the faces are being drawn is
            // not mixed in; it is picked up after this one finishes.
            cube.rendering = probe->RequestedRendering();
            cube.face = 0;
        }
        const int size = std::clamp(probe->resolution, 8, 2048);
        // A change of resolution during a rendering starts again at face 0. On an idle probe it
        // takes effect only with the next request, since the loop has moved on before this point.
        if (cube.size != size)
        {
            Delete(cube.texture, cube.depth, cube.framebuffer);
            cube.size = size;
            cube.face = 0;
            cube.complete = false;
            glGenTextures(1, &cube.texture);
            glBindTexture(GL_TEXTURE_CUBE_MAP, cube.texture);
            for (int face = 0; face < ReflectionProbe::FACES; ++face)
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA8, size, size, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, nullptr);
            // Only level 0 exists, and the GL's default minifying filter wants mipmaps; without
            // this the cube would be incomplete and sample as black.
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
            glGenRenderbuffers(1, &cube.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, cube.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glGenFramebuffers(1, &cube.framebuffer);
            glBindFramebuffer(GL_FRAMEBUFFER, cube.framebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, cube.depth);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X,
                                   cube.texture, 0);
            // Set before the check, as the framebuffer binding has changed even if the cube fails.
            drew = true;
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            {
                // Counted as rendered, so nothing waits for it; asked again, it is tried again.
                Log::Error(fmt::format("The GL cannot render a reflection probe of {}² texels", size),
                           &probe->GetGameObject());
                Delete(cube.texture, cube.depth, cube.framebuffer);
                // The clamp above never gives 0, so the next request finds a different size and
                // makes the buffers again.
                cube.size = 0;
                probe->FinishRendering(cube.rendering);
                cube.rendering = 0;
                continue;
            }
        }
        // With time slicing a rendering takes six calls, one face each; otherwise all six faces
        // are drawn in this call.
        const int faces = probe->timeSlicing ? 1 : ReflectionProbe::FACES;
        for (int i = 0; i < faces && cube.face < ReflectionProbe::FACES; ++i)
            RenderProbeFace(*probe, cube, cube.face++, stats);
        drew = true;
        if (cube.face == ReflectionProbe::FACES)
        {
            cube.complete = true;
            probe->FinishRendering(cube.rendering);
            cube.rendering = 0;
        }
    }
    if (drew)
    {
        // Puts back the pass's framebuffer and winding. The viewport, scissor test and clear
        // colour stay as RenderProbeFace left them.
        glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer);
        glFrontFace(GL_CW);
    }
    BindProbes(true);
}

void SceneRenderer::RenderProbeFace(const ReflectionProbe& probe, ProbeCube& cube, int face,
                                    RenderStats& stats)
{
    glBindFramebuffer(GL_FRAMEBUFFER, cube.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                           cube.texture, 0);
    glViewport(0, 0, cube.size, cube.size);
    // glClear obeys both the scissor test and the depth mask, so both are set first; all six faces
    // share one depth buffer, and a partial clear would leave depths of the previous face.
    glDisable(GL_SCISSOR_TEST);
    const Color& clear = probe.backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFrontFace(GL_CCW);
    const float nearPlane = std::max(probe.nearClipPlane, 0.001f);
    // Keeps far at least twice near, so the projection never divides by zero: near 0.3 with far
    // 0.1 is drawn with far 0.6.
    const float farPlane = std::max(probe.farClipPlane, nearPlane * 2.0f);
    const FaceAxes& axes = Faces()[static_cast<std::size_t>(face)];
    const Vector3 eye = probe.GetTransform().GetPosition();
    DrawView(FaceViewProjection(axes, eye, nearPlane, farPlane), eye, axes.m, probe.cullingMask, false,
             stats);
    ++stats.probeFaces;
}

} // namespace Engine
