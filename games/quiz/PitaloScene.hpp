#pragma once
// Registers the two quiz scenes, "Pitalo_single" and "Pitalo_multi".

void RegistrujPitalo();
