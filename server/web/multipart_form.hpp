#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// One part of a multipart/form-data body; the views point into the body.
struct FormPart {
    std::string name;
    std::optional<std::string> fileName;  // set when the part is a file
    std::string_view content;
};

// The boundary named by a "multipart/form-data; boundary=..." content type.
std::optional<std::string> multipartBoundary(std::string_view contentType);

// Splits a multipart/form-data body; nullopt when it is not well formed.
std::optional<std::vector<FormPart>> parseMultipart(std::string_view body, std::string_view boundary);

}  // namespace web
