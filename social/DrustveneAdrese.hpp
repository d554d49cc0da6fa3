#pragma once
// The request addresses of the friend, block and leaderboard calls, for a base address B, key K and
// own Player ID. Every value goes in percent-encoded, so a typed search text or a received ID
// cannot change the request; the hash covers the raw values, as the backend decodes them.

#include <string>

struct DrustveneAdrese {
    std::string B, K, ID;

    // From the current configuration and identity.
    static DrustveneAdrese Trenutne();

    std::string Pretraga(const std::string& tekst) const;                           // dodajPrijatelja.php
    std::string Zahtjev(const std::string& cilj) const;                             // dodajZahtjev.php
    std::string ZahtjevIzIgre(const std::string& cilj) const;                       // dodajZahtjevIzIgre.php
    std::string Prihvati(const std::string& posiljalac) const;                      // ubaciUPrijatelje.php
    std::string Odbij(const std::string& posiljalac) const;                         // izbrisiZahtjev.php
    std::string Blokiraj(const std::string& protivnik) const;                       // blokiranjeDodaj.php
    std::string Odblokiraj(const std::string& blokirani) const;                     // blokiranjeIzbrisi.php
    std::string Tabela(const std::string& vrsta, const std::string& period) const;  // getPoeni.php

private:
    std::string SaDrugim(const char* endpoint, const std::string& drugi, const std::string& hash) const;
};
