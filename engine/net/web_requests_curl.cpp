// The web client's transport on the desktop: libcurl's multi interface, driven by poll() without threads of ours.
// Redirects are taken here one hop at a time, each checked before it is followed.
#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>

#include "engine/base/log.h"
#include "engine/net/web_transfer.h"

namespace engine {
namespace {

constexpr const char* ALLOWED_PROTOCOLS = "http,https";

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) logError("web requests: libcurl did not initialise");
    });
}

CURLM* asMulti(void* multi) { return static_cast<CURLM*>(multi); }

std::optional<std::string> urlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

}  // namespace

std::optional<WebOrigin> originOf(const std::string& address) {
    CURLU* url = curl_url();
    if (url == nullptr) return std::nullopt;
    std::optional<WebOrigin> origin;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        std::optional<std::string> scheme = urlPart(url, CURLUPART_SCHEME);
        std::optional<std::string> host = urlPart(url, CURLUPART_HOST);
        std::optional<std::string> port = urlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme && host && port) origin = WebOrigin{lowercase(*scheme), lowercase(*host), *port};
    }
    curl_url_cleanup(url);
    return origin;
}

struct WebRequests::Transfer::Link {
    Transfer& transfer;
    CURL* easy = nullptr;
    bool overCap = false;
    char curlError[CURL_ERROR_SIZE] = {};

    explicit Link(Transfer& owner) : transfer(owner), easy(curl_easy_init()) {}
    ~Link() {
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // libcurl hands the body over in pieces; a piece that would pass the cap stops the transfer.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& link = *static_cast<Link*>(self);
        std::size_t length = size * count;
        std::string& body = link.transfer.body();
        if (body.size() + length > link.transfer.limits.maxBytes) {
            link.overCap = true;
            return CURL_WRITEFUNC_ERROR;
        }
        body.append(data, length);
        return length;
    }

    long httpStatus() const {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    // What curl said in its own words, in brackets, or nothing when it said nothing.
    std::string detail() const { return curlError[0] == '\0' ? std::string() : " (" + std::string(curlError) + ")"; }

    bool connected() const {
        curl_off_t connectTime = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        return connectTime > 0;
    }

    std::string connectFailure() const {
        long osError = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
        return (osError == ECONNREFUSED ? "connection refused" : "could not connect") + detail();
    }

    std::string failureReason(CURLcode code) const {
        if (overCap || code == CURLE_FILESIZE_EXCEEDED) return overCapError(transfer.limits.maxBytes);
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT:
                return timeoutError(transfer.limits, connected());
            case CURLE_COULDNT_CONNECT:
                return connectFailure();
            case CURLE_PARTIAL_FILE:
                return "transfer ended early" + detail();
            case CURLE_UNSUPPORTED_PROTOCOL:
                return "only http:// and https:// addresses are fetched" + detail();
            default:
                return curl_easy_strerror(code) + detail();
        }
    }

    std::string outcome(CURLcode code) const {
        if (code != CURLE_OK) return failureReason(code);
        return httpStatusError(httpStatus());
    }

    // The address a 3xx answer sends the request on to; empty when the answer is no redirect.
    std::string redirectTarget() const {
        long status = httpStatus();
        if (status < 300 || status > 399) return {};
        char* target = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target);
        return target == nullptr ? std::string() : std::string(target);
    }

    // Sends the request on to target, counting the time already spent against the whole transfer's limit.
    void redirectTo(const std::string& target) {
        ++transfer.redirectsFollowed;
        transfer.body().clear();
        overCap = false;
        curlError[0] = '\0';
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                           transfer.startedAt);
        long remaining = std::max(1L, transfer.limits.totalTimeoutMs - static_cast<long>(spent.count()));
        curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, remaining);
    }

    // Sends the transfer on to target, or fails it when target may not be followed; true when it goes on.
    bool followRedirect(CURLM* multi, const std::string& target) {
        if (std::optional<std::string> why = transfer.whyNotFollowed(target)) {
            transfer.refuseRedirect(httpStatus(), std::move(*why));
            return false;
        }
        curl_multi_remove_handle(multi, easy);
        redirectTo(target);
        CURLMcode added = curl_multi_add_handle(multi, easy);
        if (added != CURLM_OK) {
            transfer.finish(0,
                            std::string("the web client could not follow a redirect: ") + curl_multi_strerror(added));
            return false;
        }
        return true;
    }

    void configure() {
        const WebLimits& limits = transfer.limits;
        curl_easy_setopt(easy, CURLOPT_URL, transfer.request->url().c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
        // Redirects are followed here, one hop at a time, each checked against the first address's origin.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
        // A declared length over the cap is refused before any of the body is read.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        // Timeouts must not rely on signals: the game owns the process's signal handlers.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Link::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    }
};

WebRequests::Transfer::Transfer() = default;
WebRequests::Transfer::~Transfer() = default;

WebRequests::WebRequests() {
    initialiseCurlOnce();
    transport_ = curl_multi_init();
}

WebRequests::~WebRequests() {
    cancelEverything();
    curl_multi_cleanup(asMulti(transport_));
}

void WebRequests::begin(std::unique_ptr<Transfer> transfer) {
    transfer->link = std::make_unique<Transfer::Link>(*transfer);
    if (transfer->link->easy == nullptr || transport_ == nullptr) {
        transfer->finish(0, "the web client could not start a transfer");
        return;
    }
    transfer->link->configure();
    CURLMcode added = curl_multi_add_handle(asMulti(transport_), transfer->link->easy);
    if (added != CURLM_OK) {
        transfer->finish(0, std::string("the web client could not start a transfer: ") + curl_multi_strerror(added));
        return;
    }
    transfers_.push_back(std::move(transfer));
}

void WebRequests::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(asMulti(transport_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(asMulti(transport_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The message's result is read before the handle goes: releasing the transfer invalidates the message.
        CURLcode code = message->data.result;
        if (code == CURLE_OK) {
            if (std::string target = transfer->link->redirectTarget(); !target.empty()) {
                if (!transfer->link->followRedirect(asMulti(transport_), target)) release(*transfer);
                continue;
            }
        }
        transfer->finish(transfer->link->httpStatus(), transfer->link->outcome(code));
        release(*transfer);
    }
}

void WebRequests::release(Transfer& transfer) {
    curl_multi_remove_handle(asMulti(transport_), transfer.link->easy);
    std::erase_if(transfers_, [&transfer](const std::unique_ptr<Transfer>& each) { return each.get() == &transfer; });
}

}  // namespace engine
