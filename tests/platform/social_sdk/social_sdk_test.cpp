/*
 * Checks a local SocialSdk that answers from a configured identity and a script of outcomes. Init,
 * login and graph requests each queue a callback, and poll() delivers it, so nothing is answered
 * inside the requesting call. The helpers wrap that pattern: make the request, check that no
 * answer came yet, poll once, and return the answer. The order is init, then login, then graph
 * requests; a call made too early still gets an answer, with an error in it.
 */
#include "platform/social_sdk/social_sdk.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using platform::SocialGraphResult;
using platform::SocialLoginResult;
using platform::SocialOutcome;
using platform::SocialSdk;

namespace {

void initialise(SocialSdk& sdk) {
    bool done = false;
    // The callback writes to a local variable by reference, which works because poll() runs it
    // before this function returns.
    sdk.init([&] { done = true; });
    EXPECT_FALSE(done) << "answers come on a later frame";
    sdk.poll();
    EXPECT_TRUE(done);
}

SocialLoginResult logIn(SocialSdk& sdk) {
    std::optional<SocialLoginResult> got;
    sdk.logInWithReadPermissions({""}, [&](const SocialLoginResult& r) { got = r; });
    EXPECT_FALSE(got);
    sdk.poll();
    EXPECT_TRUE(got);
    return got.value_or(SocialLoginResult{"no answer", false});
}

SocialGraphResult graph(SocialSdk& sdk, const std::string& query) {
    std::optional<SocialGraphResult> got;
    sdk.graphRequest(query, [&](const SocialGraphResult& r) { got = r; });
    EXPECT_FALSE(got);
    sdk.poll();
    EXPECT_TRUE(got);
    // The same fallback as in logIn: an error, no dictionary and no picture.
    return got.value_or(SocialGraphResult{"no answer", std::nullopt, nullptr});
}

}  // namespace

TEST(SocialSdk, LoginOutcomes) {
    struct Case {
        const char* name;
        bool init;
        SocialOutcome outcome;
        std::string id;
        bool error, cancelled, loggedIn;
    };
    // Cancelling is not an error: it sets its own flag and leaves the error empty. A good outcome
    // in the script is not enough either, as the SDK must be initialised and the id must be a
    // number.
    const Case cases[] = {
        {"success", true, SocialOutcome::Succeed, "100004598123456", false, false, true},
        {"cancelled", true, SocialOutcome::Cancel, "100004598123456", false, true, false},
        {"failed", true, SocialOutcome::Fail, "100004598123456", true, false, false},
        {"not initialised", false, SocialOutcome::Succeed, "100004598123456", true, false, false},
        {"no identity configured", true, SocialOutcome::Succeed, "", true, false, false},
        {"identity that is not a number", true, SocialOutcome::Succeed, "12ab", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialSdk sdk;
        // Identity and script are set before the calls that depend on them.
        sdk.setIdentity({c.id, "Amra"});
        sdk.script().login = c.outcome;
        if (c.init) initialise(sdk);
        EXPECT_EQ(sdk.isInitialized(), c.init);
        auto r = logIn(sdk);
        EXPECT_EQ(!r.error.empty(), c.error) << r.error;
        EXPECT_EQ(r.cancelled, c.cancelled);
        EXPECT_EQ(sdk.isLoggedIn(), c.loggedIn);
    }
}

TEST(SocialSdk, FailedInitialisationStillAnswers) {
    SocialSdk sdk;
    sdk.script().initSucceeds = false;
    bool done = false;
    sdk.init([&] { done = true; });
    // The callback runs even though initialisation failed, so a caller waiting on it is not left
    // hanging; isInitialized tells the two apart.
    sdk.poll();
    EXPECT_TRUE(done);
    EXPECT_FALSE(sdk.isInitialized());
}

TEST(SocialSdk, GraphRequestsAnswerFromTheLocalIdentity) {
    SocialSdk sdk;
    sdk.setIdentity({"100004598123456", "Đurđica Marijana"});
    initialise(sdk);
    ASSERT_TRUE(logIn(sdk).error.empty());

    auto me = graph(sdk, "me?fields=first_name");
    ASSERT_TRUE(me.error.empty()) << me.error;
    ASSERT_TRUE(me.dictionary);
    EXPECT_EQ(me.dictionary->at("id"), "100004598123456");
    EXPECT_EQ(me.dictionary->at("first_name"), "Đurđica Marijana");
    EXPECT_EQ(me.picture, nullptr);

    auto mine = graph(sdk, "me/picture?width=300&height=300");
    ASSERT_NE(mine.picture, nullptr);
    EXPECT_EQ(mine.picture->width, 300);
    EXPECT_EQ(mine.picture->height, 300);
    EXPECT_FALSE(mine.dictionary);

    // Asking by the user's own id has to match asking for "me", while another id gives a different
    // picture.
    auto sameById = graph(sdk, "100004598123456/picture?width=300&height=300");
    auto other = graph(sdk, "100009999999999/picture?width=300&height=300");
    ASSERT_NE(sameById.picture, nullptr);
    ASSERT_NE(other.picture, nullptr);
    EXPECT_EQ(sameById.picture->rgba, mine.picture->rgba) << "one user, one picture";
    EXPECT_NE(other.picture->rgba, mine.picture->rgba) << "another user, another picture";

    // An unsupported path, an id that is not a number, an empty query and a path without an id
    // each give an error and no data.
    for (const char* bad : {"me/friends", "abc/picture?width=300&height=300", "", "../picture"}) {
        auto r = graph(sdk, bad);
        EXPECT_FALSE(r.error.empty()) << bad;
        EXPECT_EQ(r.picture, nullptr);
        EXPECT_FALSE(r.dictionary);
    }
}

TEST(SocialSdk, GraphNeedsALoginAndCanBeScriptedToFail) {
    SocialSdk sdk;
    // No identity is set in this test, so the later login rests on the one a new SocialSdk starts
    // with.
    initialise(sdk);
    EXPECT_FALSE(graph(sdk, "me?fields=first_name").error.empty()) << "nobody logged in";
    ASSERT_TRUE(logIn(sdk).error.empty());

    // This switch affects pictures alone: the profile request after it still succeeds. graphFails
    // below stops the profile too.
    sdk.script().picturesFail = true;
    auto noPicture = graph(sdk, "me/picture?width=300&height=300");
    EXPECT_EQ(noPicture.picture, nullptr);
    EXPECT_TRUE(graph(sdk, "me?fields=first_name").dictionary);

    sdk.script().graphFails = true;
    EXPECT_FALSE(graph(sdk, "me?fields=first_name").dictionary);

    // Clearing the script first means that the last failure can come from the logout alone.
    sdk.script() = {};
    sdk.logOut();
    EXPECT_FALSE(sdk.isLoggedIn());
    EXPECT_FALSE(graph(sdk, "me?fields=first_name").dictionary);
}

TEST(SocialSdk, RequestsMadeWhileAnsweringWaitForTheNextFrame) {
    SocialSdk sdk;
    initialise(sdk);
    int stage = 0;
    // The graph request is made from inside the login callback. The first poll answers the login
    // and leaves the new request pending, so stage stops at 1; the second poll brings it to 2, or
    // to -1 if the answer has no dictionary.
    sdk.logInWithReadPermissions({""}, [&](const SocialLoginResult&) {
        stage = 1;
        sdk.graphRequest("me?fields=first_name",
                         [&](const SocialGraphResult& r) { stage = r.dictionary ? 2 : -1; });
    });
    sdk.poll();
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(sdk.pending(), 1u);
    sdk.poll();
    EXPECT_EQ(stage, 2);
}
