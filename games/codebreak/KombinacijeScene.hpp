#pragma once
// Registers the two code-breaking scenes, "Kombinacije_single" and "Kombinacije_multi".

void RegistrujKombinacije();
