#include "app/control_protocol.hpp"

#include <charconv>
#include <cmath>

#include "platform/engine/clock.hpp"
#include "platform/engine/scene.hpp"

namespace app {

// The backslash is doubled so that a reader can undo the escaping: a line feed becomes \n, while a
// real backslash followed by the letter n becomes \\n.
std::string escapeLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

namespace {

// Stripping the carriage return lets input with CRLF line ends work, since std::getline removes
// only the line feed.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    // A blank string has to leave here, because substr() throws when it starts at npos.
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole string must be a number: "12x" stops at the x and fails, although out then already
// holds 12. An empty string, a leading plus sign and a value too large for the type fail too.
bool parseInt(const std::string& s, long long& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// from_chars also reads "inf" and "nan". A NaN would slip through range checks such as s < 0,
// where each comparison with it is false, hence the isfinite test.
bool parseDouble(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// A canvas length as short as it reads: "240", "12.5".
std::string number(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::round(v * 100) / 100);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// Bounds a single command's work, so a typo cannot hang the program for hours.
constexpr long long kMaxFrames = 1'000'000;

}  // namespace

std::string ControlSession::runFrames(long long n) {
    // Zero frames are answered at once even in live mode, because frameRan() gives no reply for a
    // count that starts at zero.
    if (!live_ || n == 0) {
        driver_.frames(static_cast<int>(n));
        return "ok";
    }
    pendingFrames_ = n;
    return "";
}

std::string ControlSession::frameRan() {
    if (pendingFrames_ <= 0) return "";
    // After "frames 3" the first two calls return "" and the third returns "ok".
    return --pendingFrames_ == 0 ? "ok" : "";
}

std::string ControlSession::handle(const std::string& raw) {
    const std::string line = trim(raw);
    const auto space = line.find(' ');
    const std::string cmd = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : trim(line.substr(space + 1));

    if (cmd == "scene") return "ok " + driver_.scene();
    if (cmd == "frames") {
        long long n = 0;
        if (!parseInt(arg, n) || n < 0 || n > kMaxFrames)
            return "error frames wants a count from 0 to 1000000";
        return runFrames(n);
    }
    if (cmd == "seconds") {
        double s = 0;
        if (!parseDouble(arg, s) || s < 0 || s * 1000 > kMaxFrames)
            return "error seconds wants a number from 0 to 1000";
        return runFrames(static_cast<long long>(std::ceil(s * engine::targetFrameRate() - 1e-6)));
    }
    if (cmd == "click") {
        if (arg.empty()) return "error click wants a name";
        if (auto err = driver_.click(arg)) return "error " + escapeLine(*err);
        return "ok";
    }
    if (cmd == "reach") {
        if (arg.empty()) return "error reach wants a name";
        if (auto err = driver_.reach(arg)) return "error " + escapeLine(*err);
        return "ok";
    }
    if (cmd == "tap") {
        const auto sp = arg.find(' ');
        double x = 0, y = 0;
        if (sp == std::string::npos || !parseDouble(arg.substr(0, sp), x) ||
            !parseDouble(trim(arg.substr(sp + 1)), y)) {
            return "error tap wants X Y";
        }
        driver_.tap(static_cast<float>(x), static_cast<float>(y));
        return "ok";
    }
    if (cmd == "text") {
        if (arg.empty()) return "error text wants a name";
        auto t = driver_.text(arg);
        if (!t) return "error no text " + escapeLine(arg);
        return "ok " + escapeLine(*t);
    }
    if (cmd == "state") {
        if (arg.empty()) return "error state wants a name";
        auto s = driver_.state(arg);
        if (!s) return "error no object " + escapeLine(arg);
        return std::string("ok active=") + (s->active ? "1" : "0") +
               " interactable=" + (s->interactable ? "1" : "0");
    }
    if (cmd == "rect") {
        if (arg.empty()) return "error rect wants a name";
        auto r = driver_.rect(arg);
        if (!r) return "error no object " + escapeLine(arg);
        return "ok " + number(r->x) + " " + number(r->y) + " " + number(r->w) + " " + number(r->h);
    }
    if (cmd == "color") {
        if (arg.empty()) return "error color wants a name";
        auto c = driver_.color(arg);
        if (!c) return "error no colour " + escapeLine(arg);
        return "ok " + std::to_string(c->r) + " " + std::to_string(c->g) + " " + std::to_string(c->b) + " " +
               std::to_string(c->a);
    }
    if (cmd == "buttons") {
        std::string out;
        for (const std::string& name : driver_.clickableNames()) {
            if (!out.empty()) out += "|";
            out += escapeLine(name);
        }
        return out.empty() ? "ok" : "ok " + out;
    }
    if (cmd == "type") {
        if (arg.empty()) return "error type wants a text";
        driver_.type(arg);
        return "ok";
    }
    if (cmd == "key") {
        if (arg == "Escape") {
            driver_.back();
        } else if (arg == "Backspace" || arg == "Enter") {
            driver_.key(arg);
        } else {
            return "error key wants Backspace, Enter or Escape";
        }
        return "ok";
    }
    if (cmd == "back") {
        driver_.back();
        return "ok";
    }
    if (cmd == "pause") {
        driver_.pause();
        return "ok";
    }
    if (cmd == "resume") {
        driver_.resume();
        return "ok";
    }
    if (cmd == "screenshot") {
        if (arg.empty()) return "error screenshot wants a file";
        if (auto err = driver_.screenshot(arg)) return "error " + escapeLine(*err);
        return "ok";
    }
    if (cmd == "load") {
        // Lets a test start a game scene in the middle of a match or series, as the game before
        // it would leave the program.
        if (arg.empty()) return "error load wants a scene name";
        if (!engine::isSceneRegistered(arg)) return "error no scene " + escapeLine(arg);
        engine::loadScene(arg);
        return "ok";
    }
    if (cmd == "quit") {
        quit_ = true;
        return "ok";
    }
    if (cmd.empty()) return "error empty command";
    return "error unknown command " + escapeLine(cmd);
}

}  // namespace app
