#pragma once

namespace Engine
{

// Where the 3D pass draws when the quality level asks for multisampling or a render scale: an
// offscreen framebuffer of the scaled size (multisampled when asked), resolved and scaled up into
// the output framebuffer afterwards, so the UI drawn next is at the full size. At scale 1 without
// multisampling the pass draws straight into the output. Needs a current OpenGL 3.3 context.
class SceneTarget
{
public:
    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the buffers for an output of width × height drawn at `scale` with `samples` per
    // pixel (clamped to what the GL offers) and binds the framebuffer to draw into.
    void Begin(int width, int height, float scale, int samples);
    // The size the 3D pass draws at, and its framebuffer (0: the output itself).
    int Width() const { return drawWidth; }
    int Height() const { return drawHeight; }
    unsigned Framebuffer() const { return drawFramebuffer; }
    int Samples() const { return samples; }
    // Resolves and scales the pass into the output framebuffer (0) and binds that.
    void End();

private:
    void Release();

    int outputWidth = 0;
    int outputHeight = 0;
    int drawWidth = 0;
    int drawHeight = 0;
    int samples = 1;
    unsigned drawFramebuffer = 0;
    // The buffers as made: the pass (multisampled or scaled), and the resolve step of a multisampled one.
    unsigned framebuffer = 0, colour = 0, depth = 0;
    unsigned resolveFramebuffer = 0, resolveColour = 0;
    int madeWidth = 0, madeHeight = 0, madeSamples = 0;
    int maxSamples = 0;
    int toldWanted = 0; // the sample count asked for last, so that a clamp is told once
};

} // namespace Engine
