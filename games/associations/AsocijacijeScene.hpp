#pragma once
// Registers the two associations scenes, "Asocijacije_single" and "Asocijacije_multi".

void RegistrujAsocijacije();
