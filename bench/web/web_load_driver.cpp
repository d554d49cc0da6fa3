// Seeds 100,000 players and 1,000,000 results, starts kviz-web on them and measures a signed
// statistics read and a leaderboard read with wrk at 64 connections on loopback.
//
//   kviz-web-bench [--server PATH] [--users N] [--events N] [--connections N] [--seconds N]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/web/web_seed.hpp"
#include "server/web/request_hash.hpp"

namespace fs = std::filesystem;

namespace {

const char* kKey = "bench-hash-key";

struct Settings {
    std::string server;
    int users = 100000;
    int events = 1000000;
    int connections = 64;
    int seconds = 10;
    int threads = 8;  // wrk's
};

struct Server {
    pid_t pid = -1;
    int port = 0;
};

Server startServer(const Settings& s, const fs::path& dir) {
    int out[2];
    if (pipe(out) != 0) return {};
    std::vector<std::string> args = {s.server,
                                     "--port",
                                     "0",
                                     "--db",
                                     (dir / "web.sqlite").string(),
                                     "--pictures",
                                     (dir / "slike").string(),
                                     "--key-file",
                                     (dir / "key").string(),
                                     "--threads",
                                     std::to_string(s.connections * 2)};
    std::string log = (dir / "server.log").string();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(out[0]);
        std::vector<char*> argv;
        argv.reserve(args.size() + 1);
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buf[256];
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            line.append(buf, static_cast<size_t>(n));
        }
    }
    close(out[0]);
    auto colon = line.rfind(':');
    if (line.find("listening") == std::string::npos || colon == std::string::npos) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return {};
    }
    return {pid, std::atoi(line.c_str() + colon + 1)};
}

void stopServer(Server& server) {
    if (server.pid <= 0) return;
    kill(server.pid, SIGTERM);
    int status = 0;
    waitpid(server.pid, &status, 0);
    server.pid = -1;
}

// A wrk script that walks through the given request targets.
void writeScript(const fs::path& path, const std::vector<std::string>& targets) {
    std::ofstream out(path);
    out << "local paths = {\n";
    for (const auto& t : targets) out << "  \"" << t << "\",\n";
    out << "}\nlocal i = 0\nrequest = function()\n  i = i % #paths + 1\n"
           "  return wrk.format(\"GET\", paths[i])\nend\n";
}

std::string run(const std::string& command) {
    std::string output;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return output;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    pclose(p);
    return output;
}

// A plain GET over a fresh connection, with curl; the time it took.
double timedGet(int port, const std::string& target, std::string& body) {
    auto start = std::chrono::steady_clock::now();
    body = run("curl -s 'http://127.0.0.1:" + std::to_string(port) + target + "'");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figures {
    double requestsPerSecond = 0;
    std::string p50, p99;
    long non2xx = 0;
    long errors = 0;
};

Figures parseWrk(const std::string& output) {
    Figures f;
    std::smatch m;
    if (std::regex_search(output, m, std::regex(R"(Requests/sec:\s+([0-9.]+))")))
        f.requestsPerSecond = std::stod(m[1]);
    if (std::regex_search(output, m, std::regex(R"(\n\s+50%\s+(\S+))"))) f.p50 = m[1];
    if (std::regex_search(output, m, std::regex(R"(\n\s+99%\s+(\S+))"))) f.p99 = m[1];
    if (std::regex_search(output, m, std::regex(R"(Non-2xx or 3xx responses:\s+(\d+))")))
        f.non2xx = std::stol(m[1]);
    if (std::regex_search(output, m, std::regex(R"(Socket errors:[^\n]*)"))) f.errors = 1;
    return f;
}

Figures measure(const Settings& s, const Server& server, const fs::path& script, const std::string& label) {
    std::string command = "wrk -t" + std::to_string(s.threads) + " -c" + std::to_string(s.connections) +
                          " -d" + std::to_string(s.seconds) + "s --timeout 5s --latency -s " +
                          script.string() + " http://127.0.0.1:" + std::to_string(server.port) + "/ 2>&1";
    std::string output = run(command);
    std::printf("---- %s\n%s", label.c_str(), output.c_str());
    return parseWrk(output);
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    s.server = (fs::path(argv[0]).parent_path() / "kviz-web").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--server")
            s.server = v;
        else if (a == "--users")
            s.users = std::atoi(v.c_str());
        else if (a == "--events")
            s.events = std::atoi(v.c_str());
        else if (a == "--connections")
            s.connections = std::atoi(v.c_str());
        else if (a == "--seconds")
            s.seconds = std::atoi(v.c_str());
        else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (sodium_init() < 0 || s.users < 1 || s.events < 0) return 2;
    if (run("command -v wrk").empty()) {
        std::fprintf(stderr, "wrk is not installed (Debian package wrk)\n");
        return 1;
    }
    fs::path dir = fs::temp_directory_path() / ("kviz-web-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "key") << kKey << "\n";

    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto seedStart = std::chrono::steady_clock::now();
    if (!webbench::seed((dir / "web.sqlite").string(), s.users, s.events, now)) {
        std::fprintf(stderr, "seeding failed\n");
        return 1;
    }
    double seedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - seedStart).count();
    std::printf("seeded %d players and %d results in %.1f s\n", s.users, s.events, seedSeconds);

    Server server = startServer(s, dir);
    if (server.pid <= 0) {
        std::fprintf(stderr, "kviz-web did not start (%s)\n", s.server.c_str());
        return 1;
    }

    // Signed targets for a spread of players, so no single row stays hot in a cache line.
    std::mt19937 rng(7);
    std::vector<std::string> stats, boards;
    for (int i = 0; i < 2000; ++i) {
        std::string id = webbench::seededId(static_cast<int>(rng() % static_cast<unsigned>(s.users)));
        stats.push_back("/getStatistika.php?ID=" + id + "&h=" + web::md5Hex(id + kKey));
        boards.push_back("/getPoeni.php?ID=" + id + "&T=s&P=u&h=" + web::md5Hex(id + "su" + kKey));
    }
    writeScript(dir / "stats.lua", stats);
    writeScript(dir / "boards.lua", boards);

    std::string body;
    double firstStats = timedGet(server.port, stats[0], body);
    std::printf("first statistics read: %.1f ms, reply %s\n", firstStats, body.c_str());
    double firstBoard = timedGet(server.port, boards[0], body);
    std::printf("first all-time board read (builds the board of %d players): %.1f ms, reply starts %.60s\n",
                s.users, firstBoard, body.c_str());

    Figures st = measure(s, server, dir / "stats.lua", "getStatistika.php (signed read)");
    Figures lb = measure(s, server, dir / "boards.lua", "getPoeni.php (all-time series board)");
    stopServer(server);

    std::printf("\n== kviz-web on loopback, %d connections, %d s each, %d players, %d results\n",
                s.connections, s.seconds, s.users, s.events);
    std::printf("getStatistika.php  %10.0f requests/s   p50 %-8s p99 %-8s non-2xx %ld\n",
                st.requestsPerSecond, st.p50.c_str(), st.p99.c_str(), st.non2xx);
    std::printf("getPoeni.php       %10.0f requests/s   p50 %-8s p99 %-8s non-2xx %ld\n",
                lb.requestsPerSecond, lb.p50.c_str(), lb.p99.c_str(), lb.non2xx);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return (st.requestsPerSecond > 0 && lb.requestsPerSecond > 0) ? 0 : 1;
}
