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
// On the desktop, transfers are driven by libcurl's multi interface without threads of
// our own (web_requests_curl.cpp); in the page, by the browser's fetch
// (web_requests_fetch.cpp). Polling never blocks the frame. Only http:// and https://
// addresses are fetched, redirects included, so an address read from data can never
// open a local file. A redirect is followed only while it stays on the scheme, host
// and port of the address asked for; one that leaves them fails the request with a log
// line. On the desktop each hop is checked before it is taken, so nothing is fetched
// from where it pointed; the browser follows redirects itself, so in the page the
// address the answer finally came from is checked, and its answer is thrown away.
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
    // The connection phase. The browser does not tell connecting apart from waiting for the answer, so in the page
    // this limit runs until the answer's headers arrive.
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

// The engine's web client: requests run in the background (curl multi or the browser's fetch, no threads of ours)
// and complete on the main loop, in the frame step that polls them.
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

    // Of the transport: starts the transfer, or finishes its request with why it could not start.
    void begin(std::unique_ptr<Transfer> transfer);
    // The transport lets go of the transfer, and so does the list of those under way.
    void release(Transfer& transfer);
    template <typename Match>
    void cancelWhere(Match&& match);

    // The transport's own state: libcurl's multi handle on the desktop; unused in the page.
    void* transport_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Percent-encodes text as one URL path segment: RFC 3986's unreserved characters (letters, digits, "-._~") stay,
// every other byte becomes %XX, "/" included.
std::string percentEncodePathSegment(std::string_view text);

}  // namespace engine
