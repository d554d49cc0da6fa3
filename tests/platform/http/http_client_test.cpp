/*
 * Runs the curl client against a real web server on the loopback address. A Server listens on its
 * own thread before its constructor returns; a test then asks the client for a request handle and
 * calls poll() until that handle is done, while getSync does its own waiting. The /slow page holds
 * its reply until release(), using a flag under a mutex, and counts arrivals in an atomic, because
 * handlers and tests run on different threads. Tests that use both declare the server first, so
 * the client is destroyed before it.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http/curl_http_client.hpp"
#include "platform/http/url_encode.hpp"
#include "platform/image/image_codec.hpp"

using namespace std::chrono_literals;
using platform::CurlHttpClient;
using platform::HttpRequestPtr;

namespace {

// Fills all four channels with 200, alpha included. The tests using it check only the size of the
// decoded picture.
platform::Picture solid(int w, int h) {
    platform::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(size_t(w) * h * 4, 200);
    return p;
}

// A small web server on a free loopback port, run for one test.
class Server {
public:
    Server() {
        server_.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Zdravo čćžšđ", "text/plain; charset=utf-8");
        });
        // The status comes from the path, so /status/404 answers 404. The body is the same for
        // each status.
        server_.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("Greska", "text/plain");
        });
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // The library has already decoded v here, so the reply shows what the server
            // understood, not the raw text of the address.
            res.set_content(req.get_param_value("v"), "text/plain");
        });
        server_.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            auto png = *platform::encodePng(solid(30, 20));
            res.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        server_.Get("/picture.jpg", [](const httplib::Request&, httplib::Response& res) {
            auto jpg = *platform::encodeJpeg(solid(300, 300), 60);
            res.set_content(std::string(jpg.begin(), jpg.end()), "image/jpeg");
        });
        // 5000 bytes is well above both the 80-byte cut and the 1000-byte limit that tests below
        // set.
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'b'), "text/plain");
        });
        server_.Get("/redirect",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test can tell that its request has reached the handler
            // and is being held.
            ++slowArrived_;
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition is checked before sleeping, so a request that arrives after release()
            // is answered at once. The 5 s limit keeps a forgotten release from holding the
            // handler forever.
            cv_.wait_for(lock, 5s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // Answers with a summary of the parts it received, which the test compares as one string.
        server_.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            if (req.has_file("frameCount"))
                out += "frameCount=" + req.get_file_value("frameCount").content + ";";
            if (req.has_file("file")) {
                auto f = req.get_file_value("file");
                // The length 8 is given because the bytes contain a zero; without it the string
                // would end after the first two.
                out += "file=" + f.filename + "," + f.content_type + "," + std::to_string(f.content.size()) +
                       "," + (f.content == std::string("\xFF\xD8\0\x01jpeg", 8) ? "same" : "different");
            }
            res.set_content(out, "text/plain");
        });
        // Binding happens before the thread starts, so the port is known and url() works as soon
        // as the constructor is done.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that is already running.
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }
    ~Server() {
        // The order matters: releasing first frees a handler still held in /slow, stop() then ends
        // the listening loop, and join() waits for the thread. Destroying a thread that was not
        // joined would end the program.
        release();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void release() {
        {
            // The flag changes under the lock, so a handler between checking it and falling asleep
            // cannot miss the notification.
            std::lock_guard<std::mutex> lock(mutex_);
            released_ = true;
        }
        cv_.notify_all();
    }
    int slowArrived() const { return slowArrived_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
    std::atomic<int> slowArrived_{0};
};

// Runs frames until the request is done (or a generous deadline passes).
bool pollUntilDone(platform::HttpClient& client, const HttpRequestPtr& r) {
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!r->done() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    // False here means the deadline passed first; callers assert on it before reading the result.
    return r->done();
}

// A loopback port with nothing listening on it.
int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address asks for port 0, which lets the system pick a free port, and getsockname
    // reads back which one. The socket never listens and is closed again, so a connection there
    // finds no server.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace

TEST(HttpClient, GetReturnsTextAndFollowsRedirects) {
    Server server;
    CurlHttpClient client;
    for (const char* path : {"/text", "/redirect"}) {
        SCOPED_TRACE(path);
        auto r = client.get(server.url(path));
        // A new handle is not done yet, even for a local server; the answer comes in through the
        // polling below.
        EXPECT_FALSE(r->done());
        ASSERT_TRUE(pollUntilDone(client, r));
        EXPECT_EQ(r->error(), "");
        // For /redirect this is the status of the page it leads to, not of the redirect itself.
        EXPECT_EQ(r->status(), 200);
        EXPECT_EQ(r->text(), "Zdravo čćžšđ");
        EXPECT_EQ(r->picture(), nullptr);
    }
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST(HttpClient, FailuresCarryAnErrorText) {
    Server server;
    CurlHttpClient client;
    struct Case {
        std::string url;
        long status;
    };
    // A status of 0 means that no HTTP answer came at all. Error answers keep their number beside
    // the error text, so callers can tell the two apart.
    const Case cases[] = {
        {server.url("/status/404"), 404}, {server.url("/status/500"), 500},
        {server.url("/status/400"), 400}, {"http://127.0.0.1:" + std::to_string(closedPort()) + "/x", 0},
        {"not a url at all", 0},          {"file:///etc/hostname", 0},  // only web addresses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = client.get(c.url);
        ASSERT_TRUE(pollUntilDone(client, r));
        EXPECT_NE(r->error(), "");
        EXPECT_EQ(r->status(), c.status);
        EXPECT_EQ(r->picture(), nullptr);
    }
    // Statuses below 400 are answers, not failures.
    auto ok = client.get(server.url("/status/299"));
    ASSERT_TRUE(pollUntilDone(client, ok));
    EXPECT_EQ(ok->error(), "");
    EXPECT_EQ(ok->text(), "Greska");
}

TEST(HttpClient, PollReturnsWhileTheServerIsStillThinking) {
    Server server;
    CurlHttpClient client;
    auto r = client.get(server.url("/slow"));
    auto deadline = std::chrono::steady_clock::now() + 5s;
    // Polling must go on here to get the request out; the loop ends once the handler has counted
    // it.
    while (server.slowArrived() == 0 && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.slowArrived(), 1);
    // The server holds the reply until released, so a blocking poll would never come back here
    // before the server's own 5 s limit.
    auto before = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 50; ++frame) client.poll();
    // The 2 s bound leaves room for a slow machine but stays below the 5 s for which the handler
    // may hold the reply.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(r->done());
    server.release();
    ASSERT_TRUE(pollUntilDone(client, r));
    EXPECT_EQ(r->text(), "late");
}

TEST(HttpClient, PicturesDecodeFromImageReplies) {
    Server server;
    CurlHttpClient client;
    struct Case {
        const char* path;
        int w, h;
    };
    for (const Case& c : {Case{"/picture.png", 30, 20}, Case{"/picture.jpg", 300, 300}}) {
        SCOPED_TRACE(c.path);
        auto r = client.get(server.url(c.path));
        ASSERT_TRUE(pollUntilDone(client, r));
        auto picture = r->picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, c.w);
        EXPECT_EQ(picture->height, c.h);
        EXPECT_EQ(r->picture(), picture);  // decoded once
    }
}

TEST(HttpClient, PercentEncodedValuesArriveUnchanged) {
    Server server;
    CurlHttpClient client;
    // Sent raw, "a&b=c" would arrive as just "a", and "#frag" would never leave the client. The
    // empty value must come back as an empty body without an error.
    const std::string values[] = {"plain",   "a&b=c",           "100% + 1", "Đuro Čačić", "#frag", "x?y/z",
                                  "gst_Ana", "__J2P__x__J3K__", "'; DROP",  "\t\n",       ""};
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        auto r = client.get(server.url("/echo?v=" + platform::percentEncode(v)));
        ASSERT_TRUE(pollUntilDone(client, r));
        EXPECT_EQ(r->error(), "");
        EXPECT_EQ(r->text(), v);
    }
}

TEST(HttpClient, PercentEncodeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(platform::percentEncode("AZaz09-._~"), "AZaz09-._~");
    // A space becomes %20, not a plus sign, and a real plus is encoded too, so the two cannot be
    // confused.
    EXPECT_EQ(platform::percentEncode("a b+c&d=e"), "a%20b%2Bc%26d%3De");
    // Encoding works on bytes, not characters: this one letter is two bytes in UTF-8 and gives two
    // groups.
    EXPECT_EQ(platform::percentEncode("č"), "%C4%8D");
    EXPECT_EQ(platform::percentEncode(std::string("\0\xFF", 2)), "%00%FF");
}

TEST(HttpClient, MultipartPostCarriesFieldsAndFile) {
    Server server;
    CurlHttpClient client;
    platform::FormFile file{"file", "1234567890123456.jpg", "image/jpg",
                            std::string("\xFF\xD8\0\x01jpeg", 8)};
    auto r = client.postForm(server.url("/upload"), {{"frameCount", "417"}}, file);
    ASSERT_TRUE(pollUntilDone(client, r));
    EXPECT_EQ(r->error(), "");
    // The ending "8,same" shows that the zero byte inside the file did not cut it short.
    EXPECT_EQ(r->text(), "frameCount=417;file=1234567890123456.jpg,image/jpg,8,same");
}

TEST(HttpClient, SyncGetWaitsAtMostItsTimeout) {
    Server server;
    CurlHttpClient client;

    auto ok = client.getSync(server.url("/text"), 2s);
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "Zdravo čćžšđ");

    // The third argument caps the body: 5000 bytes are cut to 80, and the cut does not count as an
    // error.
    auto cut = client.getSync(server.url("/big"), 2s, 80);
    EXPECT_EQ(cut.error, "");
    EXPECT_EQ(cut.body, std::string(80, 'b'));

    auto odd = client.getSync(server.url("/status/299"), 2s);
    EXPECT_EQ(odd.status, 299);
    EXPECT_EQ(odd.error, "");

    auto refused = client.getSync("http://127.0.0.1:" + std::to_string(closedPort()) + "/", 2s);
    EXPECT_NE(refused.error, "");
    EXPECT_EQ(refused.status, 0);

    auto before = std::chrono::steady_clock::now();
    // The handler would hold this reply for up to 5 s, so returning within 3 s shows that the 300
    // ms timeout ended the wait.
    auto slow = client.getSync(server.url("/slow"), 300ms);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 3s);
    EXPECT_NE(slow.error, "");
    EXPECT_EQ(slow.body, "");
}

TEST(HttpClient, DroppedHandlesAreCleanedUp) {
    Server server;
    CurlHttpClient client;
    {
        auto r = client.get(server.url("/slow"));
        client.poll();
    }
    // The only handle went away with the block above, so this poll has to drop the request
    // although the server has not answered.
    client.poll();
    EXPECT_EQ(client.inFlight(), 0u);
    // Shutting the client down with a request in flight finishes the handle instead of leaving it hanging.
    HttpRequestPtr kept;
    {
        CurlHttpClient shortLived;
        kept = shortLived.get(server.url("/slow"));
        shortLived.poll();
    }
    // The handle is read after its client is gone, so its result must not depend on the client
    // still existing.
    EXPECT_TRUE(kept->done());
    EXPECT_NE(kept->error(), "");
}

TEST(HttpClient, OversizedRepliesAreRefused) {
    Server server;
    platform::CurlOptions options;
    options.maxBodyBytes = 1000;
    CurlHttpClient client(options);
    auto r = client.get(server.url("/big"));
    ASSERT_TRUE(pollUntilDone(client, r));
    EXPECT_NE(r->error(), "");
    // The size limit covers getSync too. Unlike the cut to 80 bytes above, going over it is an
    // error.
    EXPECT_NE(client.getSync(server.url("/big"), 2s).error, "");
}

TEST(HttpClient, GlobalClientCanBeReplaced) {
    auto mine = std::make_unique<CurlHttpClient>();
    // The address is taken before ownership moves into setHttp, and later it is only compared,
    // never followed.
    auto* raw = mine.get();
    platform::setHttp(std::move(mine));
    EXPECT_EQ(&platform::http(), raw);
    // Null takes this test's client out of the global place, yet http() still has one to return.
    platform::setHttp(nullptr);
    EXPECT_NE(&platform::http(), raw);  // a fresh default client
}
