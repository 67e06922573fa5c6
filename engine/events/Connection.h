#pragma once

#include <memory>
#include <utility>

namespace Engine
{

namespace Detail
{
struct EventSlotBase
{
    bool connected = true;
};
} // namespace Detail

// Returned by Event::Connect; disconnecting through it is optional (a subscriber object's
// connections end with it anyway). Copies refer to the same connection.
class Connection
{
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<Detail::EventSlotBase> slot) : slot(std::move(slot)) {}

    void Disconnect()
    {
        if (auto locked = slot.lock())
            locked->connected = false;
        slot.reset();
    }
    bool IsConnected() const
    {
        auto locked = slot.lock();
        return locked != nullptr && locked->connected;
    }

private:
    std::weak_ptr<Detail::EventSlotBase> slot;
};

// Disconnects when it goes out of scope.
class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : connection(std::move(connection)) {}
    ScopedConnection(ScopedConnection&&) noexcept = default;
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        if (this != &other)
        {
            connection.Disconnect();
            connection = std::move(other.connection);
            other.connection = Connection();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection.Disconnect(); }

    void Disconnect() { connection.Disconnect(); }
    bool IsConnected() const { return connection.IsConnected(); }

private:
    Connection connection;
};

} // namespace Engine
