#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine
{

// Work that finishes in a later frame (a scene load or unload). A routine waits for it by
// yielding the shared pointer; code can also ask for a callback.
class AsyncOperation
{
public:
    bool IsDone() const { return done; }
    // False when the operation failed (e.g. an unknown scene name); meaningful once done.
    bool Succeeded() const { return succeeded; }
    float Progress() const { return done ? 1.0f : progress; }

    void SetProgress(float value) { progress = value; }
    // Marks the operation done and runs the callbacks, once. A callback that throws is logged;
    // the others still run.
    void Complete(bool success);
    // Runs at completion, or at once when already done.
    void OnCompleted(std::function<void(const AsyncOperation&)> callback)
    {
        if (done)
        {
            if (callback)
                callback(*this);
            return;
        }
        onCompleted.push_back(std::move(callback));
    }

private:
    std::vector<std::function<void(const AsyncOperation&)>> onCompleted;
    float progress = 0.0f;
    bool done = false;
    bool succeeded = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace Engine
