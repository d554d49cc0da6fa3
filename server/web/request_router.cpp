/*
 * Turns a request's method and raw target into one backend call and its reply. waits() judges by
 * method and path alone, before any work is done. answer() sends GET and HEAD to get() and the one
 * POST path to upload(), and turns an exception from either into a 500. Picture and word paths are
 * matched while still percent-encoded, and only the piece cut out of them is decoded.
 */
#include "server/web/request_router.hpp"

#include <optional>
#include <utility>

#include "server/web/multipart_form.hpp"
#include "server/web/query.hpp"

namespace web {

namespace {

Reply status(int code, std::string body) {
    Reply r;
    r.status = code;
    r.body = std::move(body);
    return r;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// "/name.php" with a plain ASCII name; the name without ".php".
std::optional<std::string_view> phpName(std::string_view path) {
    // Six characters is the shortest match: "/a.php" leaves the name "a". Without the size test
    // "/.php" would pass with an empty name, as the loop below would find nothing to reject.
    if (path.size() < 6 || path[0] != '/' || !endsWith(path, ".php")) return std::nullopt;
    std::string_view name = path.substr(1, path.size() - 5);
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
    return name;
}

constexpr std::string_view kUploadPath = "/slikaSnimi.php";
constexpr std::string_view kPictures = "/slike/";
constexpr std::string_view kUnknownWords = "/rijeci/nepoznate/";
constexpr std::string_view kAcceptedWords = "/rijeci/prihvacene/";
constexpr std::string_view kWordTail = "/100";

bool isGet(std::string_view method) {
    return method == "GET" || method == "HEAD";
}

}  // namespace

bool RequestRouter::waits(const HttpRequest& request) const {
    if (!isGet(request.method)) return true;
    std::string_view path = request.target.substr(0, request.target.find('?'));
    if (auto name = phpName(path)) return backend_.waits(*name);
    // The prefixes are enough here: a path that get() later refuses for its ending is merely
    // answered off the event loop.
    return startsWith(path, kUnknownWords) || startsWith(path, kAcceptedWords);
}

Reply RequestRouter::answer(const HttpRequest& request) {
    try {
        if (isGet(request.method)) return get(request.target);
        // The whole target is compared, so the upload path with a query string gets 404.
        if (request.method == "POST" && request.target == kUploadPath) return upload(request);
        return status(request.method == "POST" ? 404 : 405, replies::kError);
    } catch (...) {
        return status(500, replies::kError);
    }
}

Reply RequestRouter::upload(const HttpRequest& request) {
    auto boundary = multipartBoundary(request.contentType);
    if (!boundary) return text(replies::kError);
    auto parts = parseMultipart(request.body, *boundary);
    if (!parts) return text(replies::kError);
    const FormPart* file = nullptr;
    for (const FormPart& part : *parts) {
        if (part.name != "file" || !part.fileName) continue;
        if (file) return text(replies::kError);  // one picture per upload
        file = &part;
    }
    if (!file) return text(replies::kError);
    return backend_.uploadPicture(*file->fileName, file->content);
}

Reply RequestRouter::get(std::string_view rawTarget) {
    Target target = splitTarget(rawTarget);
    std::string_view path = target.path;
    if (path == "/provjera") return text(std::string(kProbeMarker) + "\n");
    if (auto name = phpName(path)) {
        auto params = parseQuery(target.query);
        if (!params) return text(replies::kError);
        if (auto r = backend_.call(*name, *params)) return std::move(*r);
        return status(404, replies::kError);
    }
    // The size test keeps out an empty id: "/slike/.jpg" is 11 characters, 7 for the prefix and 4
    // for ".jpg", and ends as 404.
    if (startsWith(path, kPictures) && endsWith(path, ".jpg") && path.size() > kPictures.size() + 4) {
        auto id = percentDecode(path.substr(kPictures.size(), path.size() - kPictures.size() - 4), false);
        if (!id) return status(404, replies::kNoPicture);
        return backend_.picture(*id);
    }
    for (auto [prefix, kind] : {std::pair{kUnknownWords, 'n'}, std::pair{kAcceptedWords, 'p'}}) {
        // The prefix ends and the tail begins with a slash, so "/rijeci/nepoznate/100" matches
        // both by sharing one. It has 21 characters against the 18 + 4 needed; without the size
        // test the length below would wrap around.
        if (startsWith(path, prefix) && endsWith(path, kWordTail) &&
            path.size() >= prefix.size() + kWordTail.size()) {
            auto word = percentDecode(
                path.substr(prefix.size(), path.size() - prefix.size() - kWordTail.size()), false);
            return word ? backend_.wordReport(kind, *word) : text(replies::kError);
        }
    }
    return status(404, replies::kError);
}

}  // namespace web
