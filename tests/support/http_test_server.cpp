/*
 * Runs a small HTTP server on the loopback address for tests. Every GET reaches one catch-all
 * handler, which counts the path and looks up its answer in a map of routes; the serve functions
 * only fill that map with different handlers. Tests and server threads share the routes, the
 * counts and the stop flag under one mutex. Destruction sets the flag, wakes delayed answers,
 * stops the server and joins its thread.
 */
#include "support/http_test_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace testsupport {

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
    // One pattern catches every path, so routes can be added to the map later without touching the
    // running server's own table.
    server_->Get(".*",
                 [this](const httplib::Request& request, httplib::Response& response) { dispatch(request, response); });
    // Binding happens here rather than on the thread, so the port is known, and a failure can be
    // thrown, before the thread exists.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test HTTP server could not bind a port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop asked for before the loop runs would be lost, and the join would wait forever.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpTestServer::~HttpTestServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that a delayed answer cannot miss it between checking the flag
        // and starting to wait.
        stopped_ = true;
    }
    stopping_.notify_all();
    // The delayed answers are woken before this, so the join need not sit out their full delay.
    server_->stop();
    thread_.join();
}

std::string HttpTestServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::string HttpTestServer::refusedUrl() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then writes the chosen port into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0) ::close(socket);
        throw std::runtime_error("could not find a free port on 127.0.0.1");
    }
    // Bound but never listening, then closed: a connection to the port is refused.
    ::close(socket);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

void HttpTestServer::route(std::string path, Handler handler) {
    std::lock_guard lock(mutex_);
    // A second route for the same path replaces the first.
    routes_[std::move(path)] = std::move(handler);
}

void HttpTestServer::serve(std::string path, std::string body, std::string contentType, int status) {
    route(std::move(path), [body = std::move(body), contentType = std::move(contentType), status](
                               const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content(body, contentType.c_str());
    });
}

void HttpTestServer::serveStatus(std::string path, int status) {
    route(std::move(path), [status](const httplib::Request&, httplib::Response& response) {
        response.status = status;
        response.set_content("status " + std::to_string(status), "text/plain");
    });
}

void HttpTestServer::serveAfter(std::string path, std::chrono::milliseconds delay, std::string body,
                                std::string contentType) {
    route(std::move(path), [this, delay, body = std::move(body), contentType = std::move(contentType)](
                               const httplib::Request&, httplib::Response& response) {
        // After an early wake the body is still set, so the handler ends in the normal way.
        sleepUnlessStopping(delay);
        response.set_content(body, contentType.c_str());
    });
}

void HttpTestServer::serveTruncated(std::string path, std::string sent, std::size_t declaredLength) {
    route(std::move(path),
          [sent = std::move(sent), declaredLength](const httplib::Request&, httplib::Response& response) {
              // With 4 bytes sent and 10 declared, the client is promised 6 bytes that never come.
              response.set_content_provider(declaredLength, "application/octet-stream",
                                            [sent](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                                if (offset == 0) sink.write(sent.data(), sent.size());
                                                // Giving up mid-body closes the connection short of the declared
                                                // length.
                                                return false;
                                            });
          });
}

void HttpTestServer::serveChunked(std::string path, std::string body) {
    route(std::move(path), [body = std::move(body)](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/octet-stream",
                                              [body](std::size_t offset, httplib::DataSink& sink) {
                                                  constexpr std::size_t CHUNK = 1024;
                                                  // Called again with a growing offset: a body of 2500
                                                  // bytes goes out as 1024, 1024 and 452, and the call
                                                  // at offset 2500 ends it. An empty body ends on the
                                                  // first call.
                                                  if (offset >= body.size()) {
                                                      sink.done();
                                                      return true;
                                                  }
                                                  std::size_t length = std::min(CHUNK, body.size() - offset);
                                                  // Returning the result of the write ends the
                                                  // transfer if the client has gone.
                                                  return sink.write(body.data() + offset, length);
                                              });
    });
}

void HttpTestServer::serveRedirectChain(std::string path, int hops) {
    // For two hops, path leads to path/1 and that to path/2, where the final answer is set below.
    // With no hops the loop is skipped and path itself answers.
    for (int hop = 0; hop < hops; ++hop) {
        std::string from = hop == 0 ? path : path + "/" + std::to_string(hop);
        std::string to = path + "/" + std::to_string(hop + 1);
        route(from, [to](const httplib::Request&, httplib::Response& response) { response.set_redirect(to); });
    }
    serve(hops == 0 ? path : path + "/" + std::to_string(hops), "arrived");
}

int HttpTestServer::requestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto found = counts_.find(path);
    // Paths without a route are counted too, since dispatch counts before it looks one up.
    return found == counts_.end() ? 0 : found->second;
}

void HttpTestServer::dispatch(const httplib::Request& request, httplib::Response& response) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        ++counts_[request.path];
        auto found = routes_.find(request.path);
        // The handler is copied and then run without the lock. A delayed answer locks the same
        // mutex itself and would deadlock otherwise, and a slow handler would hold up the other
        // requests.
        if (found != routes_.end()) handler = found->second;
    }
    if (!handler) {
        response.status = 404;
        response.set_content("no route for " + request.path, "text/plain");
        return;
    }
    handler(request, response);
}

void HttpTestServer::sleepUnlessStopping(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    // The mutex is released while waiting, so other requests go on. If the server is already
    // stopping, this returns at once.
    stopping_.wait_for(lock, delay, [this] { return stopped_; });
}

}  // namespace testsupport
