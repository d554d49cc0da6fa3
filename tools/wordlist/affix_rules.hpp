#pragma once
// The affix rules of a hunspell dictionary (its .aff file, in UTF-8): the prefix and suffix
// classes, each a flag with the rules that turn a headword carrying the flag into other forms.
// Enough of the format for the installed Bosnian, Croatian and Serbian dictionaries: FLAG (one
// character, "long" two-character or "num" comma-separated flags), AF flag aliases, PFX and SFX
// classes with their cross-product mark, strip, affix and condition. Continuation classes on an
// affix ("/...") and morphological fields are read past.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wordlist {

struct AffixRule {
    std::u32string strip;  // taken off the word's start (prefix) or end (suffix)
    std::u32string affix;  // put in its place
    // The condition on the word's start or end, one entry per character position: the characters
    // allowed there, or with `negated` those not allowed; an empty `chars` without `negated` is ".".
    struct Position {
        std::u32string chars;
        bool negated = false;
    };
    std::vector<Position> condition;
};

struct AffixClass {
    bool prefix = false;
    bool crossProduct = false;
    std::vector<AffixRule> rules;
};

class AffixRules {
public:
    static AffixRules parse(std::string_view affText);

    // The flags of a dictionary entry's flag field (the text after "/"), aliases resolved.
    std::vector<std::string> flagsOf(std::string_view field) const;
    // The class of a flag, or nullptr when the flag has no affix rules (such as a compounding flag).
    const AffixClass* find(const std::string& flag) const;
    const std::map<std::string, AffixClass>& classes() const { return classes_; }

private:
    enum class FlagType { Char, Long, Num };
    std::vector<std::string> splitFlags(std::string_view text) const;

    FlagType flagType_ = FlagType::Char;
    std::vector<std::string> aliases_;  // AF lines, numbered from 1
    std::map<std::string, AffixClass> classes_;
};

// The rule's form of the word, or an empty text when the rule does not apply to it.
std::u32string applyRule(const AffixRule& rule, bool prefix, const std::u32string& word);

// The forms one flag gives a headword: its rules applied to the word and, for a cross-product
// prefix class, each rule also applied to the forms the word's cross-product suffix flags give it.
// Each form comes with the index of the rule of this flag that made it. The headword itself is
// left out.
struct FlagForm {
    std::u32string form;
    std::size_t rule;
};
std::vector<FlagForm> flagForms(const AffixRules& rules, const std::u32string& word, const std::string& flag,
                                const std::vector<std::string>& wordFlags);

}  // namespace wordlist
