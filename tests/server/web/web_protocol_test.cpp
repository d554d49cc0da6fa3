// What every endpoint shares: the request hash, decoding and bad input; the probe page, the word
// reports and the request log.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "tests/server/web/web_server.hpp"

using namespace webtest;

namespace {

struct Endpoint {
    const char* name;
    std::vector<std::pair<std::string, std::string>> params;
    const char* hashName;
    std::vector<std::string> hashed;
};

// One well-formed request per endpoint, between the players "Prvi" and "Drugi".
std::vector<Endpoint> everyEndpoint() {
    std::string sif = Game::sif("lozinka-Prvi");
    return {
        {"addPocetak", {{"ID", "Prvi"}, {"i", "Prvi"}, {"c", "s"}}, "h", {"ID", "c"}},
        {"addKrajSingle", {{"ID", "Prvi"}, {"i", "Prvi"}, {"p", "057"}, {"s", "d"}}, "h", {"ID", "s"}},
        {"addKrajMulti",
         {{"ID", "Prvi"}, {"i", "Prvi"}, {"p", "040"}, {"c", "pb"}, {"xp", "090"}, {"lvl", "1"}, {"s", "d"}},
         "h",
         {"ID", "c", "s"}},
        {"getStatistika", {{"ID", "Prvi"}}, "h", {"ID"}},
        {"skiniZahtjev", {{"ID", "Prvi"}}, "h", {"ID"}},
        {"getData", {{"ID", "Prvi"}, {"Sif", sif}}, "H", {"ID", "Sif"}},
        {"getDataFB", {{"ID", "10150000000000009"}, {"ime", "Treci"}}, "H", {"ID"}},
        {"blokiranjeSkiniListu", {{"ID", "Prvi"}}, "H", {"ID"}},
        {"listaPrijatelja", {{"ID", "Prvi"}}, "h", {"ID"}},
        {"brisiPrijatelja", {{"ID", "Prvi"}, {"p", "Drugi"}}, "h", {"ID", "p"}},
        {"slikaProvjeri", {{"ID", "Prvi"}}, "H", {"ID"}},
        {"provjeraDeviceID", {{"dID", "novi-uredjaj"}}, "h", {"dID"}},
        {"addNewUser",
         {{"ID", "Cetvrti"}, {"Sif", sif}, {"dID", "novi-uredjaj"}, {"ime", "Cetvrti"}},
         "H",
         {"ID", "Sif"}},
        {"ubaciSliku", {{"ID", "Prvi"}, {"s", "05"}}, "h", {"ID"}},
        {"getPoeni", {{"ID", "Prvi"}, {"T", "s"}, {"P", "u"}}, "h", {"ID", "T", "P"}},
        {"dodajPrijatelja", {{"ID", "Prvi"}, {"p", "Dru"}}, "h", {"ID", "p"}},
        {"dodajZahtjev", {{"ID", "Prvi"}, {"p", "Drugi"}}, "h", {"ID", "p"}},
        {"dodajZahtjevIzIgre", {{"ID", "Prvi"}, {"p", "Drugi"}}, "h", {"ID", "p"}},
        {"ubaciUPrijatelje", {{"ID", "Drugi"}, {"p", "Prvi"}}, "h", {"ID", "p"}},
        {"izbrisiZahtjev", {{"ID", "Drugi"}, {"p", "Prvi"}}, "h", {"p"}},
        {"blokiranjeDodaj", {{"ID", "Prvi"}, {"p", "Drugi"}}, "h", {"ID", "p"}},
        {"blokiranjeIzbrisi", {{"ID", "Prvi"}, {"p", "Drugi"}}, "h", {"p"}},
    };
}

// Everything a refused request could have changed, as the endpoints show it.
std::string visibleState(WebServer& s, Game& g) {
    return g.statistics("Prvi") + "\n" + g.login("Prvi", "lozinka-Prvi") + "\n" + g.incoming("Drugi") + "\n" +
           g.blockList("Prvi") + "\n" + g.board("Prvi", "s", "u") + "\n" + g.deviceCheck("novi-uredjaj") +
           "\n" + s.call("getDataFB", {{"ID", "Prvi"}, {"ime", "x"}}, "H", {"ID"}).body +
           g.login("Cetvrti", "lozinka-Prvi");
}

}  // namespace

