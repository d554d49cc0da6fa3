#pragma once
// Registers the two numbers scenes, "Racunko_single" and "Racunko_multi".

void RegistrujRacunko();
