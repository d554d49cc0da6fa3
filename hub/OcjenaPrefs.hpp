#pragma once
// The rating counters: how many games finished since the player last answered the rating prompt,
// and whether they answered it for good. Everything lives in the settings store, so instances
// share it; the first Check of the process also creates the drawn-item memories.

class OcjenaPrefs {
public:
    // Once per process: create the rating keys and the three item memories when missing.
    void Check() const;
    // The played-games counter, 0 when missing.
    int OdigranePartije() const;
    // Counts one finished game while the prompt has not been answered for good.
    void Dodaj() const;

    // The prompt's three buttons.
    void OcjenaSada() const;
    void OcjenaKasnije() const;
    void Ocjena_NePrikazuj() const;
};
