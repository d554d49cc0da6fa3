/*
 * Builds signed request addresses from a snapshot of the base address, key and own ID. The calls
 * that name another player or a search text share SaDrugim and differ in the script and in what
 * they sign; Tabela builds its own query because it carries two values.
 */
#include "social/DrustveneAdrese.hpp"

#include "services/Baza.hpp"
#include "util/Sifrovanje.hpp"

DrustveneAdrese DrustveneAdrese::Trenutne() {
    const Baza::Adrese a = Baza::Trenutne();
    return DrustveneAdrese{a.B, a.K, a.ID};
}

// The caller passes the text to sign and the key is appended here. For own ID 7 and other ID 9,
// Zahtjev signs "79" followed by K, while Odbij signs "9" followed by K.
std::string DrustveneAdrese::SaDrugim(const char* endpoint, const std::string& drugi,
                                      const std::string& hash) const {
    return B + endpoint + "?ID=" + Baza::UAdresu(ID) + "&p=" + Baza::UAdresu(drugi) +
           "&h=" + sifrovanje::Md5(hash + K);
}

std::string DrustveneAdrese::Pretraga(const std::string& tekst) const {
    return SaDrugim("dodajPrijatelja.php", tekst, ID + tekst);
}
std::string DrustveneAdrese::Zahtjev(const std::string& cilj) const {
    return SaDrugim("dodajZahtjev.php", cilj, ID + cilj);
}
std::string DrustveneAdrese::ZahtjevIzIgre(const std::string& cilj) const {
    return SaDrugim("dodajZahtjevIzIgre.php", cilj, ID + cilj);
}
std::string DrustveneAdrese::Prihvati(const std::string& posiljalac) const {
    return SaDrugim("ubaciUPrijatelje.php", posiljalac, ID + posiljalac);
}
// The decline and the unblock are signed over the other player's ID alone.
std::string DrustveneAdrese::Odbij(const std::string& posiljalac) const {
    return SaDrugim("izbrisiZahtjev.php", posiljalac, posiljalac);
}
std::string DrustveneAdrese::Blokiraj(const std::string& protivnik) const {
    return SaDrugim("blokiranjeDodaj.php", protivnik, ID + protivnik);
}
std::string DrustveneAdrese::Odblokiraj(const std::string& blokirani) const {
    return SaDrugim("blokiranjeIzbrisi.php", blokirani, blokirani);
}

// The signed order is ID, vrsta, period, K, the same order as in the query.
std::string DrustveneAdrese::Tabela(const std::string& vrsta, const std::string& period) const {
    return B + "getPoeni.php?ID=" + Baza::UAdresu(ID) + "&T=" + Baza::UAdresu(vrsta) +
           "&P=" + Baza::UAdresu(period) + "&h=" + sifrovanje::Md5(ID + vrsta + period + K);
}
