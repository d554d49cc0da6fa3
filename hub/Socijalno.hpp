#pragma once
// Plugs the account screens into the program: the social-network login behind the hub's seams,
// and the components of the login panels, the message boxes and the two keyboards on their hub
// scene objects. Called once by the program's scene registry (and by tests).

namespace socijalno {

void Ukljuci();
// Attaches the components to the objects of the hub layout just loaded.
void PostaviHub();

}  // namespace socijalno
