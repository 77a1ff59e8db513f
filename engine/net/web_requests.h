// Web requests: HTTP GETs that run in the background while the frame loop goes on.
//
// The engine owns one WebRequests (Engine::web()). Each frame polls it once, just
// before the routines resume, so a request finishes on the main loop and a routine
// waiting on it resumes in the same frame:
//
//   std::shared_ptr<const WebRequest> request = engine().web().get(url, this);
//   co_await waitFor(*request);
//   if (request->succeeded()) use(request->text()); else logError(request->error());
//
// Transfers are driven by libcurl's multi interface without threads of our own, and
// polling never blocks the frame. Only http:// and https:// addresses are fetched,
// redirects included, so an address read from data can never open a local file.
// A redirect is followed only while it stays on the scheme, host and port of the
// address asked for; one that leaves them fails the request with a log line, and
// nothing is fetched from where it pointed.
// A request made for a component ends as "cancelled" when that component is destroyed,
// and every unfinished request does when the engine goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

struct WebLimits {
    // The connection phase.
    long connectTimeoutMs = 5000;
    // The whole transfer, connecting included.
    long totalTimeoutMs = 20000;
    // A larger response is refused: reading stops and the error names the cap.
    std::size_t maxBytes = 4 << 20;
    // Redirects followed, each only to the scheme, host and port of the address asked for.
    long maxRedirects = 3;
};

// One HTTP GET under way or finished. Shared between the requester and the client.
class WebRequest {
public:
    const std::string& url() const { return url_; }
    // Finished, failed or cancelled.
    bool isDone() const { return done_; }
    // Done, the transfer completed, the HTTP status is 2xx and the body is whole and within the cap.
    bool succeeded() const { return done_ && error_.empty(); }
    // The HTTP status; 0 when none arrived.
    long status() const { return status_; }
    // Empty on success; otherwise a readable reason, such as "HTTP 404", "timed out after 20000 ms",
    // "connection refused (...)", "response larger than 4194304 bytes", "transfer ended early (...)",
    // "the redirect to '...' is not followed: it leaves http://host:port", "cancelled".
    const std::string& error() const { return error_; }
    // The body as received (its bytes as a string).
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> bytes() const;

private:
    friend class WebRequests;
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void finish(long status, std::string error);

    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

// The engine's web client: requests run in the background (curl multi, no threads of ours) and complete on the
// main loop, in the frame step that polls them.
class WebRequests {
public:
    WebRequests();
    // Unfinished requests end as "cancelled".
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // Starts a GET of url. The owner, when given, is the component whose destruction cancels the request.
    // An address that is not http:// or https:// fails at once.
    std::shared_ptr<const WebRequest> get(std::string url, const Component* owner = nullptr, WebLimits limits = {});
    // The owner's unfinished requests end as "cancelled".
    void cancelAll(const Component* owner);
    // Every unfinished request ends as "cancelled".
    void cancelEverything();
    // Drives the transfers without waiting and finishes those that are over.
    void poll();
    // Requests under way.
    std::size_t activeCount() const { return transfers_.size(); }

private:
    struct Transfer;

    void start(std::unique_ptr<Transfer> transfer);
    void finishTransfer(Transfer& transfer, int curlCode);
    // Sends the transfer on to target, or fails it when target leaves the first address's scheme, host and port.
    void redirect(Transfer& transfer, const std::string& target);
    void release(Transfer& transfer);
    template <typename Match>
    void cancelWhere(Match&& match);

    void* multi_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Percent-encodes text as one URL path segment: RFC 3986's unreserved characters (letters, digits, "-._~") stay,
// every other byte becomes %XX, "/" included.
std::string percentEncodePathSegment(std::string_view text);

}  // namespace engine
