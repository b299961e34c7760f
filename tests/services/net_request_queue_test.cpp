// The request queue against a real HTTP server on 127.0.0.1: one transfer at a time in order,
// forms in order, the scheme rule, a failure that drops only the failed request, the time-out in
// game time, and answers of every shape.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/app/frame.h"
#include "engine/net/http_transfer.h"
#include "engine/platform/log.h"
#include "engine/resources/json.h"
#include "engine/scene/component_of.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "services/net_request_events.h"
#include "services/net_request_queue.h"
#include "tests/support/local_http_peer.h"

namespace {

using Json = nlohmann::ordered_json;
using Answer = LocalHttpPeer::Answer;

// The queue needs a component to be built on; this one adds nothing of its own.
class Runner : public eng::ComponentOf<Runner> {};

// What one callback was given, recorded in the order the callbacks ran. An entry that is absent
// means that its callback never ran.
struct Outcome {
    std::string name;
    bool success = false;
    Json value;
    size_t requests_seen = 0;  // requests the server had when the callback ran
};

// Joins the queue to a local HTTP server and drives it by running engine frames by hand. Tests
// queue through request(), run frames, then compare three records: outcomes_ for callbacks, sent_
// for what was put on the wire and errors_ for error log lines. Game time moves only with the
// frames, while the server answers in real time.
class NetRequestQueueTest : public ::testing::Test {
protected:
    // The time-out tests count in these frames: 299 make 29.9 s and 300 make 30 s.
    static constexpr double FRAME = 0.1;  // s of game time per frame at time scale 1

