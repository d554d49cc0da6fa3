#pragma once
// The picture service on the persistent hub object "SkidanjeFBSlike": profile pictures through the
// social network's graph API and from the web backend, kept in the cache Main_menu::dataSlike,
// handed to the caller's callback; and the upload of a player's picture when the backend's copy
// differs.
//
// Graph requests go through the social-network SDK, whose answers arrive a frame later.
//
// A callback is dropped when its request completes after the caller's scene has gone, or after
// the target it named was destroyed: it would otherwise touch objects that no longer exist. The
// picture still goes into the cache.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/ref.hpp"
#include "platform/base/picture.hpp"
#include "state/Main_menu.hpp"
#include "util/Slika.hpp"

namespace engine {
class Object;
}

class SlanjePrimanjeSlika : public engine::Behaviour {
public:
    void awake() override;

    void SkiniSliku(Main_menu::TestDelegate Funkcija, std::vector<std::string> data, engine::Object* objekat);
    engine::Routine SkiniSlikuMojaBaza(Main_menu::TestDelegate Funkcija, std::vector<std::string> data,
                                       engine::Object* objekat);
    void PosaljiSliku(platform::PicturePtr slika, std::string ID);
    engine::Routine ProvjeriSliku(platform::PicturePtr slika, std::string ID);
    engine::Routine PosaljiNaServer(platform::PicturePtr slika, std::string ID);

    // Enters a picture under an ID unless the ID is present; more than kKapacitet entries empty
    // the cache, the new one included. Every writer of the cache goes through here.
    static void UbaciUKes(const std::string& id, const Slika& slika);
    static constexpr std::size_t kKapacitet = 150;

    // The picture check's reply read as a byte size; 0 when it is not a decimal number.
    static long ProcitajVelicinu(const std::string& odgovor);

    static inline bool created = false;
    static inline engine::Ref<SlanjePrimanjeSlika> instance;
    static void ResetState();

private:
    // Who asked: the callback runs only while these still stand.
    struct Pozivalac {
        Main_menu::TestDelegate funkcija;
        std::vector<std::string> data;
        engine::Ref<engine::Object> objekat;
        bool imaObjekat = false;
        engine::Ref<engine::Object> scena;
    };
    static Pozivalac Zapamti(Main_menu::TestDelegate f, std::vector<std::string> data,
                             engine::Object* objekat);
    static void Javi(const Pozivalac& p, const Slika& slika);
};