TEST(WebProtocol, EveryEndpointRefusesAMissingOrWrongHashAndChangesNothing) {
    WebServer s;
    Game g(s);
    g.makeUser("Prvi");
    g.makeUser("Drugi");
    std::string before = visibleState(s, g);
    for (const Endpoint& e : everyEndpoint()) {
        // No hash at all.
        EXPECT_EQ(s.call(e.name, e.params, "", {}).body, "Greska") << e.name;
        // The hash under the other name ("h" for "H" and back).
        std::string other = std::string(e.hashName) == "h" ? "H" : "h";
        EXPECT_EQ(s.call(e.name, e.params, other, e.hashed).body, "Greska") << e.name;
        // A hash over the right fields with one more field, or without the last one.
        auto more = e.hashed;
        more.push_back(e.params.back().first == e.hashed.back() ? e.params.front().first
                                                                : e.params.back().first);
        EXPECT_EQ(s.call(e.name, e.params, e.hashName, more).body, "Greska") << e.name;
        if (e.hashed.size() > 1) {
            auto fewer = e.hashed;
            fewer.pop_back();
            EXPECT_EQ(s.call(e.name, e.params, e.hashName, fewer).body, "Greska") << e.name;
        }
        // A correct hash, but a hashed value changed after signing.
        auto tampered = e.params;
        for (auto& [k, v] : tampered)
            if (k == e.hashed.front()) v += "x";
        std::string target = "/" + std::string(e.name) + ".php";
        std::string joined;
        for (const auto& name : e.hashed)
            for (const auto& [k, v] : e.params)
                if (k == name) joined += v;
        char sep = '?';
        for (const auto& [k, v] : tampered) {
            target += sep + k + "=" + percentEncode(v);
            sep = '&';
        }
        target += std::string("&") + e.hashName + "=" + md5Hex(joined + WebServer::kKey);
        EXPECT_EQ(s.get(target).body, "Greska") << e.name;
    }
    EXPECT_EQ(visibleState(s, g), before);
}

TEST(WebProtocol, EveryEndpointAnswersAWellFormedSignedRequest) {
    WebServer s;
    Game g(s);
    g.makeUser("Prvi");
    g.makeUser("Drugi");
    for (const Endpoint& e : everyEndpoint()) {
        HttpReply r = s.call(e.name, e.params, e.hashName, e.hashed);
        EXPECT_EQ(r.status, 200) << e.name;
        EXPECT_NE(r.body, "Greska") << e.name;
    }
}

TEST(WebProtocol, BadInputIsRefusedWithoutTouchingAnything) {
    WebServer s;
    Game g(s);
    g.makeUser("Prvi");
    g.makeUser("Drugi");
    std::string before = visibleState(s, g);
    std::string h = md5Hex(std::string("Prvi") + WebServer::kKey);
    const std::string cases[] = {
        // Broken escapes, invalid UTF-8 (a lone continuation byte, an overlong slash), NUL.
        "/getStatistika.php?ID=Prv%6&h=" + h,
        "/getStatistika.php?ID=Prvi%&h=" + h,
        "/getStatistika.php?ID=Prvi%80&h=" + md5Hex(std::string("Prvi\x80") + WebServer::kKey),
        "/getStatistika.php?ID=%C0%AF&h=" + md5Hex(std::string("\xC0\xAF") + WebServer::kKey),
        "/getStatistika.php?ID=Prvi%00&h=" + md5Hex(std::string("Prvi\0", 5) + WebServer::kKey),
        // The same parameter twice: only one value may be the one that was signed.
        "/getStatistika.php?ID=Prvi&ID=Drugi&h=" + h,
        "/getStatistika.php?ID=Prvi&h=" + h + "&h=" + h,
        // Missing, empty and overlong values.
        "/getStatistika.php?h=" + md5Hex(WebServer::kKey),
        "/getStatistika.php?ID=&h=" + md5Hex(WebServer::kKey),
        "/getStatistika.php?ID=" + std::string(65, 'a') +
            "&h=" + md5Hex(std::string(65, 'a') + WebServer::kKey),
        // Non-numeric points and a hash that is not hex.
        "/addKrajSingle.php?ID=Prvi&i=Prvi&p=0abc&s=d&h=" + md5Hex(std::string("Prvid") + WebServer::kKey),
        "/getStatistika.php?ID=Prvi&h=" + std::string(32, 'z'),
        "/getStatistika.php?ID=Prvi&h=" + h.substr(0, 31),
    };
    for (const std::string& target : cases) {
        HttpReply r = s.get(target);
        EXPECT_EQ(r.body, "Greska") << target;
    }
    EXPECT_EQ(s.get("/nepostoji.php?ID=Prvi&h=" + h).status, 404);
    EXPECT_EQ(s.get("/getStatistika.asp?ID=Prvi&h=" + h).status, 404);
    EXPECT_EQ(s.get("/").status, 404);
    EXPECT_EQ(visibleState(s, g), before);
    // A request line far too long is refused by the HTTP layer, and the server keeps serving.
    EXPECT_NE(s.get("/getStatistika.php?ID=" + std::string(20000, 'a')).status, 200);
    EXPECT_EQ(s.raw("NONSENSE\r\n\r\n").status == 200, false);
    EXPECT_EQ(g.statistics("Prvi"), "OK|0|0|0|0|0");
}

