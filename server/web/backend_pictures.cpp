#include "server/web/backend.hpp"

namespace web {

namespace {

// IDs that could read as a path are refused outright, though the file names never use them raw.
bool pictureId(std::string_view id) {
    return checks::idText(id) && id.find('/') == std::string_view::npos &&
           id.find('\\') == std::string_view::npos && id.find("..") == std::string_view::npos;
}

Reply notFound() {
    Reply r;
    r.status = 404;
    r.body = "Nema";
    return r;
}

}  // namespace

Reply Backend::slikaProvjeri(const Params& p) {
    auto id = checks::get(p, "ID");
    if (!id || !pictureId(*id)) return text(replies::kError);
    auto size = pictures_.size(*id);
    if (!size) return text(replies::kNoPicture);
    return text(std::to_string(*size));
}

Reply Backend::uploadPicture(std::string_view fileName, std::string_view content) {
    constexpr std::string_view suffix = ".jpg";
    if (fileName.size() <= suffix.size() || fileName.substr(fileName.size() - suffix.size()) != suffix)
        return text(replies::kError);
    std::string_view id = fileName.substr(0, fileName.size() - suffix.size());
    if (!pictureId(id) || content.size() > PictureStore::kMaxBytes || !PictureStore::looksLikeJpeg(content))
        return text(replies::kError);
    // Only players the backend knows get a picture, so strangers cannot fill the disk.
    if (!store_.userExists(std::string(id))) return text(replies::kNone);
    if (!pictures_.save(id, content)) return text(replies::kError);
    return text(replies::kOk);
}

Reply Backend::picture(std::string_view id) {
    if (!pictureId(id)) return notFound();
    auto bytes = pictures_.load(id);
    if (!bytes) return notFound();
    Reply r;
    r.body = std::move(*bytes);
    r.contentType = "image/jpeg";
    return r;
}

}  // namespace web
