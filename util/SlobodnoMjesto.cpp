#include "util/SlobodnoMjesto.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/scene.hpp"
#include "platform/engine/widgets.hpp"

namespace slobodno_mjesto {

namespace {

// The game's font is about this wide per letter, and its lines this far apart, for each pixel of
// its size; a little over, so a label placed by the estimate keeps clear of the real letters.
constexpr float kSirinaSlova = 0.68f;
constexpr float kVisinaReda = 1.2f;
constexpr float kKorak = 16;       // candidate places lie on a grid this fine
constexpr float kNajdalje = 1000;  // and no farther than this from the asked place

bool preklapa(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::size_t slova(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void skupi(const engine::Object* o, const engine::Object* osim, std::vector<engine::Rect>& out) {
    if (o == osim || o->isDestroyed() || !o->activeSelf()) return;
    if (const engine::Text* t = o->textPart(); t && t->enabled && !t->text.empty() && t->color.a > 0) {
        const engine::Rect r = Slova(*t, o->canvasRect());
        if (r.w > 0 && r.h > 0) out.push_back(r);
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) skupi(o->child(i), osim, out);
}

}  // namespace

engine::Rect Slova(const engine::Text& t, const engine::Rect& polje) {
    const float slovo = t.fontSize * kSirinaSlova;
    float najsira = 0;
    float redova = 0;
    std::size_t pocetak = 0;
    while (pocetak <= t.text.size()) {
        std::size_t kraj = t.text.find('\n', pocetak);
        if (kraj == std::string::npos) kraj = t.text.size();
        const float sirina = slovo * static_cast<float>(slova(t.text.substr(pocetak, kraj - pocetak)));
        const float dijelova = t.wrap && polje.w > 0 ? std::max(1.0f, std::ceil(sirina / polje.w)) : 1.0f;
        najsira = std::max(najsira, t.wrap && polje.w > 0 ? std::min(sirina, polje.w) : sirina);
        redova += dijelova;
        pocetak = kraj + 1;
    }
    const float visina =
        std::min(redova * t.fontSize * kVisinaReda, std::max(polje.h, t.fontSize * kVisinaReda));
    float x = polje.x + (polje.w - najsira) / 2;
    if (t.align == engine::TextAlign::Left) x = polje.x;
    if (t.align == engine::TextAlign::Right) x = polje.x + polje.w - najsira;
    return {x, polje.y + (polje.h - visina) / 2, najsira, visina};
}

std::vector<engine::Rect> Tekstovi(const engine::Object* osim) {
    std::vector<engine::Rect> out;
    for (const engine::Object* r : engine::roots()) skupi(r, osim, out);
    return out;
}

engine::Vec2 Pomak(const engine::Rect& okvir, const std::vector<engine::Rect>& zauzeto) {
    auto slobodan = [&](float dx, float dy) {
        const engine::Rect r{okvir.x + dx, okvir.y + dy, okvir.w, okvir.h};
        if (r.x < 0 || r.y < 0 || r.x + r.w > engine::kCanvasWidth || r.y + r.h > engine::kCanvasHeight)
            return false;
        return std::none_of(zauzeto.begin(), zauzeto.end(),
                            [&](const engine::Rect& z) { return preklapa(r, z); });
    };
    if (std::none_of(zauzeto.begin(), zauzeto.end(),
                     [&](const engine::Rect& z) { return preklapa(okvir, z); }))
        return {0, 0};
    // The candidate shifts, nearest first, made once.
    static const std::vector<engine::Vec2> mjesta = [] {
        const int n = static_cast<int>(kNajdalje / kKorak);
        std::vector<engine::Vec2> out;
        for (int i = -n; i <= n; ++i)
            for (int j = -n; j <= n; ++j)
                if (i * i + j * j <= n * n)
                    out.push_back({static_cast<float>(i) * kKorak, static_cast<float>(j) * kKorak});
        std::stable_sort(out.begin(), out.end(), [](const engine::Vec2& a, const engine::Vec2& b) {
            return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
        });
        return out;
    }();
    for (const engine::Vec2& m : mjesta)
        if (slobodan(m.x, m.y)) return m;
    return {0, 0};
}

}  // namespace slobodno_mjesto
