/*
 * Feeds readListeningLine through real pipes, with text written beforehand or with nothing at all,
 * and compares the port it returns. No server is involved, so the cases depend only on the text
 * and on whether the write end is open.
 */
#include "tests/support/server_start.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

using namespace std::chrono_literals;

TEST(ListeningLine, ThePortIsTakenFromTheLineWithTheMarker) {
    struct Case {
        const char* text;
        int port;
    };
    const Case cases[] = {
        {"kviz-web listening on http://127.0.0.1:4321/\n", 4321},
        {"kviz-relay listening on 127.0.0.1:5000 (version 3)\n", 5000},
        {"warning: time 12:30\nkviz-web listening on http://127.0.0.1:81/\n", 81},
        {"listening on 127.0.0.1:99999\n", 0},        // no such port
        {"listening on 127.0.0.1:\n", 0},             // no number
        {"kviz-web listening on 127.0.0.1:8080", 0},  // the line never ended
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const std::string text = c.text;
        // The texts are short enough to fit in the pipe's buffer, so one thread can write first
        // and read later.
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fds[1]);
        // With the write end closed, the cases that expect 0 stop at the end of output instead of
        // using up the 2 s.
        EXPECT_EQ(test_support::readListeningLine(fds[0], "listening", 2s).port, c.port);
        ::close(fds[0]);
    }
}

TEST(ListeningLine, GivesUpAtTheDeadlineWhenTheServerSaysNothing) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const auto start = std::chrono::steady_clock::now();
    // Both ends stay open here, so only the deadline can end the call.
    EXPECT_EQ(test_support::readListeningLine(fds[0], "listening", 200ms).port, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
