#pragma once
// The web client: every backend call is a GET of the base address + "<name>.php?ID=..." with the
// parameters in their fixed order, values put in as they are, and last the hash parameter: MD5 of
// the listed fields followed by the hash key. The base address and the key are deciphered at each
// request. Each operation is a routine that its caller starts on its own controller, so a reply
// that arrives after that scene is gone is never read. The routines keep nothing of the object
// that started them (they are static), so a Baza may go before its requests complete. The two end
// reports are held by the program (WebPosalji), so they reach the server even when the scene that
// started them is left at once.

#include <array>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/routine.hpp"
#include "util/Util.hpp"

class Baza {
public:
    // The request addresses, for a base address B, key K, ID and name (also what tests check).
    struct Adrese {
        std::string B, K, ID, ime;
        std::string SkiniZahtjeve() const;
        std::string Pocetak(const std::string& tabela) const;
        std::string SingleKraj(const std::string& poeni, bool ubaciPoene) const;
        std::string MultiKraj(const std::string& poeni, const std::string& komanda, int xp, int level) const;
        std::string Statistika() const;
    };
    // The addresses built from the current configuration and identity.
    static Adrese Trenutne();

    // A value as it goes into a request address (percent-encoded; the backend decodes it).
    static std::string UAdresu(const std::string& vrijednost);

    // True when the request failed: a transport error or the reply "Greska".
    static bool Neuspjeh(const std::string& greska, const std::string& tekst);

    // Friend requests: rebuilds Main_menu::zahtjevi from the reply, the first record of an ID
    // winning, blocked IDs and records that do not parse left out. With mainMenu it shows the
    // hub's notice when requests exist and the player is not a guest.
    static engine::Routine SkiniZahtjeve(bool mainMenu);
    // Start report, "s" for a series, "m" for a match: "OK" sets both start flags, a failure
    // clears both, anything else leaves them.
    static engine::Routine PosaljiDataPocetak(std::string tabela);
    // Series end report; the reply is not read.
    static engine::Routine PosaljiDataSingleKraj(std::string poeni, bool ubaciPoene);
    // Match end report ("pb", "nr", "iz"); XP and level are read when the routine starts.
    static engine::Routine PosaljiDataMulti(std::string poeni, bool ubaciPoene, std::string komanda);
    // Statistics: the callback gets the whole reply when it is "OK" followed by five
    // "|"-separated integers, else the empty text. Called exactly once.
    static engine::Routine PrimiDataStatistika(std::function<void(const std::string&)> result);

    // Fills a request map from a user record list ("<ID>|<picture>|<name>#..."), skipping IDs
    // already present, IDs in `izostavi` (may be null) and records with fewer than three fields.
    static void UcitajListuKorisnika(const std::string& tekst,
                                     std::map<std::string, std::array<std::string, 2>>& u,
                                     const std::map<std::string, std::array<std::string, 2>>* izostavi);
    // True for "OK|a|b|c|d|e" with five integers.
    static bool IspravnaStatistika(const std::string& tekst);

private:
    Util util_;
};
