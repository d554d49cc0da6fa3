// Shared helpers that every scene uses: the drawn-item memory, reserved names, the digest, the
// quit-penalty mark, enciphered numbers, the match record and the bank arrays.

#include <gtest/gtest.h>

#include <regex>

#include "hub/Main_menu.hpp"
#include "platform/crypto/string_cipher.hpp"
#include "platform/settings/memory_settings_store.hpp"
#include "tests/support/table_rows.hpp"
#include "util/Igrac.hpp"
#include "util/LokalnoVrijeme.hpp"
#include "util/NizBanke.hpp"
#include "util/SifrovaniBroj.hpp"
#include "util/Sifrovanje.hpp"
#include "util/Util.hpp"

namespace {

// Gives each test its own in-memory settings store, so stored keys and the save count start from
// nothing. The platform owns the store after setSettings; mem is only a borrowed pointer for
// looking inside and goes stale as soon as another store is installed.
class UtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto s = std::make_unique<platform::MemorySettingsStore>();
        mem = s.get();
        platform::setSettings(std::move(s));
        platform::cipher().setPassPhrase("kviz-test-pass-phrase");
    }
    // The clock override is global and may hold a reference to a local variable of the finished
    // test, so it must be taken out before another test reads the time.
    void TearDown() override { lokalno_vrijeme::PostaviZaTest(nullptr); }
    platform::MemorySettingsStore* mem = nullptr;
    Util util;
};

using Lista = std::vector<std::string>;

struct MemoryCase {
    const char* name;
    const char* stored;  // null: key absent
    int cap;
    Lista expected;
};
void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}
using ItemMemory = test_support::WithRow<UtilTest, MemoryCase>;

TEST_P(ItemMemory, LoadsAsStoredWithinItsCap) {
    const MemoryCase& c = GetParam();
    if (c.stored) mem->setString("pitanje_Pitalo", c.stored);
    const Lista ignored{"99"};
    EXPECT_EQ(util.UcitajBiranaPitanja(ignored, "pitanje_Pitalo", c.cap), c.expected)
        << (c.stored ? c.stored : "(absent)") << " cap " << c.cap;
}

INSTANTIATE_TEST_SUITE_P(
    StoredLists, ItemMemory,
    ::testing::Values(MemoryCase{"absent", nullptr, 2000, {"0", "0"}},
                      MemoryCase{"four at cap 4", "0|0|5|17", 4, {"0", "0", "5", "17"}},
                      MemoryCase{"four over cap 3", "0|0|5|17", 3, {"0"}},
                      MemoryCase{"four under cap 5", "0|0|5|17", 5, {"0", "0", "5", "17"}},
                      MemoryCase{"empty", "", 5, {""}},
                      MemoryCase{"an empty and a repeated entry", "0||7|7", 10, {"0", "", "7", "7"}},
                      MemoryCase{"cap 0", "12", 0, {"0"}}),
    test_support::RowName{});

// Each store replaces the earlier text under the key and does not append to it, which the shorter
// second list shows.
TEST_F(UtilTest, StoringTheItemMemorySavesTheJoinedList) {
    util.SnimiBiranaPitanja({"0", "0", "12"}, "pitanje_Parovi");
    EXPECT_EQ(mem->getString("pitanje_Parovi"), "0|0|12");
    EXPECT_EQ(mem->saveCount(), 1);
    util.SnimiBiranaPitanja({"0"}, "pitanje_Parovi");
    EXPECT_EQ(mem->getString("pitanje_Parovi"), "0");
    // Round trip through a load.
    util.SnimiBiranaPitanja({"0", "0", "3", "44"}, "pitanje_Asocijacije");
    EXPECT_EQ(util.UcitajBiranaPitanja({}, "pitanje_Asocijacije", 800), (Lista{"0", "0", "3", "44"}));
}