    void SetUp() override {
        // The reset comes before the runner is created, so that the runner belongs to the fresh
        // engine state and nothing from an earlier test is left in it.
        eng::Engine::reset_for_tests();
        runner_ = eng::GameObject::create("runner")->add_component<Runner>();
        // The queue takes the runner by reference, so the runner has to exist first and outlive
        // it.
        queue_ = std::make_unique<NetRequestQueue>(*runner_);
        NetRequestEvents::on_sent(
            [this](const std::string& method, const std::string& url,
                   const NetRequestEvents::Fields*) { sent_.push_back(method + " " + url); });
        eng::Log::set_sink([this](eng::LogLevel level, std::string_view line) {
            // Lines below error level are ignored, so a test can demand that errors_ is empty
            // whatever else is logged.
            if (level == eng::LogLevel::kError) errors_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The order matters. The queue goes first, while its runner still exists. The hook and the
        // log sink hold this fixture's address and are cleared before it dies, and the engine with
        // the runner in it goes last.
        queue_.reset();
        NetRequestEvents::on_sent({});
        eng::Log::set_sink({});
        eng::Engine::reset_for_tests();
    }

    // Queues a request whose outcome is recorded under name.
    void request(const std::string& name, const std::string& tag,
                 std::optional<eng::HttpForm> form = std::nullopt,
                 std::function<void()> also = {}) {
        // The callback runs in a later frame, after this function has returned, so it keeps its
        // own copies of name and also. Only the fixture is reached by pointer.
        queue_->NetRequestUrl(tag, std::move(form), [this, name, also](bool ok, const Json& v) {
            outcomes_.push_back({name, ok, v, peer_.requests().size()});
            // Runs after the outcome is stored, so a request queued here cannot disturb the record
            // of the one that caused it.
            if (also) also();
        });
    }
    // Runs the frames back to back without sleeping, so it moves game time on and gives the server
    // hardly any real time.
    static void frames(int n, double dt = FRAME) {
        for (int i = 0; i < n; ++i) eng::Frame::run(dt);
    }
    // Frames until the queue is idle, at most 10 s of real time.
    void until_idle(double dt = FRAME) {
        // The limit is in real time because game time may be stopped. At time scale 1 each pass
        // also adds dt of game time, so 300 passes at the default step use up a request's 30 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (queue_->is_sending() && std::chrono::steady_clock::now() < deadline) {
            eng::Frame::run(dt);
            // Gives the server a chance to work between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal failure in a helper ends only the helper, not the test, which is why most tests
        // check the number of outcomes before they index into them.
        ASSERT_FALSE(queue_->is_sending()) << "no answer within 10 s";
    }
    // Frames with the game clock stopped until the server has n requests; true when it has.
    bool until_received(size_t n) {
        // The previous scale is put back on both ways out, whether the request arrived or the
        // deadline passed. Stopping the clock keeps the wait from eating into the request's
        // time-out, so the frames a test counts afterwards start from zero.
        const float scale = eng::Time::time_scale();
        eng::Time::set_time_scale(0.0f);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (peer_.requests().size() < n && std::chrono::steady_clock::now() < deadline) {
            eng::Frame::run(FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        eng::Time::set_time_scale(scale);
        // The count is read again after the loop, so a request that arrived just as the deadline
        // passed still counts.
        return peer_.requests().size() >= n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Outcome& o : outcomes_) out.push_back(o.name);
        return out;
    }

    LocalHttpPeer peer_;
    Runner* runner_ = nullptr;
    std::unique_ptr<NetRequestQueue> queue_;
    std::vector<Outcome> outcomes_;
    std::vector<std::string> sent_;
    std::vector<std::string> errors_;
};

TEST_F(NetRequestQueueTest, RequestsGoOneAtATimeInOrderWithTheirFieldsInOrder) {
    peer_.answer(
        "/a",
        Answer::with(200, R"({"z":1,"a":-2,"big":18446744073709551615,"f":2.5,"s":"x","n":null})"));
    // All in one frame; the first one's callback queues a fourth behind the rest.
    request("a", peer_.address("/a"),
            eng::HttpForm{{"pg", "rank_bestscore"}, {"nickname", "Ünï code & = %"}, {"gsn", "7"}},
            [this] { request("d", peer_.address("/d")); });
    request("b", peer_.address("/b"));
    request("c", peer_.address("/c"), eng::HttpForm{});
    // No frame has been run since the three requests were queued. The bound is "at most one"
    // because the first may still be on its way to the server.
    EXPECT_LE(peer_.requests().size(), 1u) << "only the head is out";
    until_idle();

    // "d" was queued from the callback of "a", when "b" and "c" were already waiting, so it goes
    // last.
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    for (size_t i = 0; i < outcomes_.size(); ++i) {
        EXPECT_TRUE(outcomes_[i].success) << outcomes_[i].name;
        // When the callback of entry i runs, the server has seen i + 1 requests: 1 for "a", 2 for
        // "b". A higher number would mean that the next request left before the callback had run.
        EXPECT_EQ(outcomes_[i].requests_seen, i + 1) << "the next waits for the callback";
    }
    const auto reqs = peer_.requests();
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].method, "POST");
    // The text is sent as UTF-8 bytes in percent form, Ü as %C3%9C, and a space becomes %20 rather
    // than a plus sign. The fields keep the order of the form.
    EXPECT_EQ(reqs[0].body,
              "pg=rank_bestscore&nickname=%C3%9Cn%C3%AF%20code%20%26%20%3D%20%25&gsn=7");
    EXPECT_EQ(reqs[0].content_type, "application/x-www-form-urlencoded");
    EXPECT_EQ(reqs[1].method, "GET");
    EXPECT_EQ(reqs[2].method, "POST") << "an empty form is still a POST";
    EXPECT_EQ(reqs[2].body, "");
    EXPECT_EQ(reqs[3].path, "/d");

    // The answer in the value form: keys in text order, signed integers, doubles, null.
    const Json& v = outcomes_[0].value;
    ASSERT_TRUE(v.is_object());
    // "z" comes before "a" in the answer, so a container that sorts its keys would fail here.
    EXPECT_EQ(v.begin().key(), "z");
    EXPECT_TRUE(v["a"].is_number_integer());
    EXPECT_EQ(v["a"].get<int64_t>(), -2);
    // The JSON library parses a plain 1 as unsigned by itself, so this holds only because the
    // answer is converted before it reaches the callback.
    EXPECT_FALSE(v["z"].is_number_unsigned());
    // The value is 2^64 - 1, while a signed 64-bit integer ends at 2^63 - 1. It arrives as a
    // double, and so without its last digits.
    EXPECT_TRUE(v["big"].is_number_float()) << "beyond int64";
    EXPECT_TRUE(v["f"].is_number_float());
    EXPECT_TRUE(v["n"].is_null());
    EXPECT_TRUE(queue_->NetRequestUrlList().empty());
}

TEST_F(NetRequestQueueTest, AUrlWithoutTheLowerCaseSchemeGetsHttpPrefixed) {
    // Only "HTTP://" is not sent: its prefixed form names a host called "HTTP".
    EXPECT_EQ(NetRequestQueue::with_scheme("HTTP://127.0.0.1/"), "http://HTTP://127.0.0.1/");
    // The peer's address comes without a scheme, which is the form the first two cases need.
    const std::string host = peer_.address("/p");
    struct Case {
        std::string tag;
        std::optional<eng::HttpForm> form;
        std::string sent;
        // Also stands for the expected success, since the only case that does not reach the server
        // is the one that fails.
        bool reaches_server;
    };
    const std::vector<Case> cases = {
        {host, std::nullopt, "GET http://" + host, true},
        {host, eng::HttpForm{{"a", "1"}}, "POST http://" + host, true},
        {"http://" + host, std::nullopt, "GET http://" + host, true},
        // TLS to a plain server fails the handshake; the URL goes as it stands.
        {"https://" + host, std::nullopt, "GET https://" + host, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The server keeps every request since the test began, so each case looks at the
        // difference.
        const size_t before = peer_.requests().size();
        sent_.clear();
        outcomes_.clear();
        request("r", c.tag, c.form);
        until_idle();
        EXPECT_EQ(sent_, (std::vector<std::string>{c.sent}));
        // In the https case the server gets a handshake instead of a request, so nothing is added
        // to its list although sent_ shows the attempt.
        EXPECT_EQ(peer_.requests().size() - before, c.reaches_server ? 1u : 0u);
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].success, c.reaches_server);
    }
}

// Empty URLs stand before and after a real one. The first must not block the head of the queue,
// and the last must not keep the queue busy once the real one is done.
TEST_F(NetRequestQueueTest, AnEmptyUrlIsDroppedWithoutACallbackOrALogLine) {
    request("empty", "");
    request("real", peer_.address("/r"));
    request("empty too", "");
    until_idle();
    EXPECT_EQ(names(), (std::vector<std::string>{"real"}));
    EXPECT_EQ(sent_.size(), 1u);
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(queue_->NetRequestUrlList().empty());
}

// The queue is shared by every caller: one caller's failure must not cost another its request.
TEST_F(NetRequestQueueTest, AFailureDropsOnlyTheFailedRequestAndTheOthersGoOnInOrder) {
    peer_.answer("/fail", Answer::with(500, "{}"));
    // The failing caller tries again by queueing anew: behind the others.
    bool retried = false;
    // The retry is queued from inside the failure callback, while "behind" and "last" are waiting.
    // It has no follow-up of its own, so it fails once more and the chain ends there.
    request("head", peer_.address("/fail"), eng::HttpForm{{"k", "v"}}, [&] {
        if (retried) return;
        retried = true;
        request("head again", peer_.address("/fail"));
    });
    request("behind", peer_.address("/ok"), eng::HttpForm{{"pg", "rank_bestscore"}});
    request("last", peer_.address("/ok"));
    until_idle();

    EXPECT_EQ(names(), (std::vector<std::string>{"head", "behind", "last", "head again"}));
    ASSERT_EQ(outcomes_.size(), 4u);
    EXPECT_FALSE(outcomes_[0].success);
    // On failure the value is the reason as a JSON string, not the body of the answer, which was
    // "{}".
    EXPECT_EQ(outcomes_[0].value, "HTTP status 500");
    EXPECT_TRUE(outcomes_[1].success);
    EXPECT_TRUE(outcomes_[2].success);
    EXPECT_FALSE(outcomes_[3].success);
    const std::string fail = "NetRequestUrl Err " + peer_.address("/fail") + " : HTTP status 500";
    // One line for each of the two failures, naming the URL as the caller gave it, without the
    // prefixed scheme.
    EXPECT_EQ(errors_, (std::vector<std::string>{fail, fail}));
    const auto reqs = peer_.requests();
    ASSERT_EQ(reqs.size(), 4u);
    // The waiting request keeps its own form after the head fails; neither the form nor its place
    // is lost.
    EXPECT_EQ(reqs[1].body, "pg=rank_bestscore");
    EXPECT_TRUE(queue_->NetRequestUrlList().empty());
}

// Here the queue has gone idle after the failure, unlike the test above where others were waiting.
// A failure must not leave it in a state that holds back the next request.
TEST_F(NetRequestQueueTest, ARequestQueuedAfterAFailureIsSentAtOnce) {
    peer_.answer("/fail", Answer::with(503, "{}"));
    request("failed", peer_.address("/fail"));
    until_idle();
    request("next", peer_.address("/ok"));
    until_idle();
    EXPECT_EQ(names(), (std::vector<std::string>{"failed", "next"}));
    EXPECT_TRUE(outcomes_[1].success);
}

TEST_F(NetRequestQueueTest, AnAnswerAfter29_9SecondsOfGameTimeSucceeds) {
    // The server takes the request but keeps the answer until release(), so the test decides at
    // which game time it arrives.
    peer_.answer("/slow", Answer::held_back("[1]"));
    request("slow", peer_.address("/slow"));
    // Waiting with a stopped clock makes the 299 frames below the whole of the request's waiting
    // time.
    ASSERT_TRUE(until_received(1));
    frames(299);  // 29.9 s
    EXPECT_TRUE(outcomes_.empty());
    peer_.release();
    // The answer arrives with the clock stopped, so it lands at 29.9 s whatever the machine.
    eng::Time::set_time_scale(0.0f);
    until_idle();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_TRUE(outcomes_[0].success);
    EXPECT_EQ(outcomes_[0].value, Json::parse("[1]"));
}

TEST_F(NetRequestQueueTest, TheTimeOutCountsGameTimeAndStandsStillAtTimeScaleZero) {
    peer_.answer("/never", Answer::held_back("{}"));
    request("never", peer_.address("/never"));
    ASSERT_TRUE(until_received(1));
    eng::Time::set_time_scale(0.0f);
    // 400 frames would be well past the 30 s limit if they counted. They run with the scale at
    // zero, so the request must still be waiting.
    frames(400);  // 40 s of real time, none of game time
    eng::Time::set_time_scale(1.0f);
    frames(299);
    EXPECT_TRUE(outcomes_.empty());
    EXPECT_TRUE(queue_->is_sending());
    // 299 frames left the request at 29.9 s; this single frame takes it to 30 s, and its callback
    // runs within that frame.
    frames(1);  // 30 s
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].success);
    EXPECT_EQ(outcomes_[0].value, NetRequestQueue::TIMEOUT_ERROR);
    // The logged line has nothing after the colon, unlike the one for an HTTP status, which ends
    // with the status text.
    EXPECT_EQ(errors_,
              (std::vector<std::string>{"NetRequestUrl Err " + peer_.address("/never") + " : "}));
    EXPECT_TRUE(queue_->NetRequestUrlList().empty());
    EXPECT_FALSE(queue_->is_sending());
}

