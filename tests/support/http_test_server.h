// An HTTP server on 127.0.0.1 inside the test program, for tests of web requests.
//
// It listens on a free port from construction to destruction, answering on threads
// of its own. Routes may be added at any time, also while requests are under way;
// an unknown path is answered 404. Besides plain answers it serves the faults a
// download meets: error statuses, slow answers, bodies cut short, redirect chains.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

class HttpTestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    HttpTestServer();
    // Wakes the slow answers and stops the server.
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    // The address of path ("/meta.txt") on this server.
    std::string url(std::string_view path) const;
    // An http:// address on which nothing listens: a port that was bound, then closed.
    static std::string refusedUrl();

    // Answers GETs of path with the handler (on a server thread).
    void route(std::string path, Handler handler);
    // Answers with status and body.
    void serve(std::string path, std::string body, std::string contentType = "text/plain", int status = 200);
    // Answers with the status alone ("HTTP 404", "HTTP 500").
    void serveStatus(std::string path, int status);
    // Answers like serve, after the delay (cut short when the server stops).
    void serveAfter(std::string path, std::chrono::milliseconds delay, std::string body,
                    std::string contentType = "text/plain");
    // Declares a Content-Length of declaredLength, sends the bytes of sent and closes the connection.
    void serveTruncated(std::string path, std::string sent, std::size_t declaredLength);
    // Sends the body in chunks, without a Content-Length.
    void serveChunked(std::string path, std::string body);
    // path redirects to path + "/1", which redirects to path + "/2", ..., up to path + "/" + hops, which answers
    // "arrived".
    void serveRedirectChain(std::string path, int hops);

    // How many GETs of path arrived.
    int requestCount(const std::string& path) const;

private:
    void dispatch(const httplib::Request& request, httplib::Response& response);
    // Sleeps for the delay, or less if the server is stopping.
    void sleepUnlessStopping(std::chrono::milliseconds delay);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> counts_;
};

}  // namespace testsupport
