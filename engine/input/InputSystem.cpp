/*
 * Each BeginFrame polls the input source into a reused event list, folds the events into the state
 * and makes that state current; teardown and destruction withdraw it.
 */
#include "engine/input/InputSystem.h"

#include "engine/world/World.h"

namespace Engine
{

InputSystem::InputSystem(std::unique_ptr<InputSource> source) : source(std::move(source))
{
    // The parameter hides the member and has already been moved from, so only this->source tells
    // whether a source was given.
    if (this->source == nullptr)
        this->source = std::make_unique<ScriptedInputSource>();
}

InputSystem::~InputSystem()
{
    // Another system may have installed its own state since, and that one must stay.
    if (InputState::Current() == &state)
        InputState::SetCurrent(nullptr);
}

void InputSystem::OnAttached()
{
    InputState::SetCurrent(&state);
}

void InputSystem::BeginFrame()
{
    events.clear();
    source->Poll(events);
    state.Update(events, GetWorld().GetClock().RealDeltaTime());
    InputState::SetCurrent(&state);
}

void InputSystem::OnTeardown()
{
    if (InputState::Current() == &state)
        InputState::SetCurrent(nullptr);
}

void InputSystem::SetSource(std::unique_ptr<InputSource> newSource)
{
    source = newSource != nullptr ? std::move(newSource) : std::make_unique<ScriptedInputSource>();
}

} // namespace Engine
