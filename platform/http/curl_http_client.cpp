/*
 * Runs web requests through libcurl, either in the background (get, postForm) or blocking the
 * caller (getSync). A background request becomes a Transfer attached to the multi handle, and its
 * shared request object is returned at once. It advances only inside poll, which must be called
 * repeatedly and which finishes the request and drops the Transfer. getSync uses an easy handle of
 * its own and needs no poll. Both routes share commonOptions and the size limit in writeBody. The
 * transfer map has no lock, so calls on one client must not overlap between threads.
 */
#include "platform/http/curl_http_client.hpp"

#include <curl/curl.h>

#include <map>
#include <mutex>

namespace platform {

namespace {

// libcurl's global set-up has to come before its other calls; the once flag lets several clients
// share it.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    std::string bytes;
    std::size_t limit = 0;
    bool overflow = false;  // stopped because the body went over the limit
};

// libcurl calls this for each piece of the body and takes a return value other than n as a write
// error. With a limit of 10 and 8 bytes held, a piece of 5 adds 2 and sets overflow; a body of
// exactly 10 passes.
size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->bytes.size() + n > body->limit) {
        body->bytes.append(data, body->limit - body->bytes.size());
        body->overflow = true;
        return 0;  // makes curl stop the transfer
    }
    body->bytes.append(data, n);
    return n;
}

// libcurl copies the URL but keeps the pointers to body and errbuf, so both must stay at the same
// address until the transfer is over.
void commonOptions(CURL* easy, const std::string& url, Body& body, char* errbuf, const CurlOptions& o) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Web addresses only: a setting or a redirect must not make the client read local files.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "kviz/0.1");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout.count()));
    // Gives up on a transfer that stays below 1 byte per second for the whole stall time, so a
    // slow download that keeps moving may continue. Zero leaves this check unset.
    if (o.stallTimeout.count() > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(o.stallTimeout.count()));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    // libcurl may fail without writing a message, and describe would otherwise read uninitialised
    // characters.
    errbuf[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
}

std::string describe(CURLcode code, const char* errbuf) {
    std::string text = curl_easy_strerror(code);
    if (errbuf && *errbuf) text += std::string(": ") + errbuf;
    return text;
}

std::string statusError(long status) {
    return "HTTP status " + std::to_string(status);
}

}  // namespace

struct CurlHttpClient::Impl {
    // Owns its curl handles and must be taken off the multi handle before it is destroyed. The map
    // holds it by pointer, so the body and errbuf addresses given to libcurl stay valid when
    // ownership moves.
    struct Transfer {
        CURL* easy = nullptr;
        curl_mime* mime = nullptr;
        HttpRequestPtr request;
        Body body;
        char errbuf[CURL_ERROR_SIZE];
        ~Transfer() {
            // The easy handle goes first because it still refers to the form data.
            if (easy) curl_easy_cleanup(easy);
            if (mime) curl_mime_free(mime);
        }
    };

    CurlOptions options;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;

    // The caller gets a request object even on failure, already finished with status 0 and an
    // error. In that case the Transfer is freed on return and never enters the map.
    HttpRequestPtr start(const std::string& url, std::unique_ptr<Transfer> t) {
        t->request = std::make_shared<HttpRequest>(url);
        HttpRequestPtr handle = t->request;
        if (!t->easy || !multi) {
            handle->finish(0, {}, "cannot start a web request");
            return handle;
        }
        if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            handle->finish(0, {}, "cannot start a web request");
            return handle;
        }
        CURL* key = t->easy;
        transfers.emplace(key, std::move(t));
        return handle;
    }

    std::unique_ptr<Transfer> prepare(const std::string& url) {
        auto t = std::make_unique<Transfer>();
        t->easy = curl_easy_init();
        t->body.limit = options.maxBodyBytes;
        if (t->easy) commonOptions(t->easy, url, t->body, t->errbuf, options);
        return t;
    }

    // Overflow is tested first, since the stopped write also arrives as a curl error and would
    // hide the real reason. A status of 400 or more sets an error, but the body is still handed
    // over.
    void complete(Transfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        if (t.body.overflow) {
            error = "response is larger than " + std::to_string(t.body.limit) + " bytes";
        } else if (code != CURLE_OK) {
            error = describe(code, t.errbuf);
        } else if (status >= 400) {
            error = statusError(status);
        }
        t.request->finish(status, std::move(t.body.bytes), std::move(error));
    }
};

