/*
 * Appends to the caller's list those events of a clip that one step of playback passed, by turning
 * normalized times into seconds and testing each event against the window between them. It keeps
 * nothing between calls, so steps have to join up, each starting where the last one ended.
 */
#include "engine/animation/FiredEvent.h"

#include <cmath>

namespace Engine
{

void CollectClipEvents(const AnimationClip& clip, bool looping, double from, double to, bool includeStart,
                       float weight, FiredEvents& out)
{
    if (clip.events.empty() || !(weight > 0.0F) || to < from)
        return;
    const double length = clip.GetLength();
    if (!(length > 0.0))
        return;
    // The start is normally open because the step before, closed at its end, already took an event
    // exactly there.
    auto inWindow = [&](double start, double end, bool closedStart, double at)
    { return (closedStart ? at >= start : at > start) && at <= end; };
    if (!looping)
    {
        // On a 2 s clip, 0.9 to 1.2 tests 1.8 to 2.0; the next step has both ends at 2.0, so the
        // last event does not repeat.
        const double start = std::min(from, 1.0) * length;
        const double end = std::min(to, 1.0) * length;
        if (end <= start && !includeStart)
            return;
        for (const ClipEvent& event : clip.events)
        {
            if (inWindow(start, end, includeStart, event.time))
                out.push_back({&event, &clip, weight});
        }
        return;
    }
    const double fromCycle = std::floor(from);
    const double toCycle = std::floor(to);
    // From 0.9 to 1.1 on a 2 s clip gives start 1.8 and end 0.2.
    const double start = (from - fromCycle) * length;
    const double end = (to - toCycle) * length;
    for (const ClipEvent& event : clip.events)
    {
        bool passed = false;
        if (fromCycle == toCycle)
            passed = inWindow(start, end, includeStart, event.time);
        else
            // Across the wrap: the rest of the first cycle, then the start of the last one. An event
            // fires once per frame however many cycles a long frame covers.
            passed =
                inWindow(start, length, includeStart, event.time) || inWindow(0.0, end, true, event.time);
        if (passed)
            out.push_back({&event, &clip, weight});
    }
}

} // namespace Engine
