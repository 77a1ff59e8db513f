#include "engine/net/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* ALLOWED_PROTOCOLS = "http,https";

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) logError("web requests: libcurl did not initialise");
    });
}

bool hasAllowedScheme(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char expected, char actual) {
            return expected == (actual >= 'A' && actual <= 'Z' ? static_cast<char>(actual - 'A' + 'a') : actual);
        });
    };
    return startsWith("http://") || startsWith("https://");
}

CURLM* asMulti(void* multi) { return static_cast<CURLM*>(multi); }

std::string lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The scheme, host and port of an address, the port filled in from the scheme when the address names none.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;

    bool operator==(const Origin&) const = default;
    std::string text() const { return scheme + "://" + host + ":" + port; }
};

std::optional<std::string> urlPart(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || value == nullptr) return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

std::optional<Origin> originOf(const std::string& address) {
    CURLU* url = curl_url();
    if (url == nullptr) return std::nullopt;
    std::optional<Origin> origin;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        std::optional<std::string> scheme = urlPart(url, CURLUPART_SCHEME);
        std::optional<std::string> host = urlPart(url, CURLUPART_HOST);
        std::optional<std::string> port = urlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
        if (scheme && host && port) origin = Origin{lowercase(*scheme), lowercase(*host), *port};
    }
    curl_url_cleanup(url);
    return origin;
}

}  // namespace

std::span<const std::uint8_t> WebRequest::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

void WebRequest::finish(long status, std::string error) {
    status_ = status;
    error_ = std::move(error);
    done_ = true;
}

struct WebRequests::Transfer {
    std::shared_ptr<WebRequest> request;
    const Component* owner = nullptr;
    WebLimits limits;
    CURL* easy = nullptr;
    bool overCap = false;
    char curlError[CURL_ERROR_SIZE] = {};
    // Where the request was sent first: redirects are followed only while they stay on it.
    std::optional<Origin> origin;
    long redirectsFollowed = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();

    // libcurl hands the body over in pieces; a piece that would pass the cap stops the transfer.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        std::size_t length = size * count;
        std::string& body = transfer.request->body_;
        if (body.size() + length > transfer.limits.maxBytes) {
            transfer.overCap = true;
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

    std::string timeoutReason() const {
        if (!connected() && limits.connectTimeoutMs < limits.totalTimeoutMs) {
            return "timed out after " + std::to_string(limits.connectTimeoutMs) + " ms while connecting";
        }
        return "timed out after " + std::to_string(limits.totalTimeoutMs) + " ms";
    }

    std::string connectFailure() const {
        long osError = 0;
        curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
        return (osError == ECONNREFUSED ? "connection refused" : "could not connect") + detail();
    }

    std::string failureReason(CURLcode code) const {
        if (overCap || code == CURLE_FILESIZE_EXCEEDED) {
            return "response larger than " + std::to_string(limits.maxBytes) + " bytes";
        }
        switch (code) {
            case CURLE_OPERATION_TIMEDOUT:
                return timeoutReason();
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
        long status = httpStatus();
        if (status < 200 || status > 299) return "HTTP " + std::to_string(status);
        return {};
    }

    // The address a 3xx answer sends the request on to; empty when the answer is no redirect.
    std::string redirectTarget() const {
        long status = httpStatus();
        if (status < 300 || status > 399) return {};
        char* target = nullptr;
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target);
        return target == nullptr ? std::string() : std::string(target);
    }

    // Why the redirect to target is not followed; no value when it may be.
    std::optional<std::string> whyNotFollowed(const std::string& target) const {
        if (!hasAllowedScheme(target)) {
            return "only http:// and https:// addresses are fetched, not the redirect to '" + target + "'";
        }
        if (redirectsFollowed >= limits.maxRedirects)
            return "more than " + std::to_string(limits.maxRedirects) + " redirects";
        std::optional<Origin> next = originOf(target);
        if (!origin || !next || *next != *origin) {
            return "the redirect to '" + target + "' is not followed: it leaves " +
                   (origin ? origin->text() : request->url_);
        }
        return std::nullopt;
    }

    // Sends the request on to target, counting the time already spent against the whole transfer's limit.
    void redirectTo(const std::string& target) {
        ++redirectsFollowed;
        request->body_.clear();
        overCap = false;
        curlError[0] = '\0';
        auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt);
        long remaining = std::max(1L, limits.totalTimeoutMs - static_cast<long>(spent.count()));
        curl_easy_setopt(easy, CURLOPT_URL, target.c_str());
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, remaining);
    }

    void configure() {
        curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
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
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    }
};

