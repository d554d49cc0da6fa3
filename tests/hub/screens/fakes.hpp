/*
 * Lets tests run the screens without a network and then inspect what the screens asked for.
 * ZapisHttp queues each request and finishes it in poll() by matching text in its URL, while
 * ProsljedjujuciHttp passes requests to a real client and keeps them for reading. LazniRelej
 * replaces the static hooks of LobiVeza and LobiEkrana, so that relay calls land in a LaznaVeza
 * record. Its ukljuci() must run before a screen uses the relay, and iskljuci() before the
 * LazniRelej object goes away.
 */
#pragma once
// Stand-ins the screens talk through in tests: a web client that records every request and
// answers it at the next poll, and relay clients that record what the screens do with them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/LobiEkrana.hpp"
#include "platform/http/http_client.hpp"
#include "services/LobiVeza.hpp"

// A declaration is enough: the type is used here only through references and pointers that really
// lead to a LaznaVeza.
class NoobHub;

class ZapisHttp : public platform::HttpClient {
public:
    struct Post {
        std::string url;
        std::vector<platform::FormField> fields;
        std::optional<platform::FormFile> file;
    };

    std::vector<std::string> gets;
    std::vector<Post> posts;
    // Reply for a URL (the first rule whose text the URL contains); "OK" otherwise.
    std::vector<std::pair<std::string, std::string>> odgovori;
    // URLs containing this fail with a transport error.
    std::vector<std::string> greske;
    // While this is true poll() returns at once, so inFlight() keeps counting the waiting
    // requests; the first poll after it is cleared finishes them together.
    bool drzi = false;  // keep requests pending until released

    platform::HttpRequestPtr get(const std::string& url) override {
        gets.push_back(url);
        auto r = std::make_shared<platform::HttpRequest>(url);
        pending_.push_back(r);
        return r;
    }
    platform::HttpRequestPtr postForm(const std::string& url, const std::vector<platform::FormField>& fields,
                                      const std::optional<platform::FormFile>& file) override {
        posts.push_back({url, fields, file});
        auto r = std::make_shared<platform::HttpRequest>(url);
        pending_.push_back(r);
        return r;
    }
    platform::SyncResponse getSync(const std::string&, std::chrono::milliseconds, std::size_t) override {
        // Status 0 with an error text is the same shape poll() gives a transport failure, so
        // synchronous calls fail at once without waiting for the timeout.
        return {0, "", "no network in tests"};
    }
    void poll() override {
        if (drzi) return;
        // The batch is taken out before any request is finished. A request added during the loop
        // goes into the emptied pending_ and waits for the next poll, and it cannot disturb the
        // iteration.
        auto sad = std::move(pending_);
        pending_.clear();
        for (auto& r : sad) {
            bool greska = false;
            // Failures are looked up before the replies, so a URL matching both lists fails.
            for (const auto& g : greske) greska = greska || r->url().find(g) != std::string::npos;
            if (greska) {
                r->finish(0, "", "connection refused");
                continue;
            }
            std::string tekst = "OK";
            // The order of the rules matters: a specific text must be added before a more general
            // one that the same URL also contains.
            for (const auto& [dio, odgovor] : odgovori) {
                if (r->url().find(dio) != std::string::npos) {
                    tekst = odgovor;
                    break;
                }
            }
            r->finish(200, tekst, "");
        }
    }
    std::size_t inFlight() const override { return pending_.size(); }

    int count(const std::string& dio) const {
        int n = 0;
        // The comparison adds 1 or 0, so this counts matching requests, repeated URLs included.
        for (const auto& g : gets) n += g.find(dio) != std::string::npos;
        return n;
    }
    std::string last(const std::string& dio) const {
        // Searched from the newest request back; an empty result means that no GET matched.
        for (auto it = gets.rbegin(); it != gets.rend(); ++it) {
            if (it->find(dio) != std::string::npos) return *it;
        }
        return "";
    }

private:
    std::vector<platform::HttpRequestPtr> pending_;
};

// One relay client as the screens see it.
struct LaznaVeza {
    bool spremna = false;
    bool zatvorena = false;
    // Channels and messages are appended in call order and not cleared, so a test can compare the
    // whole history of a client.
    std::vector<std::string> pretplate;
    std::vector<std::string> poslano;
};

// Wires LobiVeza and LobiEkrana to lazy clients; every new client is recorded.
struct LazniRelej {
    std::vector<std::shared_ptr<LaznaVeza>> napravljene;
    bool spajanjeUspijeva = true;
    int praznjenjaPoslatih = 0;

