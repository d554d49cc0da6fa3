#pragma once
// One web GET as the hub's routines wait for it: issued at once, polled by the platform's HTTP
// client every frame, done with an error text (empty on success) and the reply text.

#include <memory>
#include <string>

struct WebOdgovor {
    virtual ~WebOdgovor() = default;
    virtual bool done() const = 0;
    // Empty when the request succeeded; read once done.
    virtual std::string greska() const = 0;
    virtual std::string tekst() const = 0;
};

// Starts the request. The URL is made of raw values; the client encodes what the address needs.
std::shared_ptr<WebOdgovor> WebGet(const std::string& url);
