#pragma once
// One real relay per test and short ways to put clients on channels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/server/relay/relay_client.hpp"
#include "tests/server/relay/relay_process.hpp"

namespace relaytest {

class RelayTest : public ::testing::Test {
protected:
    explicit RelayTest(std::vector<std::string> args = {}) : relay_(std::move(args)) {}

    void SetUp() override { ASSERT_TRUE(relay_.running()) << relay_.output(); }

    std::unique_ptr<RelayClient> connect() {
        auto c = std::make_unique<RelayClient>(relay_.port());
        EXPECT_TRUE(c->connected());
        return c;
    }

    // Connected and subscribed; the subscription has taken effect when this returns.
    std::unique_ptr<RelayClient> join(const std::string& channel, const std::string& id) {
        auto c = connect();
        c->subscribe(channel, id);
        EXPECT_EQ(c->drain(), std::vector<std::string>{}) << channel << "|" << id;
        return c;
    }

    // A close takes effect when the relay reads it; ask the lobby until it reports `count` IDs.
    static bool waitLobbyCount(RelayClient& lobbyClient, int count) {
        const std::string prefix = "BR|" + std::to_string(count) + "|";
        for (int i = 0; i < 500; ++i) {
            lobbyClient.send("BR");
            auto reply = lobbyClient.receive();
            if (reply && reply->rfind(prefix, 0) == 0) return true;
        }
        return false;
    }

    RelayProcess relay_;
};

using Messages = std::vector<std::string>;

}  // namespace relaytest