CurlHttpClient::CurlHttpClient(CurlOptions options) : impl_(std::make_unique<Impl>()) {
    globalInit();
    impl_->options = options;
    impl_->multi = curl_multi_init();
}

// Requests still under way are finished with an error, so their holders are not left waiting. Easy
// handles are detached and freed before the multi handle is closed.
CurlHttpClient::~CurlHttpClient() {
    for (auto& [easy, t] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, easy);
        t->request->finish(0, {}, "web client shut down");
    }
    impl_->transfers.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestPtr CurlHttpClient::get(const std::string& url) {
    auto t = impl_->prepare(url);
    if (t->easy) curl_easy_setopt(t->easy, CURLOPT_HTTPGET, 1L);
    return impl_->start(url, std::move(t));
}

// Sends the fields, then the optional file, as one multipart form. curl_mime_data copies the bytes
// it is given, so the arguments need not outlive the call; the explicit sizes let values contain
// zero bytes.
HttpRequestPtr CurlHttpClient::postForm(const std::string& url, const std::vector<FormField>& fields,
                                        const std::optional<FormFile>& file) {
    auto t = impl_->prepare(url);
    if (t->easy) {
        t->mime = curl_mime_init(t->easy);
        for (const FormField& f : fields) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, f.name.c_str());
            curl_mime_data(part, f.value.data(), f.value.size());
        }
        if (file) {
            curl_mimepart* part = curl_mime_addpart(t->mime);
            curl_mime_name(part, file->field.c_str());
            curl_mime_filename(part, file->fileName.c_str());
            curl_mime_type(part, file->contentType.c_str());
            curl_mime_data(part, file->bytes.data(), file->bytes.size());
        }
        curl_easy_setopt(t->easy, CURLOPT_MIMEPOST, t->mime);
    }
    return impl_->start(url, std::move(t));
}

// A maxBytes within the client's own limit asks for just the start of the body, so cutting there
// is no error. With a client limit of 5000, maxBytes 1000 on a 3000-byte reply returns the first
// 1000 bytes without an error, while maxBytes 9000 on a 6000-byte reply returns 5000 bytes and an
// error.
SyncResponse CurlHttpClient::getSync(const std::string& url, std::chrono::milliseconds timeout,
                                     std::size_t maxBytes) {
    SyncResponse response;
    CURL* easy = curl_easy_init();
    if (!easy) {
        response.error = "cannot start a web request";
        return response;
    }
    Body body;
    body.limit = std::min(maxBytes, impl_->options.maxBodyBytes);
    char errbuf[CURL_ERROR_SIZE];
    CurlOptions options = impl_->options;
    options.connectTimeout = std::min(options.connectTimeout, timeout);
    commonOptions(easy, url, body, errbuf, options);
    // At least 1 ms, because libcurl reads 0 as no time limit.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, timeout.count())));
    CURLcode code = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    bool cutOnPurpose = body.overflow && body.limit == maxBytes;
    if (body.overflow && !cutOnPurpose) {
        response.error = "response is larger than " + std::to_string(body.limit) + " bytes";
    } else if (code != CURLE_OK && !(cutOnPurpose && code == CURLE_WRITE_ERROR)) {
        response.error = describe(code, errbuf);
    } else if (response.status >= 400) {
        response.error = statusError(response.status);
    }
    response.body = std::move(body.bytes);
    curl_easy_cleanup(easy);
    return response;
}

void CurlHttpClient::poll() {
    if (!impl_->multi) return;
    // A handle nobody holds any more is not worth finishing.
    for (auto it = impl_->transfers.begin(); it != impl_->transfers.end();) {
        // A count of 1 means only the Transfer still holds the request. It is dropped without
        // being finished, before any more data is fetched for it.
        if (it->second->request.use_count() == 1) {
            curl_multi_remove_handle(impl_->multi, it->first);
            it = impl_->transfers.erase(it);
        } else {
            ++it;
        }
    }
    if (impl_->transfers.empty()) return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    // One perform call can complete several transfers, so the queue is read until it is empty.
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // Read before the handle is removed, as the message does not outlive that removal.
        CURLcode code = msg->data.result;
        auto it = impl_->transfers.find(easy);
        if (it == impl_->transfers.end()) continue;
        curl_multi_remove_handle(impl_->multi, easy);
        impl_->complete(*it->second, code);
        impl_->transfers.erase(it);
    }
}

std::size_t CurlHttpClient::inFlight() const {
    // Abandoned requests are still counted until the next poll drops them.
    return impl_->transfers.size();
}

}  // namespace platform
