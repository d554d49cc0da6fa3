#pragma once
// Small services most classes make for themselves: the request digest, the reserved user names,
// the per-game memory of items already drawn, the quit-penalty mark, and the floating points
// label. Instances share nothing; every one behaves the same.

#include <string>
#include <vector>

namespace engine {
class Object;
}

class Util {
public:
    Util();

    // Reserved user names, compared exactly (letter case counts).
    std::vector<std::string> zabranjenaImena;

    // Lower-case hex MD5 of the UTF-8 text.
    std::string Md5Sum(const std::string& strToEncrypt) const;

    // True when the name is not reserved.
    bool ProvjeriImePriKreiranju(const std::string& ime) const;

    // The drawn-item memory under the key ("0|0" when absent), split on "|"; a list longer than
    // the cap restarts as the single entry "0". The list passed in is not read.
    std::vector<std::string> UcitajBiranaPitanja(const std::vector<std::string>& Birano,
                                                 const std::string& kojaPitanja, int maxBiranihPitanja) const;
    // Joins the list with "|", stores it under the key and saves the store.
    void SnimiBiranaPitanja(const std::vector<std::string>& Birano, const std::string& kojaPitanja) const;
    // Adds an item the opponent's device drew unless it is already one of the stored entries.
    void SnimiProtivnikovaPitanja(const std::string& kojaPitanja, int pitanje) const;

    // Sets the quit-penalty mark "kz" to the enciphered local time in ticks; never fails.
    void Kazna() const;
    // Deletes the mark; never fails.
    void KaznaBrisanje() const;

    // Launches one floating points label: a copy of the text template `objekat` (which carries the
    // points effect) under the canvas `b` at (x, y), for `a` points in colour code `boja`.
    void AnimacijaPoena(int a, engine::Object* objekat, engine::Object* b, float x, float y,
                        const std::string& boja) const;
};
