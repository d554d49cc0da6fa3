// Account creation, device check, login, social login and avatar, against a running kviz-web.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/server/web/web_server.hpp"

using namespace webtest;

namespace {

// Reads in binary mode so that the bytes arrive unchanged. A file that cannot be opened gives an
// empty string, so a missing log file adds nothing to a search.
std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(WebAccounts, CreationRefusesTakenNamesAndSecondAccountsOnOneDevice) {
    WebServer s;
    ASSERT_TRUE(s.running());
    Game g(s);
    EXPECT_EQ(g.deviceCheck("uredjaj-1"), "NEMA");
    EXPECT_EQ(g.createAccount("Marko", "tajna1", "uredjaj-1"), "OK");
    EXPECT_EQ(g.deviceCheck("uredjaj-1"), "IMA");
    EXPECT_EQ(g.deviceCheck("uredjaj-2"), "NEMA");
    // Taken name, from another device.
    EXPECT_EQ(g.createAccount("Marko", "drugo", "uredjaj-2"), "ZAUZETO");
    // A free name from a device that has an account already.
    EXPECT_EQ(g.createAccount("Janko", "drugo", "uredjaj-1"), "IMA");
    // The refused creation must not have tied the device to an account, or the next line would get
    // IMA instead of OK.
    EXPECT_EQ(g.deviceCheck("uredjaj-2"), "NEMA");
    EXPECT_EQ(g.createAccount("Janko", "drugo", "uredjaj-2"), "OK");
    // Names differ by case only: the backend keeps IDs exactly as sent.
    EXPECT_EQ(g.createAccount("marko", "x", "uredjaj-3"), "OK");
}

TEST(WebAccounts, LoginComparesWhatWasSentAtCreation) {
    WebServer s;
    Game g(s);
    ASSERT_EQ(g.createAccount("Ana", "sifra12", "dev-a"), "OK");
    // The reply holds 1, the points and the avatar number; a new account has zero for both.
    EXPECT_EQ(g.login("Ana", "sifra12"), "1|0|0");
    EXPECT_EQ(g.login("Ana", "sifra13"), "NEMA");
    EXPECT_EQ(g.login("ana", "sifra12"), "NEMA");
    // An unknown name gets the same answer as a wrong password.
    EXPECT_EQ(g.login("Niko", "sifra12"), "NEMA");
    // The password-equivalent must be 32 lower-case hex digits.
    std::string sif = Game::sif("sifra12");
    // The cast to unsigned char is needed because std::toupper is undefined for negative values.
    // The result is the same number in upper case, and it is refused for its form with Greska, not
    // as a wrong password with NEMA.
    for (auto& c : sif) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(s.call("getData", {{"ID", "Ana"}, {"Sif", sif}}, "H", {"ID", "Sif"}).body, "Greska");
    EXPECT_EQ(s.call("getData", {{"ID", "Ana"}, {"Sif", "abc"}}, "H", {"ID", "Sif"}).body, "Greska");
}

TEST(WebAccounts, PasswordEquivalentIsStoredOnlyAsArgon2idHash) {
    WebServer s;
    Game g(s);
    ASSERT_EQ(g.createAccount("Zlatan", "moja-lozinka", "dev-z"), "OK");
    ASSERT_EQ(g.login("Zlatan", "moja-lozinka"), "1|0|0");
    // Recent writes may still be only in the write-ahead log, so both files are searched.
    std::string stored = fileBytes(s.dbPath()) + fileBytes(s.dbPath().string() + "-wal");
    EXPECT_EQ(stored.find(Game::sif("moja-lozinka")), std::string::npos);
    EXPECT_EQ(stored.find("moja-lozinka"), std::string::npos);
    // Shows that a hash really is in the bytes read; without it the two searches above could pass
    // on files that lack the account.
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    std::string log = s.log();
    EXPECT_EQ(log.find(Game::sif("moja-lozinka")), std::string::npos);
}

TEST(WebAccounts, AvatarNumberTravelsAfterALiteralZero) {
    WebServer s;
    Game g(s);
    g.makeUser("Mina");
    // Sends the value as given, so the test controls the leading zero: "05" sets avatar 5 and
    // "012" sets avatar 12.
    auto avatar = [&](const std::string& id, const std::string& value) {
        return s.call("ubaciSliku", {{"ID", id}, {"s", value}}, "h", {"ID"}).body;
    };
    EXPECT_EQ(avatar("Mina", "05"), "OK");
    EXPECT_EQ(g.login("Mina", "lozinka-Mina"), "1|0|5");
    EXPECT_EQ(avatar("Mina", "012"), "OK");
    EXPECT_EQ(g.login("Mina", "lozinka-Mina"), "1|0|12");
    struct Case {
        const char* value;
        const char* reply;
    };
    // In turn: no leading zero, no number after it, a letter, a minus sign, and a number of four
    // digits.
    for (Case c : {Case{"5", "Greska"}, Case{"0", "Greska"}, Case{"0x", "Greska"}, Case{"0-3", "Greska"},
                   Case{"01000", "Greska"}}) {
        EXPECT_EQ(avatar("Mina", c.value), c.reply) << c.value;
    }
    EXPECT_EQ(avatar("Nepoznat", "03"), "NEMA");
    // The avatar is still 12, so none of the refused values was stored.
    EXPECT_EQ(g.login("Mina", "lozinka-Mina"), "1|0|12");
}

TEST(WebAccounts, SocialLoginMakesTheAccountOnceAndKeepsItsProgress) {
    WebServer s;
    Game g(s);
    const std::string fb = "10158765432101234";
    auto social = [&](const std::string& id, const std::string& name) {
        return s.call("getDataFB", {{"ID", id}, {"ime", name}}, "H", {"ID"}).body;
    };
    EXPECT_EQ(social(fb, "Amra"), "1|0");
    ASSERT_EQ(g.start(fb, "m"), "OK");
    // The two numbers go to different places: 80 is the score on the match board, 130 the points
    // that later logins return.
    ASSERT_EQ(g.matchEnd(fb, 80, "pb", 130, 1), "OK");
    EXPECT_EQ(social(fb, "Amra"), "1|130");
    // A new first name replaces the old one in the lists.
    EXPECT_EQ(social(fb, "Amra_B"), "1|130");
    // A row reads ID, name, score and avatar-style zero field in that order; the asking ID "x" has
    // no account here and still gets the list.
    EXPECT_NE(g.board("x", "m", "u").find(fb + "|Amra_B|80|0"), std::string::npos);
    // No password login for a social account, and no social login into an own account.
    EXPECT_EQ(s.call("getData", {{"ID", fb}, {"Sif", Game::sif("")}}, "H", {"ID", "Sif"}).body, "NEMA");
    g.makeUser("Edin");
    EXPECT_EQ(social("Edin", "Edin"), "NEMA");
    // The refused social login left the account and its password as they were.
    EXPECT_EQ(g.login("Edin", "lozinka-Edin"), "1|0|0");
}

TEST(WebAccounts, NamesThatWouldBreakTheListFormatsAreRefused) {
    WebServer s;
    Game g(s);
    // "|" and "#" separate fields and rows in the replies, so a name holding one would split its
    // own row. Control characters, here tab and 0x7f, and the empty name are refused too, on both
    // ways of making an account.
    for (const char* name : {"ab|cd", "ab#cd", "tab\tx", "", "a\x7f"}) {
        EXPECT_EQ(g.createAccount(name, "lozinka", std::string("dev-") + name), "Greska") << name;
        EXPECT_EQ(s.call("getDataFB", {{"ID", "1234567890123456"}, {"ime", name}}, "H", {"ID"}).body,
                  "Greska")
            << name;
    }
    EXPECT_EQ(g.createAccount(std::string(65, 'a'), "lozinka", "dev-long"), "Greska");
    // 64 characters is the longest name accepted. The device is the one from the refused try, so
    // this also shows that the try left it free.
    EXPECT_EQ(g.createAccount(std::string(64, 'a'), "lozinka", "dev-long"), "OK");
    // Letters of the game's alphabet are fine.
    EXPECT_EQ(g.createAccount("Đorđe_Čačak", "lozinka", "dev-dj"), "OK");
    EXPECT_EQ(g.login("Đorđe_Čačak", "lozinka"), "1|0|0");
}