    // Undoes the cast made by kaoNoobHub. It is valid only for hubs that came from nova(); a real
    // NoobHub would be read as the wrong type.
    static LaznaVeza& od(const NoobHub& h) { return *reinterpret_cast<LaznaVeza*>(const_cast<NoobHub*>(&h)); }

    static std::shared_ptr<NoobHub> kaoNoobHub(const std::shared_ptr<LaznaVeza>& v) {
        // The aliasing constructor shares ownership with v, so the record lives as long as any hub
        // pointer to it and is destroyed as a LaznaVeza.
        return std::shared_ptr<NoobHub>(v, reinterpret_cast<NoobHub*>(v.get()));
    }

    std::shared_ptr<NoobHub> nova(bool spremna) {
        auto v = std::make_shared<LaznaVeza>();
        v->spremna = spremna;
        // This second owner keeps a client readable after the screen has closed and dropped it.
        napravljene.push_back(v);
        return kaoNoobHub(v);
    }

    void ukljuci() {
        // Clients made by the screens start unready and become ready only if setupSocket succeeds.
        // Tests call nova(true) themselves when they need a lobby that is already open.
        LobiVeza::napravi = [this] { return nova(false); };
        LobiVeza::setupSocket = [this](NoobHub& h) {
            // Read at the moment of the call, so a test can let one connection fail and the next
            // succeed by changing the flag in between.
            od(h).spremna = spajanjeUspijeva;
            return spajanjeUspijeva;
        };
        LobiVeza::subscribe = [](NoobHub& h, const std::string& kanal) { od(h).pretplate.push_back(kanal); };
        LobiVeza::closeSocket = [](NoobHub& h) {
            od(h).spremna = false;
            od(h).zatvorena = true;
        };
        LobiVeza::isprazniPoslatePoruke = [this] { ++praznjenjaPoslatih; };
        LobiEkrana::socketReady = [](const NoobHub& h) { return od(h).spremna; };
        LobiEkrana::sendData = [](NoobHub& h, const std::string& t) { od(h).poslano.push_back(t); };
    }

    static void iskljuci() {
        // The hooks are static and some capture the LazniRelej object, so leaving them set would
        // let later calls reach a destroyed one.
        LobiVeza::napravi = nullptr;
        LobiVeza::setupSocket = nullptr;
        LobiVeza::subscribe = nullptr;
        LobiVeza::closeSocket = nullptr;
        LobiVeza::isprazniPoslatePoruke = nullptr;
        LobiEkrana::socketReady = nullptr;
        LobiEkrana::sendData = nullptr;
    }
};

// The real web client with every request kept, so tests can read what the backend answered.
class ProsljedjujuciHttp : public platform::HttpClient {
public:
    explicit ProsljedjujuciHttp(std::unique_ptr<platform::HttpClient> inner) : inner_(std::move(inner)) {}

    std::vector<platform::HttpRequestPtr> zahtjevi;

    platform::HttpRequestPtr get(const std::string& url) override { return keep(inner_->get(url)); }
    platform::HttpRequestPtr postForm(const std::string& url, const std::vector<platform::FormField>& fields,
                                      const std::optional<platform::FormFile>& file) override {
        return keep(inner_->postForm(url, fields, file));
    }
    platform::SyncResponse getSync(const std::string& url, std::chrono::milliseconds timeout,
                                   std::size_t maxBytes) override {
        return inner_->getSync(url, timeout, maxBytes);
    }
    void poll() override { inner_->poll(); }
    std::size_t inFlight() const override { return inner_->inFlight(); }

    platform::HttpRequestPtr last(const std::string& dio) const {
        for (auto it = zahtjevi.rbegin(); it != zahtjevi.rend(); ++it) {
            if ((*it)->url().find(dio) != std::string::npos) return *it;
        }
        return nullptr;
    }
    int count(const std::string& dio) const {
        int n = 0;
        for (const auto& z : zahtjevi) n += z->url().find(dio) != std::string::npos;
        return n;
    }
    bool allDone() const {
        for (const auto& z : zahtjevi) {
            // With no requests recorded the loop finds nothing unfinished and the answer is true,
            // so a test that expects traffic should also check count().
            if (!z->done()) return false;
        }
        return true;
    }

private:
    platform::HttpRequestPtr keep(platform::HttpRequestPtr r) {
        // Shares the request with the caller, so its result can be read here once the inner
        // client's poll() has finished it.
        zahtjevi.push_back(r);
        return r;
    }
    std::unique_ptr<platform::HttpClient> inner_;
};
