/*
 * Splits a multipart/form-data body into its named parts. multipartBoundary() takes the boundary
 * from the Content-Type header, and parseMultipart() walks the body from one delimiter to the next
 * with it. Both share a header parameter reader. Malformed input gives nullopt for the whole body,
 * not the parts read so far.
 */
#include "server/web/multipart_form.hpp"

#include <algorithm>
#include <cctype>

namespace web {

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first so that the walk cannot run past b; the casts matter because
    // tolower() is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The value of `key` among the "; key=value" parameters of a header, quotes removed.
std::optional<std::string> headerParameter(std::string_view header, std::string_view key) {
    // Text before the first semicolon is the header's main value and is skipped.
    std::size_t pos = 0;
    while (pos < header.size()) {
        std::size_t semi = header.find(';', pos);
        if (semi == std::string_view::npos) return std::nullopt;
        pos = semi + 1;
        std::size_t eq = header.find('=', pos);
        if (eq == std::string_view::npos) return std::nullopt;
        std::string_view name = trim(header.substr(pos, eq - pos));
        std::string_view rest = header.substr(eq + 1);
        std::string value;
        std::size_t used = 0;
        if (!rest.empty() && rest.front() == '"') {
            std::size_t close = rest.find('"', 1);
            if (close == std::string_view::npos) return std::nullopt;
            value = std::string(rest.substr(1, close - 1));
            // Continuing after the closing quote keeps a semicolon inside quotes from splitting
            // the value: in name="a;b"; filename=x the value is a;b, used is 5, and the search
            // resumes at the second separator.
            used = close + 1;
        } else {
            // For the last parameter find() gives npos, which min() turns into the remaining
            // length.
            used = std::min(rest.find(';'), rest.size());
            value = std::string(trim(rest.substr(0, used)));
        }
        if (equalsNoCase(name, key)) return value;
        pos = eq + 1 + used;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> multipartBoundary(std::string_view contentType) {
    std::string_view type = trim(contentType.substr(0, contentType.find(';')));
    if (!equalsNoCase(type, "multipart/form-data")) return std::nullopt;
    auto boundary = headerParameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 200) return std::nullopt;
    return boundary;
}

std::optional<std::vector<FormPart>> parseMultipart(std::string_view body, std::string_view boundary) {
    const std::string delimiter = "--" + std::string(boundary);
    // The line break before a delimiter belongs to the delimiter, not the content. With boundary
    // X, "hi\r\n--X" yields "hi". The first delimiter has no such break, so the body must start
    // with it.
    const std::string separator = "\r\n" + delimiter;
    if (body.substr(0, delimiter.size()) != delimiter) return std::nullopt;
    std::size_t pos = delimiter.size();
    std::vector<FormPart> parts;
    for (;;) {
        // pos never exceeds the body's size, so substr() cannot throw; a body cut off here gives
        // an empty piece and is rejected below. Anything after the closing delimiter is ignored.
        if (body.substr(pos, 2) == "--") return parts;  // the closing delimiter
        if (body.substr(pos, 2) != "\r\n") return std::nullopt;
        pos += 2;
        std::size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        FormPart part;
        bool named = false;
        std::string_view headers = body.substr(pos, headersEnd - pos);
        while (!headers.empty()) {
            // The last header line has no line break within headers, so its end is the end of the
            // text.
            std::size_t eol = std::min(headers.find("\r\n"), headers.size());
            std::string_view line = headers.substr(0, eol);
            headers.remove_prefix(std::min(eol + 2, headers.size()));
            std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) return std::nullopt;
            if (!equalsNoCase(trim(line.substr(0, colon)), "Content-Disposition")) continue;
            std::string_view value = line.substr(colon + 1);
            auto name = headerParameter(value, "name");
            if (!name) return std::nullopt;
            part.name = *name;
            // Stays nullopt for a field sent without a filename parameter.
            part.fileName = headerParameter(value, "filename");
            named = true;
        }
        if (!named) return std::nullopt;
        std::size_t contentStart = headersEnd + 4;
        // Content may be empty: the separator is then found right at contentStart.
        std::size_t contentEnd = body.find(separator, contentStart);
        if (contentEnd == std::string_view::npos) return std::nullopt;
        part.content = body.substr(contentStart, contentEnd - contentStart);
        parts.push_back(std::move(part));
        pos = contentEnd + separator.size();
    }
}

}  // namespace web
