/*
 * Holds the one client of the process and builds a libcurl one on first use when none is set.
 */
#include "platform/http/http_client.hpp"

#include "platform/http/curl_http_client.hpp"

namespace platform {

namespace {
std::unique_ptr<HttpClient>& current() {
    static std::unique_ptr<HttpClient> client;
    return client;
}
}  // namespace

HttpClient& http() {
    if (!current()) current() = std::make_unique<CurlHttpClient>();
    return *current();
}

void setHttp(std::unique_ptr<HttpClient> client) {
    // This destroys the previous client, so references kept from http() dangle.
    current() = std::move(client);
}

}  // namespace platform
