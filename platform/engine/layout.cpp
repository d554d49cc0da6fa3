// Scene layout files: JSON objects turned into the object tree (format in README.md).

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/detail/internal.hpp"
#include "platform/engine/scene.hpp"

namespace engine {

namespace {

using nlohmann::json;

struct Reader {
    std::vector<std::string> errors;

    void error(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }

    // A number beyond float's range would become infinite and poison every rectangle under it.
    static bool number(const json& v, float& out) {
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        if (!std::isfinite(static_cast<float>(d))) return false;
        out = static_cast<float>(d);
        return true;
    }

    // Reads a pair, or one number used for both axes: 2 gives (2, 2). The parts go through x and y
    // first, so [5, "a"] reports an error without half changing out.
    void vec2(const json& o, const char* key, const std::string& where, Vec2& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        float x = 0, y = 0;
        if (it->is_number() && number(*it, x)) {
            out = {x, x};
        } else if (it->is_array() && it->size() == 2 && number((*it)[0], x) && number((*it)[1], y)) {
            out = {x, y};
        } else {
            error(where, std::string("\"") + key + "\" must be [x, y]");
        }
    }

    // Value of one hex digit in either case, or -1 for any other character, which color() takes as
    // a refusal.
    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Accepts "#rrggbb", "#rrggbbaa" or an array of 3 or 4 integers from 0 to 255. Alpha is 255
    // when not given. Reports nothing itself; field() turns false into an error.
    bool color(const json& v, Color& out) {
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
            std::uint8_t c[4] = {0, 0, 0, 255};
            // Each step reads two digits after the '#'. "#ff8000" stops after i = 2, since 3 * 2 +
            // 1 is not below 7, giving 255, 128, 0 and the preset alpha 255; nine characters allow
            // the fourth step.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
                if (hi < 0 || lo < 0) return false;
                c[i] = static_cast<std::uint8_t>(hi * 16 + lo);
            }
            out = Color{c[0], c[1], c[2], c[3]};
            return true;
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            int c[4] = {0, 0, 0, 255};
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number_integer()) return false;
                c[i] = v[i].get<int>();
                if (c[i] < 0 || c[i] > 255) return false;
            }
            out = Color{static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]),
                        static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[3])};
            return true;
        }
        return false;
    }

    // Reads an optional value by the type of out. An absent key is no error. Each branch returns
    // once it has stored a value, so reaching the last line means the key is there but its value
    // does not fit. Types are not converted: 1 is refused for a bool and 1.5 for an int.
    template <class T>
    void field(const json& o, const char* key, const std::string& where, T& out) {
        auto it = o.find(key);
        if (it == o.end()) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) return void(out = it->template get<bool>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (it->is_string()) return void(out = it->template get<std::string>());
        } else if constexpr (std::is_same_v<T, int>) {
            if (it->is_number_integer()) return void(out = it->template get<int>());
        } else if constexpr (std::is_same_v<T, float>) {
            if (number(*it, out)) return;
        } else if constexpr (std::is_same_v<T, Color>) {
            if (color(*it, out)) return;
        }
        error(where, std::string("bad \"") + key + "\"");
    }

    void align(const json& o, const std::string& where, TextAlign& out) {
        auto it = o.find("align");
        if (it == o.end()) return;
        // A value that is not a string becomes empty text, which matches no word and so ends in
        // the same error as an unknown one.
        std::string a = it->is_string() ? it->get<std::string>() : "";
        if (a == "left") {
            out = TextAlign::Left;
        } else if (a == "center" || a == "centre") {
            out = TextAlign::Center;
        } else if (a == "right") {
            out = TextAlign::Right;
        } else {
            error(where, "\"align\" must be left, center or right");
        }
    }

    // A toggle's graphic is given by the name of an object below it, which does not exist yet when
    // the toggle is read. The pair is kept here until loadLayout has built the whole tree.
    struct PendingGraphic {
        Object* toggle;
        std::string name;
    };
    std::vector<PendingGraphic> graphics;

    // Deeper trees than any screen needs are refused rather than followed down the stack.
    static constexpr int kMaxDepth = 64;

    void build(const json& j, Object* parent, const std::string& path, int depth = 0) {
        if (depth >= kMaxDepth) {
            error(path, "objects nested deeper than 64 levels are left out");
            return;
        }
        if (!j.is_object()) {
            error(path, "an object must be a JSON object");
            return;
        }
        std::string name;
        if (auto it = j.find("name"); it != j.end() && it->is_string()) {
            name = it->get<std::string>();
        } else {
            error(path, "missing \"name\"");
        }
        std::string where = path + "/" + name;
        Object* o = createObject(name, parent);
        bool active = true;
        field(j, "active", where, active);
        o->setActive(active);
        Vec2 v = o->position();
        vec2(j, "position", where, v);
        o->setPosition(v);
        v = o->size();
        vec2(j, "size", where, v);
        o->setSize(v);
        v = o->scale();
        vec2(j, "scale", where, v);
        o->setScale(v);
        bool persistent = false;
        field(j, "persistent", where, persistent);
        if (persistent) {
            if (parent) {
                error(where, "only a root object can be persistent");
            } else {
                dontDestroyOnLoad(o);
            }
        }
        if (auto it = j.find("modal"); it != j.end()) {
            if (it->is_boolean()) {
                o->setModal(it->get<bool>());
            } else if (it->is_object()) {
                std::string back;
                field(*it, "back", where + "/modal", back);
                o->setModal(true, back);
            } else {
                error(where, "\"modal\" must be true, false or an object");
            }
        }
        if (auto it = j.find("canvas"); it != j.end()) {
            Canvas& c = o->canvas();
            if (it->is_object()) field(*it, "sortOrder", where + "/canvas", c.sortOrder);
        }
        if (auto it = j.find("image"); it != j.end()) {
            Image& im = o->image();
            if (it->is_object()) {
                const std::string w = where + "/image";
                field(*it, "sprite", w, im.sprite);
                field(*it, "color", w, im.color);
                field(*it, "opacity", w, im.opacity);
                field(*it, "cornerRadius", w, im.cornerRadius);
                field(*it, "enabled", w, im.enabled);
                field(*it, "raycastTarget", w, im.raycastTarget);
            } else {
                error(where, "\"image\" must be an object");
            }
        }
        if (auto it = j.find("rawImage"); it != j.end()) {
            Image& im = o->image();
            if (it->is_object()) {
                const std::string w = where + "/rawImage";
                field(*it, "color", w, im.color);
                field(*it, "opacity", w, im.opacity);
                field(*it, "enabled", w, im.enabled);
                field(*it, "raycastTarget", w, im.raycastTarget);
            }
        }
        if (auto it = j.find("text"); it != j.end()) {
            Text& t = o->text();
            if (it->is_string()) {
                t.text = it->get<std::string>();
            } else if (it->is_object()) {
                const std::string w = where + "/text";
                field(*it, "text", w, t.text);
                field(*it, "color", w, t.color);
                field(*it, "fontSize", w, t.fontSize);
                align(*it, w, t.align);
                field(*it, "bold", w, t.bold);
                field(*it, "wrap", w, t.wrap);
                field(*it, "enabled", w, t.enabled);
                field(*it, "raycastTarget", w, t.raycastTarget);
            } else {
                error(where, "\"text\" must be a string or an object");
            }
        }
        if (auto it = j.find("button"); it != j.end()) {
            Button& b = o->button();
            if (it->is_object()) {
                field(*it, "interactable", where + "/button", b.interactable);
                field(*it, "key", where + "/button", b.key);
                field(*it, "keyLabel", where + "/button", b.keyLabel);
            }
        }
        if (auto it = j.find("toggle"); it != j.end()) {
            Toggle& t = o->toggle();
            if (it->is_object()) {
                bool on = false;
                field(*it, "isOn", where + "/toggle", on);
                t.setIsOnWithoutNotify(on);
                field(*it, "interactable", where + "/toggle", t.interactable);
                std::string g;
                field(*it, "graphic", where + "/toggle", g);
                if (!g.empty()) graphics.push_back({o, g});
            }
        }
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                error(where, "\"children\" must be an array");
            } else {
                for (const auto& c : *it) build(c, o, where, depth + 1);
            }
        }
    }
};

}  // namespace

// Returns nothing on success, otherwise the error text. Errors inside the object list do not undo
// the load: objects already built stay in the tree, so a caller may get both a message and a
// usable scene.
std::optional<std::string> loadLayout(const std::string& jsonText) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    json doc = json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return std::string("not valid JSON");
    const json* list = nullptr;
    if (doc.is_object() && doc.contains("objects")) {
        list = &doc["objects"];
    } else if (doc.is_array()) {
        list = &doc;
    }
    if (!list || !list->is_array()) return std::string("a layout is {\"objects\": [...]}");
    Reader r;
    for (const auto& o : *list) r.build(o, nullptr, "");
    // Every object exists now, so names can be looked up. The search covers all levels below the
    // toggle, and of equal names the first found depth first is used.
    for (auto& g : r.graphics) {
        Object* target = g.toggle->findChild(g.name);
        if (target) {
            g.toggle->toggle().graphic = target;
        } else {
            r.error(g.toggle->name(), "toggle graphic \"" + g.name + "\" is not one of its children");
        }
    }
    if (r.errors.empty()) return std::nullopt;
    std::string all;
    for (auto& e : r.errors) {
        if (!all.empty()) all += "\n";
        all += e;
    }
    return all;
}

}  // namespace engine
