#include "tools/wordlist/inflected_forms.hpp"

#include <algorithm>
#include <bit>
#include <unordered_map>
#include <unordered_set>

#include "platform/text/utf8.hpp"
#include "tools/wordlist/word_rules.hpp"

namespace wordlist {

namespace {

using Text = std::u32string;

constexpr double kLemmaShare = 0.8;         // of a derived word's forms that its flag makes
constexpr double kLemmaCover = 0.5;         // of the flag's forms that the derived word's make up
constexpr double kDerivingHeadwords = 0.3;  // of a flag's headwords that it derives a word from
constexpr double kComparativeMarks = 0.01;  // of "naj"-flagged headwords with "naj" + word listed

struct Entry {
    Text word;
    std::vector<std::string> flags;
};

struct Indexed {
    const Dictionary* source;
    std::vector<Entry> entries;
    std::unordered_map<Text, std::vector<std::size_t>> byWord;
    std::unordered_set<std::string> najFlags;        // prefix classes with the rule "naj"
    std::unordered_set<std::string> adjectiveFlags;  // suffix classes with an affix in "oga" or "ega"
    std::unordered_set<std::string> derivingFlags;
    bool najMarksComparatives = false;
};

bool endsWith(const Text& text, std::u32string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isInfinitive(const Text& word) {
    return endsWith(word, U"ti") || endsWith(word, U"ći");
}

std::vector<Indexed> index(const std::vector<Dictionary>& dictionaries) {
    std::vector<Indexed> all;
    for (const auto& d : dictionaries) {
        Indexed x;
        x.source = &d;
        for (std::size_t i = 0; i < d.words.size(); ++i) {
            x.byWord[wordtext::decodeUtf8(d.words[i])].push_back(x.entries.size());
            x.entries.push_back({wordtext::decodeUtf8(d.words[i]),
                                 d.rules.flagsOf(i < d.flagFields.size() ? d.flagFields[i] : "")});
        }
        for (const auto& [flag, cls] : d.rules.classes()) {
            for (const auto& r : cls.rules) {
                if (cls.prefix && r.strip.empty() && r.affix == U"naj") x.najFlags.insert(flag);
                if (!cls.prefix && (endsWith(r.affix, U"oga") || endsWith(r.affix, U"ega")))
                    x.adjectiveFlags.insert(flag);
            }
        }
        all.push_back(std::move(x));
    }
    return all;
}

// Every form the dictionaries give a headword by its flags, the headword left out.
std::unordered_set<Text> formsOf(const std::vector<Indexed>& all, const Text& word) {
    std::unordered_set<Text> forms;
    for (const auto& d : all) {
        const auto it = d.byWord.find(word);
        if (it == d.byWord.end()) continue;
        for (std::size_t e : it->second) {
            for (const auto& flag : d.entries[e].flags) {
                for (auto& f : flagForms(d.source->rules, word, flag, d.entries[e].flags))
                    forms.insert(std::move(f.form));
            }
        }
    }
    return forms;
}

bool listedAnywhere(const std::vector<Indexed>& all, const Text& word) {
    return std::any_of(all.begin(), all.end(), [&](const Indexed& d) { return d.byWord.count(word) > 0; });
}

bool hasFlagsIn(const Indexed& d, const Text& word) {
    const auto it = d.byWord.find(word);
    if (it == d.byWord.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](std::size_t e) { return !d.entries[e].flags.empty(); });
}

// Sorts each flag into deriving or inflecting, and finds the dictionaries whose "naj" marks
// comparatives.
void classifyFlags(std::vector<Indexed>& all) {
    for (auto& d : all) {
        std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> counts;  // headwords, derived
        std::size_t najMarked = 0, najListed = 0;
        for (const auto& entry : d.entries) {
            for (const auto& flag : entry.flags) {
                if (d.najFlags.count(flag)) {
                    ++najMarked;
                    if (listedAnywhere(all, U"naj" + entry.word)) ++najListed;
                }
                const auto forms = flagForms(d.source->rules, entry.word, flag, entry.flags);
                if (forms.empty()) continue;
                std::unordered_set<Text> made;
                for (const auto& f : forms) made.insert(f.form);
                bool derives = false;
                for (const auto& candidate : made) {
                    if (!std::any_of(all.begin(), all.end(),
                                     [&](const Indexed& x) { return hasFlagsIn(x, candidate); }))
                        continue;
                    const auto own = formsOf(all, candidate);
                    if (own.size() < 2) continue;
                    const auto inside = static_cast<double>(std::count_if(
                        own.begin(), own.end(), [&](const Text& f) { return made.count(f) > 0; }));
                    if (inside / static_cast<double>(own.size()) >= kLemmaShare &&
                        (inside + 1) / static_cast<double>(made.size()) >= kLemmaCover) {
                        derives = true;
                        break;
                    }
                }
                auto& c = counts[flag];
                ++c.first;
                if (derives) ++c.second;
            }
        }
        for (const auto& [flag, c] : counts) {
            if (static_cast<double>(c.second) >= kDerivingHeadwords * static_cast<double>(c.first))
                d.derivingFlags.insert(flag);
        }
        d.najMarksComparatives = najMarked > 0 && static_cast<double>(najListed) >=
                                                      kComparativeMarks * static_cast<double>(najMarked);
    }
}

struct Derivation {
    bool verbal = false;       // from an infinitive
    bool superlative = false;  // by the prefix "naj"
    bool nominal = false;      // by an inflecting flag that is not an adjective's
};

}  // namespace

const char* kindName(InflectedKind kind) {
    switch (kind) {
        case InflectedKind::VerbForm:
            return "verb forms";
        case InflectedKind::Superlative:
            return "superlatives";
        case InflectedKind::Comparative:
            return "comparatives";
        case InflectedKind::CaseForm:
            return "case forms";
    }
    return "";
}

std::map<std::string, InflectedKind> findInflectedForms(const std::vector<Dictionary>& dictionaries,
                                                        const std::vector<std::string>& candidates) {
    auto all = index(dictionaries);
    classifyFlags(all);

    std::unordered_map<Text, std::string> wanted;
    for (const auto& w : candidates) wanted.emplace(wordtext::decodeUtf8(w), w);

    std::unordered_map<Text, Derivation> derived;
    std::unordered_set<Text> comparatives;
    for (const auto& d : all) {
        for (const auto& entry : d.entries) {
            for (const auto& flag : entry.flags) {
                if (d.najMarksComparatives && d.najFlags.count(flag) && wanted.count(entry.word))
                    comparatives.insert(entry.word);
                if (d.derivingFlags.count(flag)) continue;
                const bool naj = d.najFlags.count(flag) > 0;
                const bool adjective = d.adjectiveFlags.count(flag) > 0;
                // An adjective's flag on a word in -ti declines a participle ("istaknuti"), not a verb.
                const bool verb = !naj && !adjective && isInfinitive(entry.word);
                for (const auto& f : flagForms(d.source->rules, entry.word, flag, entry.flags)) {
                    if (!wanted.count(f.form) || endsWith(f.form, U"ti")) continue;
                    // The infinitive less its "i" is the passive participle of most verbs in -nuti
                    // ("dotaknut"), an adjective of its own.
                    if (verb && f.form + U"i" == entry.word) continue;
                    auto& how = derived[f.form];
                    how.superlative |= naj;
                    how.verbal |= verb;
                    how.nominal |= !naj && !adjective && !verb;
                }
            }
        }
    }

    const auto flaggedBy = [&](const Text& word) {
        unsigned mask = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (hasFlagsIn(all[i], word)) mask |= 1u << (i % 32);
        return mask;
    };
    std::map<std::string, InflectedKind> inflected;
    for (const auto& [word, utf8] : wanted) {
        if (comparatives.count(word)) {
            inflected.emplace(utf8, InflectedKind::Comparative);
            continue;
        }
        const auto it = derived.find(word);
        if (it == derived.end()) continue;
        unsigned lemmaIn = flaggedBy(word);
        for (const auto& form : ijekavianForms(utf8)) lemmaIn |= flaggedBy(wordtext::decodeUtf8(form));
        const auto& how = it->second;
        if ((how.verbal || how.superlative) && std::popcount(lemmaIn) < 2) {
            inflected.emplace(utf8, how.superlative ? InflectedKind::Superlative : InflectedKind::VerbForm);
        } else if (how.nominal && !(how.verbal || how.superlative) && lemmaIn == 0) {
            const auto listing = std::count_if(all.begin(), all.end(),
                                               [&](const Indexed& d) { return d.byWord.count(word) > 0; });
            if (listing < 2) inflected.emplace(utf8, InflectedKind::CaseForm);
        }
    }
    return inflected;
}

}  // namespace wordlist