WebRequests::WebRequests() {
    initialiseCurlOnce();
    multi_ = curl_multi_init();
}

WebRequests::~WebRequests() {
    cancelEverything();
    curl_multi_cleanup(asMulti(multi_));
}

std::shared_ptr<const WebRequest> WebRequests::get(std::string url, const Component* owner, WebLimits limits) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    if (!hasAllowedScheme(request->url_)) {
        request->finish(0, "only http:// and https:// addresses are fetched, not '" + request->url_ + "'");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->owner = owner;
    transfer->limits = limits;
    transfer->origin = originOf(request->url_);
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr || multi_ == nullptr) {
        if (transfer->easy != nullptr) curl_easy_cleanup(transfer->easy);
        request->finish(0, "the web client could not start a transfer");
        return request;
    }
    start(std::move(transfer));
    return request;
}

void WebRequests::start(std::unique_ptr<Transfer> transfer) {
    transfer->configure();
    CURLMcode added = curl_multi_add_handle(asMulti(multi_), transfer->easy);
    if (added != CURLM_OK) {
        transfer->request->finish(
            0, std::string("the web client could not start a transfer: ") + curl_multi_strerror(added));
        curl_easy_cleanup(transfer->easy);
        return;
    }
    transfers_.push_back(std::move(transfer));
}

void WebRequests::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(asMulti(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The message's result is read before the handle goes: releasing the transfer invalidates the message.
        CURLcode code = message->data.result;
        finishTransfer(*transfer, code);
    }
}

void WebRequests::finishTransfer(Transfer& transfer, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        if (std::string target = transfer.redirectTarget(); !target.empty()) return redirect(transfer, target);
    }
    transfer.request->finish(transfer.httpStatus(), transfer.outcome(code));
    release(transfer);
}

void WebRequests::redirect(Transfer& transfer, const std::string& target) {
    if (std::optional<std::string> why = transfer.whyNotFollowed(target)) {
        logError("web request " + transfer.request->url_ + ": " + *why);
        // The redirect's own body is not the answer asked for.
        transfer.request->body_.clear();
        transfer.request->finish(transfer.httpStatus(), std::move(*why));
        release(transfer);
        return;
    }
    curl_multi_remove_handle(asMulti(multi_), transfer.easy);
    transfer.redirectTo(target);
    CURLMcode added = curl_multi_add_handle(asMulti(multi_), transfer.easy);
    if (added != CURLM_OK) {
        transfer.request->finish(
            0, std::string("the web client could not follow a redirect: ") + curl_multi_strerror(added));
        release(transfer);
    }
}

void WebRequests::release(Transfer& transfer) {
    curl_multi_remove_handle(asMulti(multi_), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    std::erase_if(transfers_, [&transfer](const std::unique_ptr<Transfer>& each) { return each.get() == &transfer; });
}

template <typename Match>
void WebRequests::cancelWhere(Match&& match) {
    std::vector<Transfer*> cancelled;
    for (const auto& transfer : transfers_) {
        if (match(*transfer)) cancelled.push_back(transfer.get());
    }
    for (Transfer* transfer : cancelled) {
        transfer->request->finish(0, "cancelled");
        release(*transfer);
    }
}

void WebRequests::cancelAll(const Component* owner) {
    if (owner == nullptr) return;
    cancelWhere([owner](const Transfer& transfer) { return transfer.owner == owner; });
}

void WebRequests::cancelEverything() {
    cancelWhere([](const Transfer&) { return true; });
}

std::string percentEncodePathSegment(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    auto unreserved = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    };
    std::string encoded;
    encoded.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (unreserved(c)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            encoded.push_back(HEX[c >> 4]);
            encoded.push_back(HEX[c & 0xF]);
        }
    }
    return encoded;
}

}  // namespace engine
