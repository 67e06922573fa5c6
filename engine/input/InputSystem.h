#pragma once

#include <memory>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/world/WorldSystem.h"

namespace Engine
{

// Builds the frame's input state at the start of every frame (frame step 1) from its source and
// makes it the state Input reads. Without a source given it reads a script, as tests and the
// headless driver want; the window driver installs its own source.
class InputSystem : public WorldSystem
{
public:
    explicit InputSystem(std::unique_ptr<InputSource> source = nullptr);
    ~InputSystem() override;

    void OnAttached() override;
    void BeginFrame() override;
    void OnTeardown() override;

    InputState& GetState() { return state; }
    const InputState& GetState() const { return state; }
    InputSource& GetSource() { return *source; }
    // The scripted source, or nullptr when another source is installed.
    ScriptedInputSource* GetScript() { return dynamic_cast<ScriptedInputSource*>(source.get()); }
    void SetSource(std::unique_ptr<InputSource> newSource);

private:
    std::unique_ptr<InputSource> source;
    InputState state;
    std::vector<InputEvent> events;
};

} // namespace Engine
