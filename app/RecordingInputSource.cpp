/*
 * Merges the events of several sources in order and copies what each poll adds into the recording,
 * stamped with that poll's number.
 */
#include "app/RecordingInputSource.h"

namespace Quillmark
{

RecordingInputSource::RecordingInputSource(std::vector<std::unique_ptr<Engine::InputSource>> sources,
                                           InputRecording* recording)
    : sources(std::move(sources)), recording(recording)
{
}

void RecordingInputSource::Poll(std::vector<Engine::InputEvent>& events)
{
    // Events the caller already had in the list stay out of the recording.
    const size_t first = events.size();
    for (auto& source : sources)
        source->Poll(events);
    if (recording != nullptr)
    {
        for (size_t index = first; index < events.size(); ++index)
            recording->events.push_back({served, events[index]});
    }
    // Raised last, so the first poll's events carry frame 0.
    ++served;
}

} // namespace Quillmark
