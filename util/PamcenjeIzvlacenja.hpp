#pragma once
// The played-item memory behind the draws of the quiz (questions), the pairs (sets) and the
// associations (boards): the stored list of item numbers the player has met. Two rules hold for
// every draw: an item never comes twice in one game, and once every item of the bank is in the
// memory the memory starts over, so that repeats stay spaced however small the bank is.

#include <string>
#include <vector>

namespace pamcenje {

// Before a draw over the items `sva`: when every one of them is in the memory, the memory starts
// over as "0" followed by `ovaIgra` (the items this game has drawn already, still kept out).
// True when it did.
bool ObnoviPunu(std::vector<std::string>& memorija, const std::vector<int>& sva,
                const std::vector<int>& ovaIgra);

// After the random tries, the last of which gave `broj`: `broj` itself when it is not in the
// memory, else the first item of `sva` after it (round from the start) that is not; `broj` when
// none is free (a bank smaller than one game).
int Slobodan(const std::vector<std::string>& memorija, const std::vector<int>& sva, int broj);

}  // namespace pamcenje
