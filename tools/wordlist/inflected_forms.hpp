#pragma once
// Finds the headwords that are inflected forms of other headwords, by the dictionaries' own affix
// rules rather than by their endings: the dictionaries list some forms as headwords of their own
// ("čavlom", "kujem", "praštajući"), and a word game wants the base forms only.
//
// A dictionary's affix flag either inflects a headword (its cases, persons, tenses) or derives new
// words from it (an adjective in -ski, a verbal noun, a passive participle), each with its own
// forms. The data tell the two apart: a deriving flag's forms hold a word that some dictionary
// lists with flags of its own, whose own forms lie within the flag's forms and make up at least
// half of them ("anomalijski" and its cases, all made by the flag that derives it from
// "anomalija"); a flag doing so for at least 3 in 10 of its headwords derives, the others inflect.
//
// A headword W is then an inflected form when an inflecting flag of some dictionary makes W from
// another headword H, and:
// - a verb form: H is an infinitive (ends in "ti" or "ći") and the flag is not an adjective's (one
//   that declines a participle in -ti), W is neither an infinitive nor the infinitive less its
//   "i" (the passive participle "dotaknut", which the short infinitive shares), and fewer than two
//   dictionaries list W, or its ijekavian spelling, with flags of its own ("budući" and
//   "sljedeći" are adjectives in all three and stay; "praštajući" and "sišao" go);
// - a superlative: the flag is the prefix "naj", with the same proviso;
// - a comparative: W carries the "naj" prefix flag in a dictionary that gives that flag to
//   comparatives (one in which "naj" before a flagged headword is, at least now and then, a listed
//   word; a dictionary that gives it to the positive, so that only the suffixed forms take it,
//   never has that);
// - a case form: one dictionary only lists W, and lists it bare (no flags), and the flag is not an
//   adjective's (none of its affixes ends in "oga" or "ega"); so a noun that reads like another's
//   case ("voda" beside "vod", listed with its own cases), the adjectives' short forms and adverbs
//   ("dobar", "oštro") and the small words that two dictionaries list ("tri", "kako", "tamo")
//   stay, while one dictionary's listed cases go ("čavlom", "psom").

#include <map>
#include <string>
#include <vector>

#include "tools/wordlist/affix_rules.hpp"

namespace wordlist {

enum class InflectedKind { VerbForm, Superlative, Comparative, CaseForm };
const char* kindName(InflectedKind kind);

struct Dictionary {
    std::vector<std::string> words;       // headwords in UTF-8
    std::vector<std::string> flagFields;  // beside each headword
    AffixRules rules;
};

// The inflected forms among `candidates`, each with its kind.
std::map<std::string, InflectedKind> findInflectedForms(const std::vector<Dictionary>& dictionaries,
                                                        const std::vector<std::string>& candidates);

}  // namespace wordlist
