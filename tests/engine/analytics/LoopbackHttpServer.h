/*
 * Gives upload tests a real HTTP endpoint whose answers are scripted. The constructor opens a
 * listening socket and starts a thread that accepts one connection at a time, reads the request,
 * records its body and replies with the next status. The test thread reads the recorded bodies
 * through a locked copy, and the destructor stops the thread and joins it.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing
{

// A one-thread HTTP server on 127.0.0.1 for upload tests: it answers each request with the next
// status of its script (the last one repeats) and keeps every request body.
class LoopbackHttpServer
{
public:
    // The script needs at least one status, because its last index is computed as size() - 1.
    explicit LoopbackHttpServer(std::vector<int> statuses) : statuses(std::move(statuses))
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so tests running side by side don't collide;
        // getsockname then reads back the chosen one for Url().
        address.sin_port = 0;
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener, 8);
        socklen_t length = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known.
        thread = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer()
    {
        stopping = true;
        // On Linux this wakes a blocked accept with an error, which ends Serve, so the join can
        // finish.
        shutdown(listener, SHUT_RDWR);
        close(listener);
        thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/events"; }
    std::vector<std::string> Bodies() const
    {
        std::lock_guard lock(mutex);
        return bodies;
    }

private:
    void Serve()
    {
        while (!stopping)
        {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string request = ReadRequest(connection);
            int status = 200;
            {
                std::lock_guard lock(mutex);
                // The number of bodies kept so far picks the status, so it must be read before
                // push_back. With {503, 200} the first request gets 503, the second 200, and a
                // third min(2, 1) = 1, again 200.
                const size_t index = std::min(bodies.size(), statuses.size() - 1);
                status = statuses[index];
                bodies.push_back(request.substr(std::min(request.size(), request.find("\r\n\r\n") + 4)));
            }
            const std::string answer = "HTTP/1.1 " + std::to_string(status) +
                                       " Scripted\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            // MSG_NOSIGNAL keeps a client that has already hung up from killing the test process
            // with SIGPIPE.
            send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }

    static std::string ReadRequest(int connection)
    {
        std::string request;
        char buffer[4096];
        // npos means the end of the headers hasn't arrived yet, so the total length is still
        // unknown.
        size_t expected = std::string::npos;
        while (expected == std::string::npos || request.size() < expected)
        {
            const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
            const size_t headerEnd = request.find("\r\n\r\n");
            if (expected == std::string::npos && headerEnd != std::string::npos)
            {
                size_t length = 0;
                const size_t field = request.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". The name is matched with exactly this
                // spelling, and only inside the headers; without it the body counts as empty.
                if (field != std::string::npos && field < headerEnd)
                    length = std::stoul(request.substr(field + 16));
                expected = headerEnd + 4 + length;
            }
        }
        return request;
    }

    std::vector<int> statuses;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::vector<std::string> bodies;
    std::thread thread;
};

} // namespace Engine::Testing
