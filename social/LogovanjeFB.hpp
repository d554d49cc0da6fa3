#pragma once
// The social-network login: the SDK stand-in gives the network's numeric user ID (the Player ID)
// and first name (the display name) and the profile picture; then the backend login downloads
// the block list and the account data, joins the lobby and saves the automatic login mode 2.
// One object per hub visit, owned by the hub controller; the backend login runs as a routine of
// the hub.

#include <memory>
#include <string>

#include "platform/engine/ref.hpp"
#include "platform/engine/routine.hpp"
#include "util/Util.hpp"

namespace engine {
class Object;
}
namespace platform {
struct SocialLoginResult;
struct SocialGraphResult;
}  // namespace platform
class Main_menu;
class SlanjePrimanjeSlika;

class LogovanjeFB : public std::enable_shared_from_this<LogovanjeFB> {
public:
    void UlogujFB(engine::Object* porukaD, engine::Object* logDugme);
    // The backend login, started on the hub by its login step when the kind is "FB".
    engine::Routine UlogujSeFB(Main_menu& hub);

    // Only a numeric network ID may stand in graph paths and as a Player ID.
    static bool IspravanID(const std::string& id);

    engine::Ref<Main_menu> Main;
    engine::Object* porukaDijalog = nullptr;
    engine::Object* login_dugme = nullptr;
    ::Util Util;
    SlanjePrimanjeSlika* Slike = nullptr;

private:
    void Povezi();
    void PrviLogin(const platform::SocialLoginResult& r);
    void DrugiLogin(const platform::SocialLoginResult& r);
    void TraziIme();
    void Ime(const platform::SocialGraphResult& r);
    void SlikaStigla(const platform::SocialGraphResult& r);
    void Neuspjeh();
    // A login that ends without a message still gives the hub its buttons back.
    void Prekini();
    void Prijavi(const std::string& poruka);
};
