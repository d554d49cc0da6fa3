#pragma once
// Registers the side scenes of the hub that return to it: the help "Pomoc" and the two result
// screens "Rezultat_single" and "Rezultat_multi". Each controller sits on its layout's root.

void RegistrujSporedneScene();