// The steps share one store, so their order matters and the saves column is a running total.
// Searching the joined text would find 7 inside "0|0|17" and skip it; comparing entries adds it.
// Item 0 is never added because the default list already begins with zeros.
TEST_F(UtilTest, RecordingTheOpponentsItemComparesWholeEntries) {
    struct Step {
        int item;
        const char* after;
        int saves;
    } steps[] = {
        {17, "0|0|17", 1},   // from the absent default
        {17, "0|0|17", 1},   // already there: nothing written
        {7, "0|0|17|7", 2},  // 7 is not 17
        {25, "0|0|17|7|25", 3}, {0, "0|0|17|7|25", 3}, {1, "0|0|17|7|25|1", 4},
    };
    for (const Step& s : steps) {
        util.SnimiProtivnikovaPitanja("pitanje_Parovi", s.item);
        EXPECT_EQ(mem->getString("pitanje_Parovi"), s.after) << s.item;
        EXPECT_EQ(mem->saveCount(), s.saves) << s.item;
    }
}

// Matching is by exact text, so a name is refused in two spellings only when both are listed:
// "Tvorka" and "tvorka" are refused but "TVORKA" passes. The empty name passes here too.
TEST_F(UtilTest, ReservedNamesAreExactAndCaseSensitive) {
    EXPECT_EQ(util.zabranjenaImena.size(), 30u);
    struct Case {
        const char* name;
        bool allowed;
    } cases[] = {{"Gst", false},    {"gst", true},      {"Gst1", true},    {"Tvorka", false},
                 {"tvorka", false}, {"TVORKA", true},   {"Kurac", false},  {"kurac", true},
                 {"Pička", false},  {"__J2p__", false}, {"__J2P__", true}, {"__Endsub__", false},
                 {"Ig6204", false}, {"ig6204", false},  {"Ana", true},     {"", true}};
    for (const Case& c : cases) EXPECT_EQ(util.ProvjeriImePriKreiranju(c.name), c.allowed) << c.name;
}

TEST_F(UtilTest, Md5IsLowerCaseHexOfTheUtf8Bytes) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"}};
    for (const Case& c : cases) EXPECT_EQ(util.Md5Sum(c.in), c.out) << c.in;
    // These inputs are checked for shape only: 32 digits, so leading zeros must be kept. The lone
    // byte 0xff is not valid UTF-8 and must still give a digest.
    const std::regex hex("[0-9a-f]{32}");
    for (const char* s : {"čćžšđ", "Šifra", "\xff", "a b&c"})
        EXPECT_TRUE(std::regex_match(util.Md5Sum(s), hex)) << s;
}

TEST_F(UtilTest, ThePenaltyMarkKeepsOnlyTheLaterTime) {
    // A tick is 100 nanoseconds, so one second is 10,000,000 ticks. The constant moves the Unix
    // time 1,700,000,000 s to a count from the year one.
    std::int64_t now = lokalno_vrijeme::kTikoviDo1970 + 1'700'000'000LL * 10'000'000LL;
    // Captured by reference, so changing now further down moves the clock that the code under test
    // reads.
    lokalno_vrijeme::PostaviZaTest([&now] { return now; });
    util.KaznaBrisanje();  // nothing stored: nothing happens
    EXPECT_FALSE(mem->has("kz"));
    util.Kazna();
    const std::string first = mem->getString("kz");
    // Five seconds later. The second mark must replace the first, and deciphering it must give
    // exactly this new time.
    now += 50'000'000;
    util.Kazna();
    const std::string second = mem->getString("kz");
    EXPECT_NE(first, second);
    ASSERT_TRUE(sifrovanje::DecryptLong(second).has_value());
    EXPECT_EQ(*sifrovanje::DecryptLong(second), now);
    EXPECT_EQ(second.find(std::to_string(now)), std::string::npos);
    util.KaznaBrisanje();
    EXPECT_FALSE(mem->has("kz"));
    EXPECT_EQ(mem->saveCount(), 0);  // neither call saves
}