// A report queued behind one that timed out is still sent.
TEST_F(NetRequestQueueTest, ARequestBehindATimedOutOneIsSent) {
    peer_.answer("/never", Answer::held_back("{}"));
    request("timed out", peer_.address("/never"), eng::HttpForm{{"point", "1.00"}});
    request("behind", peer_.address("/ok"), eng::HttpForm{{"point", "2.00"}});
    ASSERT_TRUE(until_received(1));
    // The first request uses up its 30 s here. The second may leave within these frames or in the
    // wait below; either way it starts with its own time.
    frames(300);  // 30 s
    until_idle();
    EXPECT_EQ(names(), (std::vector<std::string>{"timed out", "behind"}));
    ASSERT_EQ(outcomes_.size(), 2u);
    EXPECT_EQ(outcomes_[0].value, NetRequestQueue::TIMEOUT_ERROR);
    EXPECT_TRUE(outcomes_[1].success);
    // The server never answered the first request but did record it, so the second is the last in
    // its list.
    EXPECT_EQ(peer_.requests().back().body, "point=2.00");
}

// Separates two kinds of trouble. A 200 answer whose text cannot be used as JSON is still a
// success, with null as its value, so callers must check the value too. A bad status, an oversized
// body or a refused redirect is a failure with a reason.
TEST_F(NetRequestQueueTest, AnswersOfAnyShapeReachTheCallerAsDataOrAsAFailure) {
    // One level more than the parser accepts; the text below has exactly the limit. Together they
    // fix the edge on both sides.
    const std::string deep =
        std::string(eng::JSON_MAX_DEPTH + 1, '[') + std::string(eng::JSON_MAX_DEPTH + 1, ']');
    const std::string deepest_allowed =
        std::string(eng::JSON_MAX_DEPTH, '[') + std::string(eng::JSON_MAX_DEPTH, ']');
    const std::string big(eng::HttpTransfer::MAX_BODY_BYTES + 1, 'x');
    // The two quotes count towards the size, so the body is exactly MAX_BODY_BYTES long and must
    // still be accepted.
    const std::string biggest =
        "\"" + std::string(eng::HttpTransfer::MAX_BODY_BYTES - 2, 'x') + "\"";
    std::string huge_array = "[0";
    // The leading 0 and 99,999 more elements make 100,000. The array is wide but only one level
    // deep, so the nesting limit must leave it alone.
    for (int i = 1; i < 100000; ++i) huge_array += ",1";
    huge_array += "]";
    struct Case {
        std::string name;
        LocalHttpPeer::Answer answer;
        bool success;
        std::function<bool(const Json&)> check;
    };
    // "brackets in a string" holds the text that is too deep, but inside quotes: brackets there
    // are characters and must not count as nesting.
    const std::vector<Case> cases = {
        {"html", Answer::with(200, "<html>oops</html>"), true,
         [](const Json& v) { return v.is_null(); }},
        {"empty", Answer::with(200, ""), true, [](const Json& v) { return v.is_null(); }},
        {"truncated", Answer::with(200, R"({"result":"succ)"), true,
         [](const Json& v) { return v.is_null(); }},
        {"too deep", Answer::with(200, deep), true, [](const Json& v) { return v.is_null(); }},
        {"deepest allowed", Answer::with(200, deepest_allowed), true,
         [](const Json& v) { return v.is_array(); }},
        {"brackets in a string", Answer::with(200, "\"" + deep + "\""), true,
         [](const Json& v) { return v.is_string(); }},
        {"huge array", Answer::with(200, huge_array), true,
         [](const Json& v) { return v.size() == 100000; }},
        {"1 MiB", Answer::with(200, biggest), true, [](const Json& v) { return v.is_string(); }},
        {"over 1 MiB", Answer::with(200, big), false,
         [](const Json& v) { return v == "answer larger than 1048576 bytes"; }},
        {"not found", Answer::with(404, "{}"), false,
         [](const Json& v) { return v == "HTTP status 404"; }},
        {"redirect to ftp", Answer::redirect("ftp://127.0.0.1/x"), false,
         [](const Json& v) { return v.is_string() && !v.get<std::string>().empty(); }},
        {"redirect loop", Answer::redirect("/loop"), false,
         [](const Json& v) { return v.is_string() && !v.get<std::string>().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop answer redirects to "/loop", so it has to be served from that very path; from
        // "/shape" the first hop would leave it.
        const std::string path = c.name == "redirect loop" ? "/loop" : "/shape";
        peer_.answer(path, c.answer);
        outcomes_.clear();
        request(c.name, peer_.address(path));
        until_idle();
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].success, c.success);
        // Only the start of the value is printed, because some answers here run to a megabyte.
        EXPECT_TRUE(c.check(outcomes_[0].value)) << outcomes_[0].value.dump().substr(0, 200);
    }
}

