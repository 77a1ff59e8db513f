// The web client's bookkeeping, checks and error texts, shared by both transports.
#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/net/web_transfer.h"

namespace engine {

bool hasAllowedScheme(std::string_view url) {
    auto startsWith = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        return std::equal(prefix.begin(), prefix.end(), url.begin(), [](char expected, char actual) {
            return expected == (actual >= 'A' && actual <= 'Z' ? static_cast<char>(actual - 'A' + 'a') : actual);
        });
    };
    return startsWith("http://") || startsWith("https://");
}

std::string lowercase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string notHttpError(const std::string& url) {
    return "only http:// and https:// addresses are fetched, not '" + url + "'";
}

std::string overCapError(std::size_t maxBytes) { return "response larger than " + std::to_string(maxBytes) + " bytes"; }

std::string timeoutError(const WebLimits& limits, bool connected) {
    if (!connected && limits.connectTimeoutMs < limits.totalTimeoutMs) {
        return "timed out after " + std::to_string(limits.connectTimeoutMs) + " ms while connecting";
    }
    return "timed out after " + std::to_string(limits.totalTimeoutMs) + " ms";
}

std::string httpStatusError(long status) {
    if (status < 200 || status > 299) return "HTTP " + std::to_string(status);
    return {};
}

std::string redirectLeavesError(const std::string& target, const std::optional<WebOrigin>& origin,
                                const std::string& url) {
    return "the redirect to '" + target + "' is not followed: it leaves " + (origin ? origin->text() : url);
}

std::optional<std::string> WebRequests::Transfer::whyNotFollowed(const std::string& target) const {
    if (!hasAllowedScheme(target)) {
        return "only http:// and https:// addresses are fetched, not the redirect to '" + target + "'";
    }
    if (redirectsFollowed >= limits.maxRedirects)
        return "more than " + std::to_string(limits.maxRedirects) + " redirects";
    std::optional<WebOrigin> next = originOf(target);
    if (!origin || !next || *next != *origin) return redirectLeavesError(target, origin, request->url_);
    return std::nullopt;
}

void WebRequests::Transfer::refuseRedirect(long status, std::string why) {
    logError("web request " + request->url_ + ": " + why);
    body().clear();
    finish(status, std::move(why));
}

// The view points into body_, so it holds only while the request lives, and a piece that arrives
// later may move the storage.
std::span<const std::uint8_t> WebRequest::bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
}

// An empty error means success; status 0 means that no HTTP answer counted.
void WebRequest::finish(long status, std::string error) {
    status_ = status;
    error_ = std::move(error);
    done_ = true;
}

std::shared_ptr<const WebRequest> WebRequests::get(std::string url, const Component* owner, WebLimits limits) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url)));
    if (!hasAllowedScheme(request->url_)) {
        request->finish(0, notHttpError(request->url_));
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->owner = owner;
    transfer->limits = limits;
    transfer->origin = originOf(request->url_);
    begin(std::move(transfer));
    return request;
}

template <typename Match>
void WebRequests::cancelWhere(Match&& match) {
    std::vector<Transfer*> cancelled;
    for (const auto& transfer : transfers_) {
        if (match(*transfer)) cancelled.push_back(transfer.get());
    }
    for (Transfer* transfer : cancelled) {
        transfer->finish(0, "cancelled");
        release(*transfer);
    }
}

void WebRequests::cancelAll(const Component* owner) {
    // Without this, a null owner would match every transfer started without one.
    if (owner == nullptr) return;
    cancelWhere([owner](const Transfer& transfer) { return transfer.owner == owner; });
}

void WebRequests::cancelEverything() {
    cancelWhere([](const Transfer&) { return true; });
}

// Works byte by byte, so "a b/é" in UTF-8 becomes "a%20b%2F%C3%A9". A slash is encoded too,
// keeping the text one segment, and so is '%', so encoded text would be encoded twice.
std::string percentEncodePathSegment(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    auto unreserved = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~';
    };
    std::string encoded;
    encoded.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside HEX.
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
