#pragma once

namespace Engine
{

class EventSystem;

// What every UI event carries. A handler that sets `used` tells the sender it took care of it.
class BaseEventData
{
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    EventSystem* GetEventSystem() const { return eventSystem; }
    void Use() { used = true; }
    bool IsUsed() const { return used; }
    void Reset() { used = false; }

private:
    EventSystem* eventSystem;
    bool used = false;
};

} // namespace Engine
