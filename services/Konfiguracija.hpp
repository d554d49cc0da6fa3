#pragma once
// The deployment's configuration values as the hub keeps them: each one enciphered into the
// settings store and into its Main_menu field, and deciphered again at every use. The defaults
// come from the configuration file shipped in assets (overridden by flags and the environment).

#include <string>

namespace Konfiguracija {

struct Vrijednosti {
    std::string webBase;
    std::string hashKey;
    std::string relayHost;
    int relayPort = 0;
    std::string wordReportUnknown;
    std::string wordReportAccepted;
    std::string cipherPassPhrase;
};

// Settings keys of the enciphered values.
inline constexpr const char* kBaza = "bazaAdresaNOVA";
inline constexpr const char* kKljuc = "bazaKey";
inline constexpr const char* kServerAdr = "serverAdr";
inline constexpr const char* kServerPrt = "serverPrt";
inline constexpr const char* kRijec = "bazaRijec";
inline constexpr const char* kPrepoznataRijec = "bazaPrepoznataRijec";

// The values the program runs with (configuration file, environment, flags).
Vrijednosti IzPrograma();
// Sets the cipher's pass phrase when it has none, then enciphers the values into the store and
// the Main_menu fields.
void Primijeni(const Vrijednosti& v);
// Primijeni(IzPrograma()) once per process (again after a program state reset).
void Osiguraj();

}  // namespace Konfiguracija
