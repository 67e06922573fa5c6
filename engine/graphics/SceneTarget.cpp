/*
 * Chooses for each pass between drawing straight into framebuffer 0 and drawing into an offscreen
 * buffer that is copied there afterwards. Begin settles the size and sample count, and makes the
 * buffers again only when these differ from the ones last made; End does the resolve and the copy,
 * and has nothing to do on the direct path. Each Begin is thus to be followed by the drawing and
 * then by End. The size, sample count and framebuffer reported in between are those really used,
 * also after a fallback.
 */
#include "engine/graphics/SceneTarget.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine
{

SceneTarget::~SceneTarget()
{
    Release();
}

void SceneTarget::Release()
{
    // Names of 0 are ignored by the GL, so this can run with nothing made. Clearing the made sizes
    // forces the next offscreen Begin to build, as a draw size is at least 1. The context must
    // still be current, also in the destructor.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteFramebuffers(1, &resolveFramebuffer);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &resolveColour);
    framebuffer = resolveFramebuffer = colour = depth = resolveColour = 0;
    madeWidth = madeHeight = madeSamples = 0;
}

void SceneTarget::Begin(int width, int height, float scale, int wantedSamples)
{
    outputWidth = std::max(width, 1);
    outputHeight = std::max(height, 1);
    if (maxSamples == 0)
    {
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        maxSamples = std::max(maxSamples, 1);
    }
    const int wanted = std::max(wantedSamples, 1);
    if (wanted > maxSamples && wanted != toldWanted)
        Log::Info(
            fmt::format("The GL draws at most {} samples per pixel; {} were asked for", maxSamples, wanted));
    toldWanted = wanted;
    samples = std::min(wanted, maxSamples);
    // Rounded to the nearest pixel and at least 1: a width of 1921 at scale 0.5 gives 960.5, so
    // 961.
    drawWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputWidth) * scale)));
    drawHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(outputHeight) * scale)));
    if (samples == 1 && drawWidth == outputWidth && drawHeight == outputHeight)
    {
        // After a failed request there is no framebuffer, so the made sizes survive here and the
        // same request is not tried again later.
        if (framebuffer != 0)
            Release();
        drawFramebuffer = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (drawWidth != madeWidth || drawHeight != madeHeight || samples != madeSamples)
    {
        Release();
        madeWidth = drawWidth;
        madeHeight = drawHeight;
        madeSamples = samples;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        // A sample count of 0 makes ordinary storage, which End can scale in a single blit; a
        // multisampled buffer cannot be scaled that way.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, drawWidth,
                                         drawHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24,
                                         drawWidth, drawHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        // A multisampled pass is resolved at its own size into a buffer of its own format (a
        // resolve can neither scale nor change the format), then copied out.
        if (samples > 1)
        {
            glGenFramebuffers(1, &resolveFramebuffer);
            glGenRenderbuffers(1, &resolveColour);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColour);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, drawWidth, drawHeight);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        {
            Log::Error(
                fmt::format("The GL cannot draw into a {}x{} buffer with {} samples; drawing at full size "
                            "without multisampling",
                            drawWidth, drawHeight, samples));
            Release();
            // Not made again every frame: the same request keeps the plain path.
            madeWidth = drawWidth;
            madeHeight = drawHeight;
            madeSamples = samples;
        }
    }
    // Still 0 only when the buffers could not be made, in this call or an earlier one with the
    // same request. The draw size and samples are set to the direct path's so that the getters and
    // End agree with it.
    if (framebuffer == 0)
    {
        drawWidth = outputWidth;
        drawHeight = outputHeight;
        samples = 1;
        drawFramebuffer = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    drawFramebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void SceneTarget::End()
{
    if (drawFramebuffer == 0)
        return;
    // Blits into a framebuffer are clipped by the scissor test, so one left on would cut the
    // picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    if (resolveFramebuffer != 0)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        glBlitFramebuffer(0, 0, drawWidth, drawHeight, 0, 0, drawWidth, drawHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // The copy below then reads the resolved picture instead of the multisampled one.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel, so filtering is used only when the picture is really
    // scaled. Only colour is copied, not depth.
    const bool scaled = drawWidth != outputWidth || drawHeight != outputHeight;
    glBlitFramebuffer(0, 0, drawWidth, drawHeight, 0, 0, outputWidth, outputHeight, GL_COLOR_BUFFER_BIT,
                      scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace Engine
