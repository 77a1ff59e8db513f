// The web client's transport in the page: the browser's fetch, through Emscripten's JavaScript interop. The
// JavaScript side runs each fetch, its time-outs (an AbortController) and the size cap (the body is read as a stream
// and reading stops at the cap); poll() asks it which fetches are over and copies their answers into the requests.
//
// The browser follows redirects itself and does not show the hops, so the address the answer finally came from is
// checked instead: an answer from another scheme, host or port is thrown away, and the request fails with the
// redirect's error text. The browser's own limit on redirects applies rather than WebLimits::maxRedirects, and a
// redirect to an address that is not http(s) fails as a connection failure.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

#include "engine/net/web_transfer.h"

namespace engine {
namespace {

// How a fetch ended, as the JavaScript side reports it.
enum class FetchEnd {
    underWay = -1,
    answered = 0,
    overCap = 1,
    timedOut = 2,
    couldNotConnect = 3,
    refused = 4,
    endedEarly = 5
};

// clang-format off
EM_JS(void, sandcove_web_install, (), {
    if (Module.sandcoveWeb) return;
    var W = Module.sandcoveWeb = {
        next: 1, fetches: new Map(), out: new Uint8Array(0),
        text(pointer, length) { return new TextDecoder().decode(HEAPU8.subarray(pointer, pointer + length)); },
        give(text) { W.out = new TextEncoder().encode(text); return W.out.length; },
        settle(job, end, message) {
            if (job.end >= 0) return;
            job.end = end;
            job.message = message || "";
            clearTimeout(job.connectTimer);
            clearTimeout(job.totalTimer);
        },
        failure(job, error) {
            if (job.timedOut) return W.settle(job, 2);
            var message = String((error && error.message) || error);
            if (job.answered) return W.settle(job, 5, message);
            var code = error && error.cause && error.cause.code;
            W.settle(job, code == "ECONNREFUSED" ? 4 : 3, message);
        },
        read(job, response) {
            var reader = response.body.getReader();
            var step = function () {
                return reader.read().then(function (piece) {
                    if (job.end >= 0) return undefined;
                    if (piece.done) return W.settle(job, 0);
                    if (job.size + piece.value.length > job.maxBytes) {
                        W.settle(job, 1);
                        job.controller.abort();
                        return undefined;
                    }
                    job.chunks.push(piece.value);
                    job.size += piece.value.length;
                    return step();
                });
            };
            return step();
        },
        start(url, connectMs, totalMs, maxBytes) {
            var id = W.next++;
            var job = {end: -1, message: "", status: 0, finalUrl: "", chunks: [], size: 0, maxBytes: maxBytes,
                       answered: false, timedOut: false, controller: new AbortController()};
            W.fetches.set(id, job);
            var timeOut = function () { job.timedOut = true; job.controller.abort(); };
            job.totalTimer = setTimeout(timeOut, totalMs);
            if (connectMs < totalMs) {
                job.connectTimer = setTimeout(function () { if (!job.answered) timeOut(); }, connectMs);
            }
            fetch(url, {signal: job.controller.signal, redirect: "follow", cache: "no-store", credentials: "omit"})
                .then(function (response) {
                    job.answered = true;
                    clearTimeout(job.connectTimer);
                    job.status = response.status;
                    job.finalUrl = response.url || url;
                    var declared = response.headers.get("content-length");
                    if (declared != null && Number(declared) > maxBytes) {
                        W.settle(job, 1);
                        job.controller.abort();
                        return undefined;
                    }
                    return W.read(job, response);
                })
                .catch(function (error) { W.failure(job, error); });
            return id;
        },
        cancel(id) {
            var job = W.fetches.get(id);
            if (!job) return;
            W.settle(job, 0);
            job.controller.abort();
            W.fetches.delete(id);
        },
    };
});

EM_JS(int, sandcove_web_start, (const char* url, int urlLength, double connectMs, double totalMs, double maxBytes), {
    sandcove_web_install();
    var W = Module.sandcoveWeb;
    return W.start(W.text(url, urlLength), connectMs, totalMs, maxBytes);
});

EM_JS(int, sandcove_web_end, (int id), { var job = Module.sandcoveWeb.fetches.get(id); return job ? job.end : 3; });

EM_JS(int, sandcove_web_status, (int id), { return Module.sandcoveWeb.fetches.get(id).status; });

EM_JS(int, sandcove_web_message, (int id), {
    var W = Module.sandcoveWeb;
    return W.give(W.fetches.get(id).message);
});

EM_JS(int, sandcove_web_final_url, (int id), {
    var W = Module.sandcoveWeb;
    return W.give(W.fetches.get(id).finalUrl);
});

EM_JS(double, sandcove_web_body_size, (int id), { return Module.sandcoveWeb.fetches.get(id).size; });

EM_JS(void, sandcove_web_take_body, (int id, char* destination), {
    var job = Module.sandcoveWeb.fetches.get(id);
    var at = destination;
    job.chunks.forEach(function (chunk) { HEAPU8.set(chunk, at); at += chunk.length; });
    job.chunks = [];
});

EM_JS(void, sandcove_web_cancel, (int id), { if (Module.sandcoveWeb) Module.sandcoveWeb.cancel(id); });

EM_JS(int, sandcove_web_origin, (const char* address, int addressLength), {
    sandcove_web_install();
    var W = Module.sandcoveWeb;
    try {
        var url = new URL(W.text(address, addressLength));
        var scheme = url.protocol.substring(0, url.protocol.length - 1);
        var port = url.port || (scheme == "https" ? "443" : scheme == "http" ? "80" : "");
        if (url.hostname == "" || port == "") return -1;
        return W.give(scheme + "\n" + url.hostname + "\n" + port);
    } catch (e) {
        return -1;
    }
});

EM_JS(void, sandcove_web_take_text, (char* destination), { HEAPU8.set(Module.sandcoveWeb.out, destination); });
// clang-format on

std::string takeText(int length) {
    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    if (length > 0) sandcove_web_take_text(text.data());
    return text;
}

}  // namespace

std::optional<WebOrigin> originOf(const std::string& address) {
    const std::string parts = takeText(sandcove_web_origin(address.data(), static_cast<int>(address.size())));
    const std::size_t first = parts.find('\n');
    const std::size_t second = first == std::string::npos ? first : parts.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    return WebOrigin{lowercase(parts.substr(0, first)), lowercase(parts.substr(first + 1, second - first - 1)),
                     parts.substr(second + 1)};
}

struct WebRequests::Transfer::Link {
    int fetch = 0;

