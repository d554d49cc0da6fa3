/*
 * Reads the arguments from left to right into an Options value. Each pass splits one argument into
 * a name and an optional inline value, and the two lambdas fetch the value from there or from the
 * next argument. Parsing stops at the first error, and the options read up to then stay in the
 * result, so callers must look at the error before using them.
 */
#include "app/options.hpp"

namespace app {

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string value;
        bool hasInline = false;
        std::string name = a;
        // Splits at the first equals sign only, so "--scene-alias=A=B" gives the name
        // "--scene-alias" and the value "A=B".
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasInline = true;
        }
        auto takeValue = [&]() -> std::optional<std::string> {
            if (hasInline) return value;
            if (i + 1 >= args.size()) return std::nullopt;
            // Moving i here makes the loop skip the argument that was just used as a value.
            return args[++i];
        };
        // On a missing or empty value, as in "--data=", sets the error and leaves the target
        // untouched.
        auto needValue = [&](std::optional<std::string>& target) {
            auto v = takeValue();
            if (!v || v->empty()) {
                out.error = name + " needs a value";
                return;
            }
            target = *v;
        };
        if (name == "--headless") {
            o.headless = true;
        } else if (name == "--control") {
            o.control = true;
        } else if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else if (name == "--data") {
            needValue(o.config.data);
        } else if (name == "--relay") {
            needValue(o.config.relay);
            // The error test must come first: after a failed needValue() the relay may hold no
            // value to dereference.
            if (!out.error && !platform::parseHostPort(*o.config.relay)) {
                out.error = "--relay wants HOST:PORT, not \"" + *o.config.relay + "\"";
            }
        } else if (name == "--web") {
            needValue(o.config.web);
        } else if (name == "--config") {
            needValue(o.config.configFile);
        } else if (name == "--assets") {
            std::optional<std::string> dir;
            needValue(dir);
            // Repeated options add up, in the order given.
            if (dir) o.assets.push_back(*dir);
        } else if (name == "--start-scene") {
            std::optional<std::string> s;
            needValue(s);
            if (s) o.startScene = *s;
        } else if (name == "--scene-alias") {
            std::optional<std::string> s;
            needValue(s);
            const auto eq = s ? s->find('=') : std::string::npos;
            // Both sides must be non-empty: "A", "=B" and "A=" are refused. In "A=B" the sign is
            // at 1 and the size is 3, so the pair is A and B. Further equals signs belong to TO.
            if (s && (eq == std::string::npos || eq == 0 || eq + 1 == s->size())) {
                out.error = "--scene-alias wants FROM=TO, not \"" + *s + "\"";
            } else if (s) {
                o.sceneAliases.emplace_back(s->substr(0, eq), s->substr(eq + 1));
            }
        } else if (name == "--first-match-scene") {
            std::optional<std::string> s;
            needValue(s);
            if (s) o.firstMatchScene = *s;
        } else if (name == "--sample-scene") {
            o.sampleScene = true;
        } else {
            out.error = "unknown option " + a;
        }
        // Leaving at once keeps a later argument from replacing the first error message.
        if (out.error) return out;
    }
    return out;
}

// Ends with a line feed, so callers print it as it is.
std::string usage() {
    return "Usage: kviz [options]\n"
           "  --headless          no window; with --control, time runs only when told\n"
           "  --control           automation: one command per line on stdin, one reply per line\n"
           "  --data DIR          settings and files (default $XDG_DATA_HOME/kviz or ~/.local/share/kviz)\n"
           "  --relay HOST:PORT   the relay server\n"
           "  --web URL           the web backend's base address\n"
           "  --config FILE       configuration values (JSON, as assets/config/kviz.json)\n"
           "  --assets DIR        look for assets in DIR first\n"
           "  --help, --version\n"
           "Environment: KVIZ_WEB, KVIZ_RELAY, KVIZ_DATA, KVIZ_CONFIG, KVIZ_ASSETS.\n"
           "Control commands: scene, frames N, seconds S, click NAME, tap X Y, text NAME, state NAME,\n"
           "  color NAME, buttons, type TEXT, key Backspace|Enter|Escape, back, pause, resume,\n"
           "  screenshot FILE, quit.\n";
}

}  // namespace app
