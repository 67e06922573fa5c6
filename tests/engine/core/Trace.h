/*
 * Gives tests a text log of component callbacks in call order. TracingComponent turns each
 * callback it overrides into a line and passes it to the Trace it points to; tests then compare
 * the whole list or count single lines. The component does not own the Trace and stays silent
 * until a test sets the pointer.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace Engine::Testing
{

// Collects what happened, in order, so a test can compare against the sequence it expects.
struct Trace
{
    std::vector<std::string> lines;

    void Add(std::string_view line) { lines.emplace_back(line); }
    void Clear() { lines.clear(); }
    std::size_t Count(std::string_view line) const
    {
        std::size_t count = 0;
        for (const auto& each : lines)
        {
            if (each == line)
                ++count;
        }
        return count;
    }
};

// Writes every callback it receives as "<name>.<callback>".
class TracingComponent : public Component
{
    ENGINE_COMPONENT(TracingComponent, Component)

public:
    // Must outlive the component, whose OnDestroyed still writes through it.
    Trace* trace = nullptr;
    std::string label;

    void OnCreated() override { Write("created"); }
    void OnEnabled() override { Write("enabled"); }
    void OnDisabled() override { Write("disabled"); }
    void OnFirstFrame() override { Write("first"); }
    void OnFrame() override { Write("frame"); }
    void OnAfterFrame() override { Write("after"); }
    void OnPhysicsStep() override { Write("physics"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Write("quit"); }
    void OnDestroyed() override { Write("destroyed"); }

private:
    void Write(std::string_view what)
    {
        // The name is read at each call, so renaming the object changes later lines unless a label
        // is set.
        if (trace != nullptr)
            trace->Add((label.empty() ? GetName() : label) + "." + std::string(what));
    }
};

} // namespace Engine::Testing
