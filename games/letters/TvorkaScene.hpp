#pragma once
// Registers the two letters scenes, "Tvorka_single" and "Tvorka_multi".

void RegistrujTvorku();