TEST(WebProtocol, RandomGarbageNeverStopsTheServer) {
    WebServer s;
    Game g(s);
    g.makeUser("Prvi");
    ASSERT_EQ(g.start("Prvi", "s"), "OK");
    std::string before = g.statistics("Prvi");
    std::mt19937 rng(4242);
    const std::string alphabet = "%&=?#/.\\+|abcXYZ019\x80\xC3\xFF ";
    const char* names[] = {"getStatistika",   "addPocetak", "getPoeni",
                           "dodajPrijatelja", "slike/",     "rijeci/nepoznate/"};
    for (int i = 0; i < 300; ++i) {
        std::string junk;
        for (int k = static_cast<int>(rng() % 40); k > 0; --k) junk += alphabet[rng() % alphabet.size()];
        std::string name = names[rng() % std::size(names)];
        std::string target = "/" + name + (name.back() == '/' ? junk : ".php?" + junk);
        HttpReply r = s.get(target);
        // Any answer but a crash; a request line the HTTP layer cannot parse gets no status at all.
        if (r.status == 200) {
            EXPECT_FALSE(r.body.empty()) << target;
        }
    }
    // Raw bytes that are no HTTP at all, and a request cut short.
    s.raw(std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), 200);
    s.raw("GET /getStatistika.php?ID=Prvi HTTP/1.1\r\nHost:", 200);
    EXPECT_EQ(g.statistics("Prvi"), before);
    EXPECT_EQ(s.get("/provjera").status, 200);
}

TEST(WebProtocol, ValuesAreDecodedExactlyOnce) {
    WebServer s;
    Game g(s);
    // "a%41" as a name: decoded once it stays "a%41" when sent as "a%2541"; never "aA".
    ASSERT_EQ(g.createAccount("a%41", "lozinka", "dev-1"), "OK");
    EXPECT_EQ(g.login("a%41", "lozinka"), "1|0|0");
    EXPECT_EQ(g.login("aA", "lozinka"), "NEMA");
    // '+' is a blank in a query, as forms send it.
    std::string h = md5Hex(std::string("a b") + WebServer::kKey);
    EXPECT_EQ(s.get("/getStatistika.php?ID=a+b&h=" + h).body, "NEMA");
    EXPECT_EQ(s.get("/getStatistika.php?ID=a%20b&h=" + h).body, "NEMA");
}

TEST(WebProtocol, ProbePageCarriesTheMarkerEarly) {
    WebServer s;
    HttpReply r = s.get("/provjera");
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.substr(0, 80).find("kviz-provjera-veze"), std::string::npos);
}

TEST(WebProtocol, WordReportsAreCountedPerKind) {
    WebServer s;
    auto report = [&](const std::string& base, const std::string& encodedWord) {
        return s.get("/rijeci/" + base + "/" + encodedWord + "/100");
    };
    EXPECT_EQ(report("nepoznate", "kuca").body, "1");
    EXPECT_EQ(report("nepoznate", "kuca").body, "2");
    EXPECT_EQ(report("prihvacene", "kuca").body, "1");
    // UTF-8 percent-encoded; the same word however its bytes were escaped.
    EXPECT_EQ(report("nepoznate", "%C5%BEaba").body, "1");
    EXPECT_EQ(report("nepoznate", "%c5%beaba").body, "2");
    EXPECT_EQ(report("prihvacene", "DO%C5%BD").body, "1");
    // A match round's blank or empty word is still a report.
    EXPECT_EQ(report("nepoznate", "%20").body, "1");
    EXPECT_EQ(s.get("/rijeci/nepoznate//100").body, "1");
    EXPECT_EQ(report("nepoznate", "%C3%28").body, "Greska");
    EXPECT_EQ(report("nepoznate", "%zz").body, "Greska");
    EXPECT_EQ(report("nepoznate", std::string(65, 'a')).body, "Greska");
    EXPECT_EQ(s.get("/rijeci/nepoznate/kuca/99").status, 404);
    EXPECT_EQ(s.get("/rijeci/ostale/kuca/100").status, 404);
    EXPECT_EQ(report("nepoznate", "kuca").body, "3");
}

TEST(WebProtocol, LogHasOneLinePerRequestAndNoSecrets) {
    WebServer s;
    Game g(s);
    ASSERT_EQ(g.createAccount("Tajni", "skrivena", "dev-t"), "OK");
    ASSERT_EQ(g.login("Tajni", "skrivena"), "1|0|0");
    ASSERT_EQ(g.statistics("Tajni"), "OK|0|0|0|0|0");
    ASSERT_EQ(s.terminate(), 0);
    std::string log = s.log();
    std::size_t lines = 0;
    for (const char* endpoint : {"/addNewUser.php", "/getData.php", "/getStatistika.php"}) {
        std::size_t at = 0;
        int n = 0;
        while ((at = log.find(endpoint, at)) != std::string::npos) {
            ++n;
            ++at;
        }
        EXPECT_EQ(n, 1) << endpoint;
        lines += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(lines, 3u);
    EXPECT_EQ(log.find(Game::sif("skrivena")), std::string::npos);
    EXPECT_EQ(log.find(WebServer::kKey), std::string::npos);
    EXPECT_EQ(log.find(md5Hex(std::string("Tajni") + WebServer::kKey)), std::string::npos);
    EXPECT_EQ(log.find("&h="), std::string::npos);
}
