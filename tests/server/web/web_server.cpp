/*
 * Runs a real kviz-web process in a temporary folder of its own and talks to it over plain
 * loopback sockets. Requests made by get, call and postMultipart end in raw, which sends the bytes
 * and splits the answer into status, content type and body. The Game methods turn player actions
 * into signed calls and return the body for the test to compare. The database, pictures, key,
 * clock and log stay in the folder across restarts, until the destructor stops the process and
 * removes them.
 */
#include "tests/server/web/web_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "tests/support/server_start.hpp"

namespace webtest {

namespace fs = std::filesystem;

// Returns lowercase hex, high half of each byte first: byte 0xC5 becomes "c5". MD5 fills 16 bytes
// of the larger buffer, so the result has 32 characters.
std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// Keeps letters, digits and "-_.~" and escapes every other byte on its own, so the two UTF-8 bytes
// of "ž" become "%C5%BE" and a "%" becomes "%25".
std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside the hex
        // table.
        auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
            b == '_' || b == '.' || b == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

// The process ID and a random number keep the folders of parallel test runs apart. The key file
// has to be written before start, which passes its path to the server.
WebServer::WebServer(std::vector<std::string> extraArgs, std::string tz)
    : extraArgs_(std::move(extraArgs)), tz_(std::move(tz)) {
    std::random_device rd;
    dir_ = fs::temp_directory_path() /
           ("kviz-web-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "key") << kKey << "\n";
    start();
}

// The process must be gone before its files are removed. The error_code form of remove_all reports
// a failure without throwing out of the destructor.
WebServer::~WebServer() {
    kill();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

// Does nothing when the server already runs. After kill or terminate it can be called again and
// finds the same database and pictures, but usually another port, since port 0 lets the system
// choose one.
bool WebServer::start() {
    if (process_.running()) return true;
    test_support::ChildProcess::Options o;
    o.args = {std::string(KVIZ_BIN_DIR) + "/kviz-web",
              "--port",
              "0",
              "--bind",
              "127.0.0.1",
              "--db",
              dbPath().string(),
              "--pictures",
              picturesPath().string(),
              "--key-file",
              (dir_ / "key").string(),
              "--clock-file",
              (dir_ / "clock").string(),
              "--board-cache-ms",
              "0",
              "--threads",
              "16"};
    o.args.insert(o.args.end(), extraArgs_.begin(), extraArgs_.end());
    o.env = {{"TZ", tz_}};
    // Standard output is a pipe because the chosen port is read from it below; standard error goes
    // to the file that log returns.
    o.out = test_support::ChildProcess::Stream::Pipe;
    o.err = test_support::ChildProcess::Stream::File;
    o.errFile = dir_ / "server.log";
    // Cleared first, so that a failed start does not leave the port of an earlier run.
    port_ = 0;
    if (!process_.start(std::move(o))) return false;
    // "kviz-web listening on http://127.0.0.1:N/"
    port_ = test_support::readListeningLine(process_.outFd(), "listening").port;
    // Without a port no request could reach the process, so it is stopped and the start counts as
    // failed.
    if (port_ <= 0) {
        kill();
        return false;
    }
    return true;
}

void WebServer::kill() {
    process_.kill();
}

// Asks the server to end and gives it ten seconds, unlike kill. Returns -1 when nothing is
// running, otherwise the child's result, which is 0 after a clean exit.
int WebServer::terminate() {
    if (!process_.running()) return -1;
    return process_.terminate(std::chrono::seconds(10));
}

// The rename swaps the file in one step, so the server reads either the old time or the new one,
// never half a number. The unnamed stream closes at the end of its statement, which puts the text
// in the file before the rename.
void WebServer::setClock(std::int64_t seconds) {
    auto temp = dir_ / "clock.tmp";
    std::ofstream(temp) << seconds << "\n";
    fs::rename(temp, dir_ / "clock");
}

// Sends the bytes exactly as given, so tests can send broken HTTP. When there is no connection or
// no recognisable HTTP/1.x answer, the reply comes back with its initial values.
HttpReply WebServer::raw(const std::string& request, int waitMs) {
    HttpReply reply;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return reply;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // 1500 ms becomes 1 s and 500000 µs. The limit holds for each recv, not for the whole
    // exchange.
    timeval tv{waitMs / 1000, static_cast<suseconds_t>(waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return reply;
    }
    size_t sent = 0;
    while (sent < request.size()) {
        // The server may refuse and close while a large body is still being sent. MSG_NOSIGNAL
        // turns that into an error return instead of a SIGPIPE that would end the test program,
        // and the loop below can still read the reply.
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    // Until the peer closes, or the body that Content-Length announced is complete: error
    // replies keep the connection open.
    std::string data;
    char buf[8192];
    for (;;) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        // Covers a closed connection, a timeout and an error alike; whatever has arrived by then
        // is parsed.
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        auto end = data.find("\r\n\r\n");
        if (end == std::string::npos) continue;
        std::string head = data.substr(0, end);
        // Header names are case-insensitive, so the search runs on a lowercase copy.
        for (auto& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto at = head.find("\r\ncontent-length:");
        // 17 is the length of "\r\ncontent-length:", and atoll skips the blank after it. The 4 is
        // the blank line's "\r\n\r\n": with the head ending at 100 and a length of 6, reading
        // stops at 110 bytes.
        if (at != std::string::npos &&
            data.size() >= end + 4 + static_cast<size_t>(std::atoll(head.c_str() + at + 17)))
            break;
    }
    ::close(fd);
    auto headEnd = data.find("\r\n\r\n");
    if (data.rfind("HTTP/1.", 0) != 0 || headEnd == std::string::npos) return reply;
    // "HTTP/1.1 " is 9 characters long, so the number starts at offset 9.
    reply.status = std::atoi(data.c_str() + 9);
    // Cut again from the data as received, so that the content type keeps its original case.
    std::string head = data.substr(0, headEnd);
    std::istringstream lines(head);
    std::string header;
    while (std::getline(lines, header)) {
        // getline splits at "\n" and leaves the "\r" behind, which would otherwise end up in the
        // content type.
        if (!header.empty() && header.back() == '\r') header.pop_back();
        auto colon = header.find(':');
        if (colon == std::string::npos) continue;
        std::string name = header.substr(0, colon);
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Skips the colon and the one blank after it.
        if (name == "content-type") reply.contentType = header.substr(colon + 2);
    }
    reply.body = data.substr(headEnd + 4);
    return reply;
}

// The target is not encoded here; callers escape it themselves or leave it broken on purpose.
// "Connection: close" lets raw finish when the server hangs up.
HttpReply WebServer::get(const std::string& target) {
    return raw("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// Signs the plain values, before encoding, in the order of hashed and not of params. For ID=Ena,
// T=s, P=u with all three hashed, the MD5 is taken over "Enasu" followed by the key. A hashed name
// that is not in params adds nothing, and an empty hashName sends the request unsigned.
HttpReply WebServer::call(const std::string& endpoint,
                          const std::vector<std::pair<std::string, std::string>>& params,
                          const std::string& hashName, const std::vector<std::string>& hashed) {
    std::string target = "/" + endpoint + ".php";
    std::string joined;
    for (const auto& name : hashed)
        for (const auto& [k, v] : params)
            if (k == name) joined += v;
    // Only the first parameter follows a "?"; if params is empty, the hash takes it.
    char sep = '?';
    for (const auto& [k, v] : params) {
        target += sep + k + "=" + percentEncode(v);
        sep = '&';
    }
    if (!hashName.empty()) target += sep + hashName + "=" + md5Hex(joined + kKey);
    return get(target);
}

HttpReply WebServer::postMultipart(const std::string& target,
                                   const std::vector<std::pair<std::string, std::string>>& fields,
                                   const std::string& fileField, const std::string& fileName,
                                   const std::string& content) {
    // The boundary must not occur in a field or in the content, or the body would split there.
    const std::string boundary = "----kvizTestBoundary7MA4YWxk";
    std::string body;
    for (const auto& [k, v] : fields)
        body +=
            "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + k + "\"\r\n\r\n" + v + "\r\n";
    // Only an empty fileField drops the part; an empty content is still sent as a file. The
    // declared type is the same whatever the bytes are, so a test of wrong content differs in the
    // content alone.
    if (!fileField.empty())
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + fileField +
                "\"; filename=\"" + fileName + "\"\r\nContent-Type: image/jpg\r\n\r\n" + content + "\r\n";
    body += "--" + boundary + "--\r\n";
    return raw("POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " +
               "multipart/form-data; boundary=" + boundary +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
}

// Returns what the file holds at this moment; a test that counts lines should terminate the server
// first.
std::string WebServer::log() const {
    std::ifstream in(dir_ / "server.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string Game::deviceCheck(const std::string& dev) {
    return s_.call("provjeraDeviceID", {{"dID", dev}}, "h", {"dID"}).body;
}

// The ID doubles as the display name. The hash covers ID and Sif, but not dID or ime.
std::string Game::createAccount(const std::string& id, const std::string& password, const std::string& dev) {
    return s_
        .call("addNewUser", {{"ID", id}, {"Sif", sif(password)}, {"dID", dev}, {"ime", id}}, "H",
              {"ID", "Sif"})
        .body;
}

std::string Game::login(const std::string& id, const std::string& password) {
    return s_.call("getData", {{"ID", id}, {"Sif", sif(password)}}, "H", {"ID", "Sif"}).body;
}

std::string Game::start(const std::string& id, const std::string& c) {
    return s_.call("addPocetak", {{"ID", id}, {"i", id}, {"c", c}}, "h", {"ID", "c"}).body;
}

// The leading "0" is part of the format, so 57 goes out as "057" and -5 as "0-5". A score of zero
// or less is sent as "n" even when counts is true.
std::string Game::seriesEnd(const std::string& id, int points, bool counts) {
    std::string s = counts && points > 0 ? "d" : "n";
    return s_
        .call("addKrajSingle", {{"ID", id}, {"i", id}, {"p", "0" + std::to_string(points)}, {"s", s}}, "h",
              {"ID", "s"})
        .body;
}

// The flag follows from the points alone: 90 gives "d", -5 gives "n". Points and xp carry the "0"
// prefix, level does not.
std::string Game::matchEnd(const std::string& id, int points, const std::string& c, int xp, int level) {
    std::string s = points > 0 ? "d" : "n";
    return s_
        .call("addKrajMulti",
              {{"ID", id},
               {"i", id},
               {"p", "0" + std::to_string(points)},
               {"c", c},
               {"xp", "0" + std::to_string(xp)},
               {"lvl", std::to_string(level)},
               {"s", s}},
              "h", {"ID", "c", "s"})
        .body;
}

std::string Game::statistics(const std::string& id) {
    return s_.call("getStatistika", {{"ID", id}}, "h", {"ID"}).body;
}

std::string Game::board(const std::string& id, const std::string& kind, const std::string& period) {
    return s_.call("getPoeni", {{"ID", id}, {"T", kind}, {"P", period}}, "h", {"ID", "T", "P"}).body;
}

std::string Game::search(const std::string& id, const std::string& text) {
    return s_.call("dodajPrijatelja", {{"ID", id}, {"p", text}}, "h", {"ID", "p"}).body;
}

// Both endpoints take the same parameters and hash; fromMatch only picks the name.
std::string Game::request(const std::string& id, const std::string& target, bool fromMatch) {
    return s_
        .call(fromMatch ? "dodajZahtjevIzIgre" : "dodajZahtjev", {{"ID", id}, {"p", target}}, "h",
              {"ID", "p"})
        .body;
}

std::string Game::incoming(const std::string& id) {
    return s_.call("skiniZahtjev", {{"ID", id}}, "h", {"ID"}).body;
}

std::string Game::accept(const std::string& id, const std::string& from) {
    return s_.call("ubaciUPrijatelje", {{"ID", id}, {"p", from}}, "h", {"ID", "p"}).body;
}

// The hash covers p alone, unlike accept, so adding ID here would make the server refuse the call.
// unblock follows the same rule.
std::string Game::decline(const std::string& id, const std::string& from) {
    return s_.call("izbrisiZahtjev", {{"ID", id}, {"p", from}}, "h", {"p"}).body;
}

std::string Game::friends(const std::string& id) {
    return s_.call("listaPrijatelja", {{"ID", id}}, "h", {"ID"}).body;
}

std::string Game::unfriend(const std::string& id, const std::string& other) {
    return s_.call("brisiPrijatelja", {{"ID", id}, {"p", other}}, "h", {"ID", "p"}).body;
}

std::string Game::block(const std::string& id, const std::string& other) {
    return s_.call("blokiranjeDodaj", {{"ID", id}, {"p", other}}, "h", {"ID", "p"}).body;
}

std::string Game::unblock(const std::string& id, const std::string& other) {
    return s_.call("blokiranjeIzbrisi", {{"ID", id}, {"p", other}}, "h", {"p"}).body;
}

std::string Game::blockList(const std::string& id) {
    return s_.call("blokiranjeSkiniListu", {{"ID", id}}, "H", {"ID"}).body;
}

// Tests log in with the password built here, "lozinka-Ena" for "Ena". The reply is dropped, so a
// test about registration itself calls createAccount.
void Game::makeUser(const std::string& id) {
    createAccount(id, "lozinka-" + id, "uredjaj-" + id);
}

}  // namespace webtest
