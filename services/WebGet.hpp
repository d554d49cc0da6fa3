#pragma once
// One web GET as the game's routines wait for it: issued at once, polled by the platform's HTTP
// client every frame, done with an error text (empty on success) and the reply text.

#include <cstddef>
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
// The transfer lives as long as someone holds the answer: a routine that dies with its scene
// takes its request with it.
std::shared_ptr<WebOdgovor> WebGet(const std::string& url);

// Starts a report whose reply nobody needs (a leave, a series or match end, a word report). The
// program holds it until its transfer ends, so it reaches the server whatever scene comes next;
// the caller may still wait for the answer.
std::shared_ptr<WebOdgovor> WebPosalji(const std::string& url);
// Installs the once-a-frame poll of the HTTP client, which also lets go of finished reports.
// Every start of a request installs it again, so it also runs after an engine reset.
void PostaviWebPumpu();

// Reports started by WebPosalji whose transfer has not ended yet.
std::size_t WebPosaljiNaCekanju();
