#pragma once
// Registers the two pairs scenes, "Parovi_single" and "Parovi_multi".

void RegistrujParove();
