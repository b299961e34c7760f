// The transfer layer against real local servers (HTTP, and HTTPS with a certificate the test
// makes): connections stay open between transfers, redirects go only to the same host and never
// from https to http, and a headless wait for the network ends with the answer or at the
// transfer's own limit.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_transfer.h"
#include "engine/net/redirect_policy.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/local_http_peer.h"
#include "tests/support/self_signed_cert.h"

namespace {

using Answer = LocalHttpPeer::Answer;

// Polls as a frame loop does until the transfer ends, at most 10 s of real time.
void finish(eng::HttpTransfer& t) {
    // Running out of time reports nothing here: the transfer is then neither done nor failed, and
    // the caller's own checks have to catch it. The steady clock keeps a change of the system time
    // from moving the deadline.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!t.is_done() && t.error().empty() && std::chrono::steady_clock::now() < until) {
        t.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The servers outlive the transfers; the kept connections close before the servers stop, which
// would otherwise wait for the keep-alive to end.
struct HttpTransferTest : ::testing::Test {
    // Runs before the member servers are destroyed, and also after a failed ASSERT. The CA file is
    // set through a static call, so without this it would carry over into the next test.
    void TearDown() override {
        eng::HttpTransfer::set_ca_file("");
        eng::HttpTransfer::close_idle_connections();
    }
    LocalHttpPeer peer;
    LocalHttpPeer other;
};

TEST_F(HttpTransferTest, ConnectionsToAServerStayOpenFromOneTransferToTheNext) {
    for (int i = 0; i < 3; ++i) {
        // The middle transfer is a POST, so the connection has to survive a change of method in
        // both directions.
        const auto t = i == 1 ? eng::HttpTransfer::post_form(peer.url("/p"), {{"pg", "x"}})
                              : eng::HttpTransfer::get(peer.url("/g"));
        finish(*t);
        EXPECT_TRUE(t->is_done()) << t->error();
    }
    const auto reqs = peer.requests();
    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(reqs.size(), 3u);
    // The server sees the client's port; the same port in later requests means that they came over
    // the same connection.
    EXPECT_EQ(reqs[1].remote_port, reqs[0].remote_port) << "a new connection for each transfer";
    EXPECT_EQ(reqs[2].remote_port, reqs[0].remote_port);
}

TEST_F(HttpTransferTest, RedirectsAreFollowedOnlyToTheSameHost) {
    // other is reached as "localhost": another host name.
    const std::string elsewhere = "http://localhost:" + std::to_string(other.port()) + "/steal";
    struct Case {
        const char* name;
        Answer answer;
        bool followed;
        const char* landed_method;  // at /next, when followed
    };
    // A 307 keeps the method and the body, while a 302 after a POST is followed with a GET and no
    // body. The same two codes towards another host must both be refused, so the outcome depends
    // on the target and not on the code.
    const std::vector<Case> cases = {
        {"307 same host re-posts", Answer::redirect(peer.url("/next"), 307), true, "POST"},
        {"302 same host gets", Answer::redirect("/next", 302), true, "GET"},
        {"307 to another host", Answer::redirect(elsewhere, 307), false, ""},
        {"302 to another host", Answer::redirect(elsewhere, 302), false, ""},
        {"to ftp", Answer::redirect("ftp://127.0.0.1/x", 302), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.answer("/start", c.answer);
        // The peer keeps the requests of earlier cases, so each case counts from here: a followed
        // redirect adds two, /start and /next, and a refused one adds /start alone.
        const size_t before = peer.requests().size();
        const auto t = eng::HttpTransfer::post_form(
            peer.url("/start"), {{"gsn", "1234567890123456"}, {"nickname", "Ann"}});
        finish(*t);
        EXPECT_EQ(t->is_done(), c.followed) << t->error();
        const auto reqs = peer.requests();
        if (c.followed) {
            ASSERT_EQ(reqs.size() - before, 2u);
            EXPECT_EQ(reqs.back().path, "/next");
            EXPECT_EQ(reqs.back().method, c.landed_method);
            EXPECT_EQ(reqs.back().body, std::string(c.landed_method) == "POST"
                                            ? "gsn=1234567890123456&nickname=Ann"
                                            : "");
        } else {
            EXPECT_EQ(reqs.size() - before, 1u);
            EXPECT_NE(t->error().find("refused"), std::string::npos) << t->error();
        }
    }
    // Checked once after the loop, as no case may reach the other server, whatever error the
    // transfer reported.
    EXPECT_TRUE(other.requests().empty()) << "the member id went to another host";
}

TEST_F(HttpTransferTest, HttpsNeverRedirectsDownToHttp) {
    TempFolder dir;
    SelfSignedCert cert;
    ASSERT_TRUE(SelfSignedCert::make(dir.path(), &cert)) << "the openssl tool is needed";
    // The self-signed certificate also serves as the CA file, which lets the client verify the
    // local server.
    eng::HttpTransfer::set_ca_file(cert.cert);
    LocalHttpPeer tls(cert.cert, cert.key);
    LocalHttpPeer& plain = other;
    tls.answer("/down", Answer::redirect(plain.url("/down"), 307));
    tls.answer("/same", Answer::redirect(tls.url("/landed"), 307));

    // A 307 would repeat the form body, so following it would send the gsn field over an
    // unencrypted connection.
    const auto down = eng::HttpTransfer::post_form(tls.url("/down"), {{"gsn", "7"}});
    finish(*down);
    EXPECT_FALSE(down->is_done());
    EXPECT_EQ(down->error(), "redirect from https to http refused");
    EXPECT_TRUE(plain.requests().empty());

    const auto same = eng::HttpTransfer::post_form(tls.url("/same"), {{"gsn", "7"}});
    finish(*same);
    EXPECT_TRUE(same->is_done()) << same->error();
    // The three are /down, /same and /landed: the refused redirect cost one request and the
    // followed one two.
    ASSERT_EQ(tls.requests().size(), 3u);
    EXPECT_EQ(tls.requests().back().path, "/landed");
    EXPECT_EQ(tls.requests().back().body, "gsn=7");
    // tls is a local and is destroyed before TearDown runs, so its kept connections must be closed
    // here; the call in TearDown would come too late for it.
    eng::HttpTransfer::close_idle_connections();
}

TEST(RedirectPolicy, SameHostAndNeverAWeakerScheme) {
    // Another port and a step up to https are allowed, and the host is compared without regard to
    // case. The host a.example.evil.example begins with the permitted name, so comparing prefixes
    // would let it through. Other schemes and text that is no URL are refused.
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } rows[] = {
        {"http://a.example/x", "http://a.example/y", true},
        {"http://a.example/x", "https://a.example:8443/y", true},
        {"https://a.example/x", "https://A.Example/y", true},
        {"https://a.example/x", "http://a.example/y", false},
        {"http://a.example/x", "http://b.example/x", false},
        {"http://a.example/x", "http://a.example.evil.example/x", false},
        {"http://a.example/x", "file:///etc/passwd", false},
        {"http://a.example/x", "not a url", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " -> " + r.to);
        // refusal returns a reason or nothing, so an empty result means that the redirect is
        // allowed.
        EXPECT_EQ(!eng::RedirectPolicy::refusal(r.from, r.to).has_value(), r.allowed);
    }
}

TEST_F(HttpTransferTest, AHeadlessWaitEndsWithTheAnswerOrAtTheTransfersOwnLimit) {
    peer.answer("/slow", Answer::held_back("[1]"));
    const auto slow = eng::HttpTransfer::get(peer.url("/slow"));
    // Releases the answer only after the request has arrived and a further 150 ms have passed, so
    // that it comes while the main thread is in the wait. The thread refers to peer and is joined
    // before the test goes on.
    std::thread later([&] {
        peer.wait_for_requests(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        peer.release();
    });
    eng::HttpTransfer::wait_for_transfers();
    later.join();
    slow->poll();
    EXPECT_TRUE(slow->is_done()) << "the wait ended before the answer came";
    EXPECT_EQ(slow->body(), "[1]");

    peer.answer("/never", Answer::held_back("{}"));
    const auto never = eng::HttpTransfer::get(peer.url("/never"));
    // Nothing releases this answer, so the limit is what ends the wait. It ends the wait and not
    // the transfer, which is afterwards neither done nor failed.
    never->set_wait_limit(0.2);
    eng::HttpTransfer::wait_for_transfers();
    never->poll();
    EXPECT_FALSE(never->is_done());
    EXPECT_TRUE(never->error().empty()) << "still in flight, for its owner to time out";
}

}  // namespace
