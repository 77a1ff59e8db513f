// What the web client's transports share (web_requests_curl.cpp on the desktop, web_requests_fetch.cpp in the page):
// the record of one transfer, the checks of addresses and redirects, and the error texts, so that a request fails
// with the same words whichever transport ran it. Only engine/net's sources include this header.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/web_requests.h"

namespace engine {

// The scheme, host and port of an address, the port filled in from the scheme when the address names none.
struct WebOrigin {
    std::string scheme;
    std::string host;
    std::string port;

    bool operator==(const WebOrigin&) const = default;
    std::string text() const { return scheme + "://" + host + ":" + port; }
};

// The origin of an address by the transport's own reading of it (libcurl's URL parser, the browser's URL); no value
// when it reads none.
std::optional<WebOrigin> originOf(const std::string& address);

// Whether the address starts with http:// or https://, in any case.
bool hasAllowedScheme(std::string_view url);

std::string lowercase(std::string text);

// The error texts of WebRequest::error().
std::string notHttpError(const std::string& url);
std::string overCapError(std::size_t maxBytes);
// A time-out: of the connection phase when it ran out before the answer began and is shorter than the whole limit.
std::string timeoutError(const WebLimits& limits, bool connected);
// "HTTP 404"; empty for a 2xx status.
std::string httpStatusError(long status);
std::string redirectLeavesError(const std::string& target, const std::optional<WebOrigin>& origin,
                                const std::string& url);

struct WebRequests::Transfer {
    // Made and dropped by the transport, which also defines the link.
    Transfer();
    ~Transfer();

    std::shared_ptr<WebRequest> request;
    const Component* owner = nullptr;
    WebLimits limits;
    // Where the request was sent first: redirects are followed only while they stay on it.
    std::optional<WebOrigin> origin;
    long redirectsFollowed = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();

    std::string& body() { return request->body_; }
    void finish(long status, std::string error) { request->finish(status, std::move(error)); }
    // Why the redirect to target is not followed (not http(s), too many hops, another origin); no value when it may
    // be.
    std::optional<std::string> whyNotFollowed(const std::string& target) const;
    // Fails the request for a redirect that is not followed, with a log line; the redirect's own body is not the
    // answer asked for.
    void refuseRedirect(long status, std::string why);

    // The transport's part: libcurl's handle and buffers, or the number of the browser's fetch.
    struct Link;
    std::unique_ptr<Link> link;
};

}  // namespace engine
