#pragma once
// Program-wide static state, put back in one call. Every module with statics registers a function
// that restores them; tests call resetProgramState() between cases.
//
//   static const engine::StateReset kReset("Main_menu", [] { Main_menu::igrac_ID = ""; ... });

#include <functional>
#include <string>

namespace engine {

// Registers (or, for a name already registered, replaces) a reset function.
void registerStateReset(const std::string& name, std::function<void()> reset);
// Unnamed: each call adds one.
void registerStateReset(std::function<void()> reset);
// Runs every reset function in the order registered.
void resetProgramState();

struct StateReset {
    StateReset(const std::string& name, std::function<void()> reset) {
        registerStateReset(name, std::move(reset));
    }
};

}  // namespace engine
