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
    std::u32string typed;  // the letters or digits that begin a longer key
    double since = 0;
};
std::optional<Waiting> gWaiting;

std::u32string fold(const std::string& s) {
    std::u32string out = wordtext::decodeUtf8(s);
    for (char32_t& c : out) c = wordtext::toLowerChar(c);
    return out;
}

// Expects folded input: 'A' is refused, 'a' passes. Beyond ASCII it takes U+00C0 to U+024F without
// the multiplication and division signs, which lie among the letters.
bool isLetterOrDigit(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

const std::u32string kDigraphs[] = {U"lj", U"nj", U"d\u017E"};

bool isOneLetter(const std::u32string& t) {
    if (t.size() == 1) return isLetterOrDigit(t[0]);
    return std::find(std::begin(kDigraphs), std::end(kDigraphs), t) != std::end(kDigraphs);
}

// A number tile's label: "10", "100" are typed digit by digit.
bool isNumber(const std::u32string& t) {
    return !t.empty() && t.size() <= 3 &&
           std::all_of(t.begin(), t.end(), [](char32_t c) { return c >= '0' && c <= '9'; });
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
    return isOneLetter(t) || isNumber(t) ? t : std::u32string();
}

std::vector<Key> keysInReach() {
    std::vector<Key> keys;
    for (Object* o : reachableButtons()) {
        std::u32string t = keyText(o);
        if (!t.empty()) keys.push_back({o, std::move(t)});
    }
    return keys;
}

// Searches from the back, where the last drawn buttons are. An exact match anywhere beats the
// fallback without diacritics: with "č" and "ć" in reach a typed "c" gives null, but two "č" keys
// are no conflict and the later one is returned.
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

// Some letter or number key is longer than `typed` and begins with it: the next letter or digit
// may be its rest ("l" of "Lj", "5" of "50", "10" of "100"). Marks ("Backspace") are not typed.
bool beginsLongerKey(const std::vector<Key>& keys, const std::u32string& typed) {
    return std::any_of(keys.begin(), keys.end(), [&typed](const Key& k) {
        return k.text.size() > typed.size() && (isOneLetter(k.text) || isNumber(k.text)) &&
               plain(k.text.substr(0, typed.size())) == plain(typed);
    });
}

void press(Object* o) {
    if (o) o->button().click();
}

void typeLetter(char32_t c) {
    const std::vector<Key> keys = keysInReach();
    std::u32string typed = gWaiting ? gWaiting->typed : std::u32string();
    typed += c;
    if (gWaiting && !topmost(keys, typed) && !beginsLongerKey(keys, typed)) {
        settleTyping(true);
        return typeLetter(c);  // the waiting letters' press may have changed the keys
    }
    gWaiting.reset();
    if (beginsLongerKey(keys, typed)) {
        gWaiting = Waiting{typed, realtimeExact()};
        return;
    }
    press(topmost(keys, typed));
}

}  // namespace

void typeText(const std::string& utf8) {
    for (char32_t c : wordtext::decodeUtf8(utf8)) {
        // The one-character forms of the digraphs (DŽ Dž dž LJ Lj lj NJ Nj nj).
        if (c >= 0x01C4 && c <= 0x01CC) {
            const char32_t first[] = {U'd', U'l', U'n'};
            const char32_t second[] = {U'\u017E', U'j', U'j'};
            // Each digraph has three code points in a row, so U+01C8 gives (0x1C8 - 0x1C4) / 3 =
            // 1, which is "l" then "j".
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

// Matches the button's key exactly, case included, and ignores labels. The waiting letter is
// settled first because its click may change which buttons are in reach.
void pressNamedKey(const std::string& name) {
    settleTyping(true);
    const std::vector<Object*> all = reachableButtons();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        if ((*it)->buttonPart()->key == name) return press(*it);
    }
}

void settleTyping(bool force) {
    if (!gWaiting || (!force && realtimeExact() - gWaiting->since < kSecondLetterWait)) return;
    const std::u32string typed = gWaiting->typed;
    gWaiting.reset();
    if (Object* o = topmost(keysInReach(), typed)) return press(o);
    // No key is all of it ("10" with only "100" there): its first letter, then the rest anew.
    press(topmost(keysInReach(), typed.substr(0, 1)));
    for (char32_t rest : typed.substr(1)) typeLetter(rest);
}

void resetTyping() {
    gWaiting.reset();
}

}  // namespace engine::detail
