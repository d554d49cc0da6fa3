#pragma once
// A player's moves on the associations match board of either phone, for the tests that pair this
// process with a `kviz --control` process (Base: a nettest::PeerMatchTest).

#include <gtest/gtest.h>

#include <string>

#include "games/associations/AsocijacijeBanka.hpp"
#include "games/associations/Asocijacije_multi.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "tests/games/associations/asocijacije_fixture.hpp"

namespace asoctest {

template <class Base>
class DvaTelefona : public Base {
protected:
    Asocijacije_multi* game() const {
        engine::Object* k = engine::find("Main Camera");
        return k ? k->getBehaviour<Asocijacije_multi>() : nullptr;
    }
    // The player on one phone opens a clue and waits for the other phone's acknowledgement.
    void openClue(bool here, int k) {
        const std::string f = "Button_" + std::to_string(k);
        ASSERT_TRUE(this->lockstep([&] { return this->clickableOn(here, f); })) << f;
        this->clickOn(here, f);
        ASSERT_TRUE(this->lockstep([&] { return this->clickableOn(here, "Button_Dalje"); }));
    }
    void answer(bool here, int k, const std::string& typed) {
        const std::string f = "Button_" + std::to_string(k);
        ASSERT_TRUE(this->lockstep([&] { return this->clickableOn(here, f); })) << f;
        this->clickOn(here, f);
        for (int n : TipkeZa(typed)) this->clickOn(here, "Tipka_" + std::to_string(n));
        this->clickOn(here, "Tipka_34");
    }
    // The first accepted answer of field k on this phone's board.
    std::string content(int k) const {
        return asocijacije::PrviOdgovor(game()->dugme[static_cast<std::size_t>(k)].Rjesenje());
    }
};

}  // namespace asoctest
