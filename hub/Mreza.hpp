#pragma once
// Plugs the multiplayer infrastructure into the program: the relay client behind the hub's lobby
// seams, the send queue on the hub's object "Slanje", and the scene "Multiplayer". Called once by
// the program's scene registry (and by tests).

namespace mreza {

void Ukljuci();
// Registers the scene "Multiplayer" alone.
void RegistrujScenu();

}  // namespace mreza
