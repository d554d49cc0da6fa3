// Seeds 100,000 players and 1,000,000 results, starts kviz-web on them and measures a signed
// statistics read and a leaderboard read with wrk at 64 connections on loopback.
//
//   kviz-web-bench [--server PATH] [--users N] [--events N] [--connections N] [--seconds N]
//                  [--seeded FILE]   (reuse a seeded database kept in FILE, made on the first run)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/web/nginx_baseline.hpp"
#include "bench/web/slowloris.hpp"
#include "bench/web/web_seed.hpp"
#include "server/web/request_hash.hpp"

namespace fs = std::filesystem;

namespace {

const char* kKey = "bench-hash-key";
constexpr int kSlowloris = 2000;

// A memory figure of a process from /proc ("VmHWM:" the peak resident, "VmRSS:" the resident now), in kB.
long memoryKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
    return -1;
}

// Results stored in a database, read after the server is gone (or beside it, through WAL).
long countRows(const fs::path& db) {
    sqlite3* handle = nullptr;
    long n = -1;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, "SELECT count(*) FROM game_events", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(handle);
    return n;
}

struct Settings {
    std::string server;
    int users = 100000;
    int events = 1000000;
    int connections = 64;
    int seconds = 10;
    int threads = 8;     // wrk's
    std::string seeded;  // a seeded database kept between runs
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

// A wrk script that walks through the given request targets. With countAcks, wrk also counts the
// replies that are exactly "OK" and prints "acknowledged N" when it ends.
void writeScript(const fs::path& path, const std::vector<std::string>& targets, bool countAcks = false) {
    std::ofstream out(path);
    out << "local paths = {\n";
    for (const auto& t : targets) out << "  \"" << t << "\",\n";
    out << "}\nlocal i = math.random(#paths)\nrequest = function()\n  i = i % #paths + 1\n"
           "  return wrk.format(\"GET\", paths[i])\nend\n";
    if (countAcks)
        out << "local threads = {}\nfunction setup(thread) table.insert(threads, thread) end\noks = 0\n"
               "function response(status, headers, body) if body == \"OK\" then oks = oks + 1 end end\n"
               "function done(summary, latency, requests)\n  local n = 0\n"
               "  for _, t in ipairs(threads) do n = n + t:get(\"oks\") end\n"
               "  io.write(string.format(\"acknowledged %d\\n\", n))\nend\n";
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
    long acknowledged = -1;
};

// "1.90ms", "233.00us", "1.02s" in milliseconds.
double millis(const std::string& latency) {
    if (latency.empty()) return -1;
    double v = std::atof(latency.c_str());
    if (latency.find("us") != std::string::npos) return v / 1000;
    if (latency.find("ms") != std::string::npos) return v;
    if (latency.find('m') != std::string::npos) return v * 60000;
    return v * 1000;
}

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
    if (std::regex_search(output, m, std::regex(R"(acknowledged (\d+))"))) f.acknowledged = std::stol(m[1]);
    return f;
}

std::string wrkCommand(const Settings& s, int port, const fs::path& script, int seconds) {
    return "wrk -t" + std::to_string(s.threads) + " -c" + std::to_string(s.connections) + " -d" +
           std::to_string(seconds) + "s --timeout 5s --latency " +
           (script.empty() ? "" : "-s " + script.string()) + " http://127.0.0.1:" + std::to_string(port) +
           "/ 2>&1";
}

