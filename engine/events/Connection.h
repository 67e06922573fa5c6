#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Engine
{

namespace Detail
{
// How a connection reaches the event that made it. The event owns it, so it expires with the
// event; one per event, made on its first connection, whatever the number of subscribers.
struct EventLink
{
    void* event = nullptr;
    void (*disconnect)(void* event, std::uint64_t id) = nullptr;
    bool (*isConnected)(const void* event, std::uint64_t id) = nullptr;
};
} // namespace Detail

// Returned by Event::Connect; disconnecting through it is optional (a subscriber object's
// connections end with it anyway). Copies refer to the same connection.
class Connection
{
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::EventLink> link, std::uint64_t id) : link(std::move(link)), id(id) {}

    void Disconnect()
    {
        if (auto locked = link.lock())
            locked->disconnect(locked->event, id);
        link.reset();
    }
    // False once disconnected, once its subscriber is gone and once the event is gone.
    bool IsConnected() const
    {
        auto locked = link.lock();
        return locked != nullptr && locked->isConnected(locked->event, id);
    }

private:
    std::weak_ptr<Detail::EventLink> link;
    std::uint64_t id = 0;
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
