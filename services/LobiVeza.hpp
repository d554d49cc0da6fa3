#pragma once
// What the hub needs of the relay client and the lobby, held as replaceable calls so that the hub
// stands on its own: the relay client's module sets them when it is linked in, tests set fakes.
// Unset calls do nothing (a connect then fails).

#include <functional>
#include <memory>
#include <string>

class NoobHub;
class Main_menu;
class LogovanjeFB;

struct LobiVeza {
    // The lobby keep-alive "OdrzavajVezu" of every screen that keeps the lobby: first after 1 s,
    // then every 15 s.
    static constexpr double kOdrzavanjePrvo = 1.0;
    static constexpr double kOdrzavanjeRazmak = 15.0;

    // A new relay client for Main_menu::server (host and port from the settings).
    static inline std::function<std::shared_ptr<NoobHub>()> napravi;
    // Blocking connect; true when the link is open.
    static inline std::function<bool(NoobHub&)> setupSocket;
    static inline std::function<void(NoobHub&, const std::string&)> subscribe;
    static inline std::function<void(NoobHub&)> closeSocket;

    // The two lobby polls of the hub, run as timed repeats "ReceiveData" and
    // "ZahtjevZaBrojIgraca".
    static inline std::function<void(Main_menu&)> ReceiveData;
    static inline std::function<void(Main_menu&)> ZahtjevZaBrojIgraca;
    // Friends panel of the choice panel.
    static inline std::function<void(Main_menu&)> PrijateljBtnClick;

    // Start step: leave a match connection left over from a match.
    static inline std::function<void()> zatvoriMatchVezu;
    // Start step: empty the send queue's awaiting list.
    static inline std::function<void()> isprazniPoslatePoruke;
    // Log-out: destroy the drawn friend entries.
    static inline std::function<void(Main_menu&)> unistiPrijatelje;

    // The social-network login (made anew at every start step) and its two calls.
    static inline std::function<std::shared_ptr<::LogovanjeFB>()> napraviLogovanjeFB;
    static inline std::function<void(Main_menu&)> UlogujFB;    // LogovanjeFB.UlogujFB(porukaD, logDugme)
    static inline std::function<void(Main_menu&)> UlogujSeFB;  // starts LogovanjeFB.UlogujSeFB on the hub
    static inline std::function<void()> odjaviFB;              // log out of the social-network SDK
    static inline std::function<void()> inicijalizujFB;        // initialise the SDK when it is not yet
};
