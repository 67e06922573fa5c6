/*
 * Turns a batch of outbox events into one JSON document and posts it to the endpoint with libcurl,
 * blocking until the transfer ends. Send reports success for a 2xx answer and otherwise fills in
 * an error; it neither retries nor removes events, which is left to the caller. EndpointProblem is
 * a separate check of the URL, returning an empty string when it finds nothing to object to;
 * neither the constructor nor Send runs it.
 */
#include "engine/analytics/AnalyticsUploader.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace Engine
{

namespace
{

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The host of an absolute URL as written ("[::1]" keeps its brackets), or empty.
std::string HostOf(std::string_view url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return {};
    std::string_view rest = url.substr(scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos)
        rest = rest.substr(at + 1);
    // An IPv6 literal contains colons, so it is cut at its bracket and not at the port. With no
    // closing bracket, npos + 1 wraps to 0 and the host comes out empty.
    if (!rest.empty() && rest.front() == '[')
        return std::string(rest.substr(0, rest.find(']') + 1));
    return Lower(rest.substr(0, rest.find(':')));
}

// A literal IPv4 address in 127.0.0.0/8 (a name that merely starts with "127." is not one).
bool IsLoopbackAddress(const std::string& host)
{
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

size_t Discard(char* data, size_t size, size_t count, void* user)
{
    (void)data;
    (void)user;
    // Reporting fewer bytes than were received would make libcurl abort the transfer.
    return size * count;
}

void InitialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

std::string AnalyticsUploader::EndpointProblem(std::string_view endpoint)
{
    const std::string lower = Lower(endpoint);
    const bool https = lower.rfind("https://", 0) == 0;
    const bool http = lower.rfind("http://", 0) == 0;
    if (!https && !http)
        return "the analytics endpoint must be an http(s) URL";
    const std::string host = HostOf(endpoint);
    if (host.empty())
        return "the analytics endpoint names no host";
    const bool loopback = host == "localhost" || host == "[::1]" || IsLoopbackAddress(host);
    if (http && !loopback)
        return "the analytics endpoint must use https (plain http only towards this machine)";
    return {};
}

std::string AnalyticsUploader::BatchDocument(std::span<const OutboxEvent> events)
{
    nlohmann::json batch = nlohmann::json::array();
    for (const OutboxEvent& event : events)
    {
        // Parsing without exceptions yields a discarded value for malformed text. That is not an
        // object, so the event is still sent, with empty parameters.
        nlohmann::json parameters = nlohmann::json::parse(event.parameters, nullptr, false);
        if (!parameters.is_object())
            parameters = nlohmann::json::object();
        batch.push_back({{"name", event.name},
                         {"parameters", std::move(parameters)},
                         {"user_id", event.userId},
                         {"session_id", event.sessionId},
                         {"time_ms", event.loggedAtMs}});
    }
    return nlohmann::json{{"events", std::move(batch)}}.dump();
}

AnalyticsUploader::AnalyticsUploader(std::string endpoint, std::chrono::milliseconds timeout)
    : endpoint(std::move(endpoint)), timeout(timeout)
{
    InitialiseCurlOnce();
}

bool AnalyticsUploader::Send(std::span<const OutboxEvent> events, std::string& error) const
{
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
    {
        error = "libcurl could not start a transfer";
        return false;
    }
    const std::string body = BatchDocument(events);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"), &curl_slist_free_all);
    char message[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a 3xx answer reaches the status check below and counts as a
    // failure.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which is needed when transfers run on several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    // libcurl keeps this pointer without copying the data, so body must stay alive and unchanged
    // until the transfer ends.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, message);
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK)
    {
        // The buffer stays empty when libcurl has no detail to add; the general text for the code
        // is used then.
        error = message[0] != '\0' ? message : curl_easy_strerror(result);
        return false;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // An HTTP error still counts as a completed transfer (CURLE_OK), so the status has to be
    // checked separately.
    if (status < 200 || status >= 300)
    {
        error = "the analytics server answered " + std::to_string(status);
        return false;
    }
    return true;
}

} // namespace Engine