    FetchEnd end() const { return static_cast<FetchEnd>(sandcove_web_end(fetch)); }

    // The error of a fetch that is over; empty on success.
    std::string outcome(Transfer& transfer, FetchEnd how) const {
        const long status = sandcove_web_status(fetch);
        const std::string detail = " (" + takeText(sandcove_web_message(fetch)) + ")";
        switch (how) {
            case FetchEnd::answered:
                return httpStatusError(status);
            case FetchEnd::overCap:
                return overCapError(transfer.limits.maxBytes);
            case FetchEnd::timedOut:
                return timeoutError(transfer.limits, status != 0);
            case FetchEnd::refused:
                return "connection refused" + detail;
            case FetchEnd::endedEarly:
                return "transfer ended early" + detail;
            default:
                return "could not connect" + detail;
        }
    }

    // Moves the answer into the request and finishes it.
    void finish(Transfer& transfer, FetchEnd how) const {
        const long status = sandcove_web_status(fetch);
        if (status != 0) {
            const std::string finalUrl = takeText(sandcove_web_final_url(fetch));
            if (originOf(finalUrl) != transfer.origin) {
                transfer.refuseRedirect(status,
                                        redirectLeavesError(finalUrl, transfer.origin, transfer.request->url()));
                return;
            }
        }
        std::string error = outcome(transfer, how);
        if (how == FetchEnd::answered) {
            std::string& body = transfer.body();
            body.resize(static_cast<std::size_t>(sandcove_web_body_size(fetch)));
            if (!body.empty()) sandcove_web_take_body(fetch, body.data());
        }
        transfer.finish(status, std::move(error));
    }
};

WebRequests::Transfer::Transfer() = default;
WebRequests::Transfer::~Transfer() = default;

WebRequests::WebRequests() = default;

WebRequests::~WebRequests() { cancelEverything(); }

void WebRequests::begin(std::unique_ptr<Transfer> transfer) {
    const std::string& url = transfer->request->url();
    const WebLimits& limits = transfer->limits;
    transfer->link = std::make_unique<Transfer::Link>();
    transfer->link->fetch =
        sandcove_web_start(url.data(), static_cast<int>(url.size()), static_cast<double>(limits.connectTimeoutMs),
                           static_cast<double>(limits.totalTimeoutMs), static_cast<double>(limits.maxBytes));
    transfers_.push_back(std::move(transfer));
}

void WebRequests::poll() {
    std::vector<Transfer*> over;
    for (const auto& transfer : transfers_) {
        if (transfer->link->end() != FetchEnd::underWay) over.push_back(transfer.get());
    }
    for (Transfer* transfer : over) {
        transfer->link->finish(*transfer, transfer->link->end());
        release(*transfer);
    }
}

void WebRequests::release(Transfer& transfer) {
    sandcove_web_cancel(transfer.link->fetch);
    std::erase_if(transfers_, [&transfer](const std::unique_ptr<Transfer>& each) { return each.get() == &transfer; });
}

}  // namespace engine