TEST_F(UtilTest, TheLocalClockCountsTicksFromTheYearOne) {
    lokalno_vrijeme::PostaviZaTest(nullptr);
    const std::int64_t t = lokalno_vrijeme::Tikovi();
    // 2020-01-01 in ticks is 637134336000000000; the clock of this run is later.
    EXPECT_GT(t, 637'134'336'000'000'000LL);
    // The two clocks are read one after the other and Sekunde counts whole seconds from 1970,
    // hence the tolerance of two seconds.
    EXPECT_NEAR(static_cast<double>(lokalno_vrijeme::Sekunde()),
                static_cast<double>((t - lokalno_vrijeme::kTikoviDo1970) / 10'000'000), 2.0);
}

TEST_F(UtilTest, EncipheredNumbersChangeByDecipheringAddingAndEncipheringAgain) {
    std::string polje;
    EXPECT_EQ(SifrovaniBroj::Procitaj(polje), 0);  // an empty field reads 0
    SifrovaniBroj::Nula(polje);
    EXPECT_FALSE(polje.empty());
    // Dodaj writes the new total back into the field and also returns it, so each call builds on
    // the one before: 0 + 6 = 6, then 6 - 3 = 3, then 3 - 10 = -7.
    EXPECT_EQ(SifrovaniBroj::Dodaj(polje, 6), 6);
    EXPECT_EQ(SifrovaniBroj::Dodaj(polje, -3), 3);
    EXPECT_EQ(SifrovaniBroj::Tekst(polje), "3");
    EXPECT_EQ(SifrovaniBroj::Dodaj(polje, -10), -7);  // penalties may take a total below 0
    EXPECT_EQ(SifrovaniBroj::Tekst(polje), "-7");
    EXPECT_EQ(polje.find("-7"), std::string::npos);

    // Sums stop at the limits of a 32-bit int and do not wrap: 2147483600 + 100 would be
    // 2147483700 and is held at 2147483647. The lower limit is written as -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    SifrovaniBroj::Postavi(polje, 2'147'483'600);
    EXPECT_EQ(SifrovaniBroj::Dodaj(polje, 100), 2'147'483'647);
    SifrovaniBroj::Postavi(polje, -2'147'483'600);
    EXPECT_EQ(SifrovaniBroj::Dodaj(polje, -100), -2'147'483'647 - 1);

    // Comparison has to go through Uporedi, which goes by the numbers: 40 is enciphered twice into
    // different texts, so comparing the fields as strings would call them unequal.
    std::string a = SifrovaniBroj::Sifruj(40), b = SifrovaniBroj::Sifruj(57), c = SifrovaniBroj::Sifruj(40);
    EXPECT_EQ(SifrovaniBroj::Uporedi(a, b), -1);
    EXPECT_EQ(SifrovaniBroj::Uporedi(b, a), 1);
    EXPECT_EQ(SifrovaniBroj::Uporedi(a, c), 0);
    EXPECT_NE(a, c);  // equal values, different texts

    // A damaged field never breaks a display.
    std::string damaged = "not a cipher text";
    // A text that cannot be deciphered counts as 0, so adding 5 gives 5 and the field is usable
    // again.
    EXPECT_EQ(SifrovaniBroj::Procitaj(damaged), 0);
    EXPECT_EQ(SifrovaniBroj::Dodaj(damaged, 5), 5);
}

TEST_F(UtilTest, TheMatchRecordStartsWithItsColoursAndZeroesAllFourteenScores) {
    Igrac igrac;
    EXPECT_EQ(igrac.MojaPlava, (engine::Color{0, 58, 242, 255}));
    EXPECT_EQ(igrac.SlovaBoja, (engine::Color{50, 50, 50, 255}));
    EXPECT_TRUE(igrac.Poeni.empty());
    EXPECT_FALSE(igrac.Strana);
    // Starts one score at 9 so that the zero read below can only come from NulirajPoene. Zeroing
    // leaves an enciphered 0 in every field, not an empty text.
    igrac.Poeni = SifrovaniBroj::Sifruj(9);
    igrac.NulirajPoene();
    for (const std::string* p :
         {&igrac.Poeni, &igrac.Suparnik_Poeni, &igrac.poenTvorka, &igrac.poenRacunko, &igrac.poenKombinacije,
          &igrac.poenPitalo, &igrac.poenParovi, &igrac.poenAsocijacije, &igrac.Suparnik_poenTvorka,
          &igrac.Suparnik_poenRacunko, &igrac.Suparnik_poenKombinacije, &igrac.Suparnik_poenPitalo,
          &igrac.Suparnik_poenParovi, &igrac.Suparnik_poenAsocijacije}) {
        EXPECT_FALSE(p->empty());
        EXPECT_EQ(SifrovaniBroj::Procitaj(*p), 0);
    }
}

TEST_F(UtilTest, BankArraysAreOneBasedWithFixedCapacitiesAndCostNothingUntilFilled) {
    EXPECT_EQ(Main_menu::tvorka.Length(), 230000u);
    EXPECT_EQ(Main_menu::tvorka_duge.Length(), 200000u);
    EXPECT_EQ(Main_menu::pit_pitanje.Length(), 9000u);
    EXPECT_EQ(Main_menu::pit_tacan.Length(), 9000u);
    EXPECT_EQ(Main_menu::pitanje.Length(), 400u);
    // The lookup takes 1 to 16 and returns a null pointer on either side of that range, so callers
    // with a computed index must check it.
    for (int k = 1; k <= 16; ++k) ASSERT_EQ(Main_menu::parovi(k)->Length(), 400u) << k;
    EXPECT_EQ(Main_menu::parovi(0), nullptr);
    EXPECT_EQ(Main_menu::parovi(17), nullptr);
    EXPECT_EQ(Main_menu::asocijacije.Length(), 1600u);

    NizBanke<std::string> niz(5);
    EXPECT_EQ(niz.Zauzeto(), 0u);
    // The cast selects the const operator, which reads an unfilled slot as the empty text.
    EXPECT_EQ(static_cast<const NizBanke<std::string>&>(niz)[3], "");
    niz[1] = "prva";
    niz[4] = "cetvrta";
    EXPECT_EQ(niz[1], "prva");
    EXPECT_EQ(niz[4], "cetvrta");
    EXPECT_EQ(niz[0], "");
    // Capacity 5 means indices 0 to 4. Slot 0 exists but stays empty when a bank is filled from 1,
    // so a capacity of 5 holds four such entries.
    niz[5] = "izvan";  // past the capacity: dropped, nothing breaks
    EXPECT_EQ(static_cast<const NizBanke<std::string>&>(niz)[5], "");
    // Counts the slots held, not the values set: two texts were stored, yet slots 0 to 4 are all
    // held.
    EXPECT_EQ(niz.Zauzeto(), 5u);
    niz.Isprazni();
    EXPECT_EQ(niz.Zauzeto(), 0u);
}

// Spaces and similar characters become underscores before the markers are removed. So "__J2P_ _x"
// first turns into "__J2P___x", then loses "__J2P__" and leaves "_x". For the same reason "__END
// SUB__" survives as "__END_SUB__". Letters outside ASCII are kept.
TEST_F(UtilTest, NameSanitisingInItsOrder) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"a b.c&d", "a_b_c_d"},     {"x?y", "x_y"},
                 {"a#b|c", "abc"},           {"__SUB__ana", "ana"},
                 {"__J2P__x__J3K__", "x"},   {"__END SUB__", "__END_SUB__"},
                 {"__J2P_ _x", "_x"},        {"__ J2P__", "_"},
                 {"Đorđe Šuć", "Đorđe_Šuć"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(Main_menu::ProvjeriIme(c.in), c.out) << c.in;
}

}  // namespace