Figures measure(const Settings& s, int port, const fs::path& script, const std::string& label) {
    std::string command = wrkCommand(s, port, script, s.seconds);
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
        else if (a == "--seeded")
            s.seeded = v;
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
    if (!s.seeded.empty() && fs::exists(s.seeded)) {
        fs::copy_file(s.seeded, dir / "web.sqlite");
    } else {
        if (!webbench::seed((dir / "web.sqlite").string(), s.users, s.events, now)) {
            std::fprintf(stderr, "seeding failed\n");
            return 1;
        }
        if (!s.seeded.empty()) fs::copy_file(dir / "web.sqlite", s.seeded);
    }
    double seedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - seedStart).count();
    std::printf("seeded %d players and %d results in %.1f s\n", s.users, s.events, seedSeconds);

    Server server = startServer(s, dir);
    if (server.pid <= 0) {
        std::fprintf(stderr, "kviz-web did not start (%s)\n", s.server.c_str());
        return 1;
    }
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    webbench::NginxBaseline nginx(dir / "nginx", static_cast<int>(cores));

    // Signed targets for a spread of players, so no single row stays hot in a cache line.
    std::mt19937 rng(7);
    std::vector<std::string> stats, boards, periodBoards, logins, creations, writes;
    const std::string sif = web::md5Hex("lozinka");  // what the seeded players' game sends
    for (int i = 0; i < 2000; ++i) {
        std::string id = webbench::seededId(static_cast<int>(rng() % static_cast<unsigned>(s.users)));
        stats.push_back("/getStatistika.php?ID=" + id + "&h=" + web::md5Hex(id + kKey));
        boards.push_back("/getPoeni.php?ID=" + id + "&T=s&P=u&h=" + web::md5Hex(id + "su" + kKey));
        std::string kind = i % 2 ? "m" : "s";
        std::string period(1, "dsm"[i % 3]);
        periodBoards.push_back("/getPoeni.php?ID=" + id + "&T=" + kind + "&P=" + period +
                               "&h=" + web::md5Hex(id + kind + period + kKey));
        logins.push_back("/getData.php?ID=" + id + "&Sif=" + sif + "&H=" + web::md5Hex(id + sif + kKey));
        const char* outcome = i % 3 == 0 ? "pb" : i % 3 == 1 ? "nr" : "iz";
        writes.push_back("/addKrajMulti.php?ID=" + id + "&i=Igrac&p=0" + std::to_string(10 + i % 90) +
                         "&c=" + outcome + "&xp=0" + std::to_string(i) +
                         "&lvl=3&s=d&h=" + web::md5Hex(id + outcome + "d" + kKey));
    }
    for (int i = 0; i < 40000; ++i) {
        std::string id = "novi" + std::to_string(i);
        creations.push_back("/addNewUser.php?ID=" + id + "&Sif=" + sif + "&dID=uredjaj-" + id + "&ime=" + id +
                            "&H=" + web::md5Hex(id + sif + kKey));
    }
    writeScript(dir / "stats.lua", stats);
    writeScript(dir / "boards.lua", boards);
    writeScript(dir / "periods.lua", periodBoards);
    writeScript(dir / "logins.lua", logins);
    writeScript(dir / "creations.lua", creations);
    writeScript(dir / "writes.lua", writes, true);

    std::string body;
    double firstStats = timedGet(server.port, stats[0], body);
    std::printf("first statistics read: %.1f ms, reply %s\n", firstStats, body.c_str());
    double firstBoard = timedGet(server.port, boards[0], body);
    std::printf("first all-time board read (builds the board of %d players): %.1f ms, reply starts %.60s\n",
                s.users, firstBoard, body.c_str());
    // Each period board is built once before it is measured, as the all-time one was.
    for (std::size_t i = 0; i < 6; ++i) timedGet(server.port, periodBoards[i], body);

    Figures ng;
    if (nginx.port() > 0)
        ng = measure(s, nginx.port(), {}, "nginx, one fixed page (comparison)");
    else
        std::printf("---- nginx is not installed (Debian package nginx-light): no comparison\n");
    Figures st = measure(s, server.port, dir / "stats.lua", "getStatistika.php (signed read)");
    Figures lb = measure(s, server.port, dir / "boards.lua", "getPoeni.php (all-time series board)");
    Figures pb = measure(s, server.port, dir / "periods.lua", "getPoeni.php (day, week and month boards)");

    Figures sl;
    int slowOpen = 0;
    long slowCut = 0;
    {
        // Spread over source addresses below the per-address limit, so all of them are let in.
        webbench::Slowloris slow(server.port, kSlowloris, 200, 2000);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        sl = measure(s, server.port, dir / "stats.lua",
                     "getStatistika.php beside 2,000 slowloris connections");
        slowOpen = slow.open();
        slowCut = slow.cut();
    }
    Figures wr = measure(s, server.port, dir / "writes.lua", "addKrajMulti.php (match end reports)");
    // Under steady writes the log must still be started over, or it grows without end.
    std::error_code walError;
    auto walBytes = fs::file_size(dir / "web.sqlite-wal", walError);
    long walMb = walError ? -1 : static_cast<long>(walBytes / (1024 * 1024));
    // Password hashing holds up to one hash's memory (19 MiB) per core while logins run, so the
    // peak is taken before them as well as after.
    long dataPeakKb = memoryKb(server.pid, "VmHWM:");
    Figures lg = measure(s, server.port, dir / "logins.lua", "getData.php (password logins)");
    Figures cr = measure(s, server.port, dir / "creations.lua", "addNewUser.php (account creation)");
    long peakKb = memoryKb(server.pid, "VmHWM:");
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the hashes wrk left queued finish
    long afterLoginsKb = memoryKb(server.pid, "VmRSS:");

    // Acknowledged writes against kill -9: the server is killed in the middle of a write run.
    long before = countRows(dir / "web.sqlite");
    Figures killed;
    {
        std::string output;
        std::thread load([&] { output = run(wrkCommand(s, server.port, dir / "writes.lua", 4)); });
        std::this_thread::sleep_for(std::chrono::seconds(2));
        kill(server.pid, SIGKILL);
        waitpid(server.pid, nullptr, 0);
        server.pid = -1;
        load.join();
        killed = parseWrk(output);
    }
    long after = countRows(dir / "web.sqlite");

    std::printf("\n== kviz-web on loopback, %d connections, %d s each, %d players, %d results, %u cores\n",
                s.connections, s.seconds, s.users, s.events, cores);
    auto line = [](const char* what, const Figures& f) {
        std::printf("%-44s %10.0f requests/s   p50 %-9s p99 %-9s non-2xx %ld\n", what, f.requestsPerSecond,
                    f.p50.c_str(), f.p99.c_str(), f.non2xx);
    };
    if (nginx.port() > 0) line("nginx fixed page", ng);
    line("getStatistika.php", st);
    line("getPoeni.php all-time", lb);
    line("getPoeni.php day/week/month", pb);
    line("getStatistika.php beside 2,000 slowloris", sl);
    line("getData.php (login)", lg);
    line("addNewUser.php (account creation)", cr);
    line("addKrajMulti.php (acknowledged writes)", wr);
    std::printf("slowloris: %d of %d connections open at the end, %ld cut by the server and reopened\n",
                slowOpen, kSlowloris, slowCut);
    if (nginx.port() > 0)
        std::printf("getStatistika.php at %.0f%% of nginx's fixed page\n",
                    100.0 * st.requestsPerSecond / ng.requestsPerSecond);
    std::printf(
        "kviz-web resident memory: peak %ld MB through the reads, slowloris and writes; peak %ld MB "
        "with the logins; %ld MB a second after them\n",
        dataPeakKb / 1024, peakKb / 1024, afterLoginsKb / 1024);
    std::printf("write-ahead log after the write run: %ld MB\n", walMb);
    std::printf("kill -9 during writes: %ld acknowledged, %ld results stored, %ld lost\n",
                killed.acknowledged, after - before, std::max(0L, killed.acknowledged - (after - before)));
    auto check = [](const char* target, bool met) {
        std::printf("  %-58s %s\n", target, met ? "met" : "MISSED");
    };
    std::printf("targets:\n");
    check("slowloris: other clients' p99 under 10 ms", sl.requestsPerSecond > 0 && millis(sl.p99) < 10);
    check("getStatistika.php at least 120,000 requests/s", st.requestsPerSecond >= 120000);
    if (nginx.port() > 0)
        check("getStatistika.php within half of nginx", st.requestsPerSecond * 2 >= ng.requestsPerSecond);
    check("period boards as fast as all-time (within 10%)",
          pb.requestsPerSecond >= 0.9 * lb.requestsPerSecond);
    check("logins at least 500/s", lg.requestsPerSecond >= 500);
    check("acknowledged writes at least 20,000/s, p99 under 20 ms",
          wr.requestsPerSecond >= 20000 && millis(wr.p99) < 20 && wr.acknowledged > 0);
    check("memory under 300 MB (reads, slowloris and writes)", dataPeakKb > 0 && dataPeakKb < 300 * 1024);
    check("no acknowledged write lost to kill -9",
          killed.acknowledged > 0 && killed.acknowledged <= after - before);
    std::error_code ec;
    fs::remove_all(dir, ec);
    bool lost = killed.acknowledged < 0 || killed.acknowledged > after - before;
    return (st.requestsPerSecond > 0 && lb.requestsPerSecond > 0 && !lost) ? 0 : 1;
}