// Builds a chain /hop0 to /hop3 and then one step longer, with the final answer at its end. Three
// redirects land on it and the fourth is one too many.
TEST_F(NetRequestQueueTest, RedirectsAreFollowedUpToThree) {
    for (const int hops : {3, 4}) {
        SCOPED_TRACE(hops);
        for (int i = 0; i < hops; ++i) {
            peer_.answer("/hop" + std::to_string(i),
                         Answer::redirect("/hop" + std::to_string(i + 1)));
        }
        // On the second round /hop3 has been turned from the final answer into a redirect, and the
        // final answer moves on to /hop4.
        peer_.answer("/hop" + std::to_string(hops), Answer::with(200, R"({"landed":true})"));
        outcomes_.clear();
        request("hops", peer_.address("/hop0"));
        until_idle();
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].success, hops <= eng::HttpTransfer::MAX_REDIRECTS);
    }
}

TEST_F(NetRequestQueueTest, NoServerAtThePortIsATransportFailure) {
    int closed_port = 0;
    {
        // A peer is started only to learn a port number and is gone at the closing brace, so
        // nothing listens there when the request is made.
        LocalHttpPeer gone;
        closed_port = gone.port();
    }
    request("refused", "127.0.0.1:" + std::to_string(closed_port) + "/");
    until_idle();
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].success);
    EXPECT_NE(outcomes_[0].value.get<std::string>(), "");
    // A refused connection must be told apart from a time-out, so its reason is neither empty nor
    // the time-out value.
    EXPECT_NE(outcomes_[0].value.get<std::string>(), NetRequestQueue::TIMEOUT_ERROR);
}

}  // namespace
