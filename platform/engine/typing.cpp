#include "platform/engine/typing.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/engine/clock.hpp"
#include "platform/engine/detail/internal.hpp"
#include "platform/engine/detail/world.hpp"
#include "platform/text/alphabet.hpp"
#include "platform/text/utf8.hpp"

namespace engine::detail {

namespace {

struct Key {
    Object* button;
    std::u32string text;  // folded to lower case
};

struct Waiting {
    char32_t letter = 0;
    double since = 0;
};
std::optional<Waiting> gWaiting;

std::u32string fold(const std::string& s) {
    std::u32string out = wordtext::decodeUtf8(s);
    for (char32_t& c : out) c = wordtext::toLowerChar(c);
    return out;
}

bool isLetterOrDigit(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

const std::u32string kDigraphs[] = {U"lj", U"nj", U"d\u017E"};

bool isOneLetter(const std::u32string& t) {
    if (t.size() == 1) return isLetterOrDigit(t[0]);
    return std::find(std::begin(kDigraphs), std::end(kDigraphs), t) != std::end(kDigraphs);
}

// The letter without its diacritic, for keyboards that cannot type it.
char32_t plain(char32_t c) {
    switch (c) {
        case U'\u010D':
        case U'\u0107':
            return U'c';
        case U'\u0161':
            return U's';
        case U'\u017E':
            return U'z';
        case U'\u0111':
            return U'd';
        default:
            return c;
    }
}

std::u32string plain(std::u32string t) {
    for (char32_t& c : t) c = plain(c);
    return t;
}

std::u32string keyText(Object* o) {
    const Button* b = o->buttonPart();
    if (!b) return {};
    if (!b->key.empty()) return fold(b->key);
    if (!b->keyLabel) return {};
    Object* label = o->firstWithText();
    if (!label) return {};
    std::u32string t = fold(label->textPart()->text);
    return isOneLetter(t) ? t : std::u32string();
}

std::vector<Key> keysInReach() {
    std::vector<Key> keys;
    for (Object* o : reachableButtons()) {
        std::u32string t = keyText(o);
        if (!t.empty()) keys.push_back({o, std::move(t)});
    }
    return keys;
}

Object* topmost(const std::vector<Key>& keys, const std::u32string& typed) {
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (it->text == typed) return it->button;
    if (plain(typed) != typed) return nullptr;
    // Typed without diacritics: the one letter with them that is there, if there is only one.
    const Key* found = nullptr;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        if (!isOneLetter(it->text) || plain(it->text) != typed) continue;
        if (found && found->text != it->text) return nullptr;
        if (!found) found = &*it;
    }
    return found ? found->button : nullptr;
}

bool beginsTwoLetterKey(const std::vector<Key>& keys, char32_t c) {
    return std::any_of(keys.begin(), keys.end(),
                       [c](const Key& k) { return k.text.size() == 2 && plain(k.text[0]) == plain(c); });
}

void press(Object* o) {
    if (o) o->button().click();
}

void typeLetter(char32_t c) {
    const std::vector<Key> keys = keysInReach();
    if (gWaiting) {
        const std::u32string pair{gWaiting->letter, c};
        if (Object* o = topmost(keys, pair)) {
            gWaiting.reset();
            return press(o);
        }
        settleTyping(true);
        return typeLetter(c);  // the first letter's press may have changed the keys
    }
    if (beginsTwoLetterKey(keys, c)) {
        gWaiting = Waiting{c, realtimeExact()};
        return;
    }
    press(topmost(keys, std::u32string(1, c)));
}

}  // namespace

void typeText(const std::string& utf8) {
    for (char32_t c : wordtext::decodeUtf8(utf8)) {
        // The one-character forms of the digraphs (DŽ Dž dž LJ Lj lj NJ Nj nj).
        if (c >= 0x01C4 && c <= 0x01CC) {
            const char32_t first[] = {U'd', U'l', U'n'};
            const char32_t second[] = {U'\u017E', U'j', U'j'};
            const int k = static_cast<int>(c - 0x01C4) / 3;
            typeLetter(first[k]);
            typeLetter(second[k]);
            continue;
        }
        c = wordtext::toLowerChar(c);
        if (isLetterOrDigit(c)) {
            typeLetter(c);
        } else if (c == U' ') {
            pressNamedKey("Space");
        } else if (c > U' ' && c != 0x7F) {
            // Other signs press only a key marked with them ("+" on the numbers game's plus).
            std::string sign;
            wordtext::appendUtf8(sign, c);
            pressNamedKey(sign);
        }
    }
}

void pressNamedKey(const std::string& name) {
    settleTyping(true);
    const std::vector<Object*> all = reachableButtons();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->buttonPart()->key == name) return press(*it);
    }
}

void settleTyping(bool force) {
    if (!gWaiting || (!force && realtimeExact() - gWaiting->since < kSecondLetterWait)) return;
    const char32_t c = gWaiting->letter;
    gWaiting.reset();
    press(topmost(keysInReach(), std::u32string(1, c)));
}

void resetTyping() {
    gWaiting.reset();
}

}  // namespace engine::detail
