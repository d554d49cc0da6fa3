#include "tools/wordlist/affix_rules.hpp"

#include <charconv>
#include <sstream>

#include "platform/text/utf8.hpp"

namespace wordlist {

namespace {

std::vector<std::string> fields(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string f; in >> f;) {
        if (f[0] == '#') break;
        out.push_back(f);
    }
    return out;
}

std::vector<AffixRule::Position> parseCondition(const std::u32string& text) {
    std::vector<AffixRule::Position> condition;
    if (text == U".") return condition;
    for (std::size_t i = 0; i < text.size(); ++i) {
        AffixRule::Position p;
        if (text[i] == U'[') {
            std::size_t end = text.find(U']', i);
            if (end == std::u32string::npos) end = text.size();
            std::size_t from = i + 1;
            if (from < end && text[from] == U'^') {
                p.negated = true;
                ++from;
            }
            p.chars = text.substr(from, end - from);
            i = end;
        } else if (text[i] != U'.') {
            p.chars = text.substr(i, 1);
        }
        condition.push_back(std::move(p));
    }
    return condition;
}

bool allowed(const AffixRule::Position& p, char32_t c) {
    if (p.chars.empty() && !p.negated) return true;
    return (p.chars.find(c) != std::u32string::npos) != p.negated;
}

std::u32string zeroIsEmpty(const std::string& text) {
    return text == "0" ? std::u32string() : wordtext::decodeUtf8(text);
}

}  // namespace

AffixRules AffixRules::parse(std::string_view affText) {
    AffixRules rules;
    std::istringstream in{std::string(affText)};
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto f = fields(line);
        if (f.empty()) continue;
        if (f[0] == "FLAG" && f.size() >= 2) {
            rules.flagType_ = f[1] == "long"  ? FlagType::Long
                              : f[1] == "num" ? FlagType::Num
                                              : FlagType::Char;
        } else if (f[0] == "AF" && f.size() >= 2) {
            // The first AF line gives the count of those that follow.
            const bool countLine =
                rules.aliases_.empty() && f[1].find_first_not_of("0123456789") == std::string::npos;
            if (!countLine) rules.aliases_.push_back(f[1]);
        } else if ((f[0] == "PFX" || f[0] == "SFX") && f.size() >= 4) {
            auto& cls = rules.classes_[f[1]];
            cls.prefix = f[0] == "PFX";
            const bool header = (f[2] == "Y" || f[2] == "N") && f.size() == 4 &&
                                f[3].find_first_not_of("0123456789") == std::string::npos;
            if (header) {
                cls.crossProduct = f[2] == "Y";
                continue;
            }
            AffixRule rule;
            rule.strip = zeroIsEmpty(f[2]);
            rule.affix = zeroIsEmpty(f[3].substr(0, f[3].find('/')));
            rule.condition = parseCondition(wordtext::decodeUtf8(f.size() >= 5 ? f[4] : "."));
            cls.rules.push_back(std::move(rule));
        }
    }
    return rules;
}

std::vector<std::string> AffixRules::splitFlags(std::string_view text) const {
    std::vector<std::string> flags;
    switch (flagType_) {
        case FlagType::Long:
            for (std::size_t i = 0; i + 1 < text.size(); i += 2) flags.emplace_back(text.substr(i, 2));
            break;
        case FlagType::Num:
            for (std::size_t pos = 0; pos <= text.size();) {
                const std::size_t comma = std::min(text.find(',', pos), text.size());
                if (comma > pos) flags.emplace_back(text.substr(pos, comma - pos));
                pos = comma + 1;
            }
            break;
        case FlagType::Char:
            for (char32_t c : wordtext::decodeUtf8(text))
                flags.push_back(wordtext::encodeUtf8(std::u32string(1, c)));
            break;
    }
    return flags;
}

std::vector<std::string> AffixRules::flagsOf(std::string_view field) const {
    if (!aliases_.empty() && !field.empty() &&
        field.find_first_not_of("0123456789") == std::string_view::npos) {
        std::size_t n = 0;
        std::from_chars(field.data(), field.data() + field.size(), n);
        if (n >= 1 && n <= aliases_.size()) return splitFlags(aliases_[n - 1]);
        return {};
    }
    return splitFlags(field);
}

const AffixClass* AffixRules::find(const std::string& flag) const {
    const auto it = classes_.find(flag);
    return it == classes_.end() ? nullptr : &it->second;
}

std::u32string applyRule(const AffixRule& rule, bool prefix, const std::u32string& word) {
    const std::size_t n = rule.condition.size();
    if (word.size() < n || word.size() < rule.strip.size()) return {};
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = prefix ? word[i] : word[word.size() - n + i];
        if (!allowed(rule.condition[i], c)) return {};
    }
    if (prefix) {
        if (word.compare(0, rule.strip.size(), rule.strip) != 0) return {};
        return rule.affix + word.substr(rule.strip.size());
    }
    if (word.compare(word.size() - rule.strip.size(), rule.strip.size(), rule.strip) != 0) return {};
    return word.substr(0, word.size() - rule.strip.size()) + rule.affix;
}

std::vector<FlagForm> flagForms(const AffixRules& rules, const std::u32string& word, const std::string& flag,
                                const std::vector<std::string>& wordFlags) {
    std::vector<FlagForm> forms;
    const AffixClass* cls = rules.find(flag);
    if (!cls) return forms;
    std::vector<std::u32string> suffixed;
    if (cls->prefix && cls->crossProduct) {
        for (const auto& other : wordFlags) {
            const AffixClass* s = rules.find(other);
            if (!s || s->prefix || !s->crossProduct) continue;
            for (const auto& r : s->rules) {
                auto f = applyRule(r, false, word);
                if (!f.empty()) suffixed.push_back(std::move(f));
            }
        }
    }
    for (std::size_t i = 0; i < cls->rules.size(); ++i) {
        auto f = applyRule(cls->rules[i], cls->prefix, word);
        if (!f.empty() && f != word) forms.push_back({std::move(f), i});
        for (const auto& s : suffixed) {
            auto g = applyRule(cls->rules[i], true, s);
            if (!g.empty() && g != word) forms.push_back({std::move(g), i});
        }
    }
    return forms;
}

}  // namespace wordlist
