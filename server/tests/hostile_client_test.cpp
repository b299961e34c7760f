// Clients that hold connections, trickle bytes, pipeline or overflow: each is answered or cut
// off, none of them keeps the server from answering everyone else.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "local_rank_server.h"
#include "raw_http_client.h"
#include "temp_dir.h"

namespace {

// The values go in as they are, so pass only text that needs no form encoding.
std::string report_form(const std::string& gsn, const std::string& point) {
    return "pg=rank_bestscore&gsn=" + gsn + "&appId=681&point=" + point + "&nickname=" + gsn;
}

std::string list_form(const std::string& gsn) {
    return "pg=rank_realnumber&appId=681&gsn=" + gsn + "&number=100&nickname=";
}

// Frames data as one HTTP chunk with its size in hexadecimal: 26 bytes become "1a\r\n", the data
// and "\r\n". Empty data would give "0\r\n\r\n", the chunk that ends a body.
std::string chunk(const std::string& data) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

// The test holds both ends of every connection: thousands of sockets.
void raise_open_file_limit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // Raises the soft limit to the hard one, which needs no privilege. A failure is ignored
        // here and would show up later as connections that cannot be opened.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

class HostileClientTest : public testing::Test {
protected:
    // Works on its own copy of the options: store and threads are overwritten, the caller's limits
    // stay. Two threads are far fewer than the connections some tests hold, so a server that tied
    // a thread to each connection would stall.
    void start(ServerOptions options) {
        options.store = "sqlite:" + (dir_.path() / "rank.sqlite3").string();
        options.threads = 2;
        std::string error;
        server_ = LocalRankServer::start(options, error);
        ASSERT_TRUE(server_) << error;
    }

    // One request on a fresh connection, answered.
    std::optional<RawReply> ask(const std::string& form) {
        RawHttpClient client(server_->port());
        if (!client.send(RawHttpClient::form_request(form))) return std::nullopt;
        return client.read_reply();
    }

    // The best score in hundredths, read straight from the store and not over HTTP; -1 means the
    // member is not stored. A failed lookup gives -1 as well, but also fails the test.
    int64_t stored_best(const std::string& gsn) {
        const auto found = server_->store().find_member("681", gsn);
        EXPECT_TRUE(found.ok()) << found.error;
        return found.ok() && *found.value ? (*found.value)->centi : -1;
    }

    TempDir dir_{"skiffrun-hostile"};
    std::unique_ptr<LocalRankServer> server_;
};

}  // namespace

// All eleven requests leave in one send before any reply is read, so the replies can be told apart
// only by their order.
TEST_F(HostileClientTest, PipelinedRequestsAreAllAnsweredInOrderAndStored) {
    start({});
    RawHttpClient client(server_->port());
    std::string pipelined;
    for (int i = 1; i <= 10; ++i) {
        pipelined += RawHttpClient::form_request(
            report_form("p" + std::to_string(i), std::to_string(i * 10) + ".00"));
    }
    pipelined += RawHttpClient::form_request(list_form("p3"));
    ASSERT_TRUE(client.send(pipelined));
    for (int i = 1; i <= 10; ++i) {
        const std::optional<RawReply> reply = client.read_reply();
        ASSERT_TRUE(reply) << "report " << i << " was not answered";
        EXPECT_EQ(reply->status, 200) << i;
        EXPECT_EQ(reply->body["data"]["accPoint"], std::to_string(i * 10) + ".00") << i;
        // Points are stored in hundredths: for i = 3 the report says "30.00" and the store holds
        // 3000.
        EXPECT_EQ(stored_best("p" + std::to_string(i)), i * 1000) << i;
    }
    const std::optional<RawReply> list = client.read_reply();
    ASSERT_TRUE(list);
    // p4 to p10 score more than the 30.00 of p3; that is seven members, so p3 is eighth.
    EXPECT_EQ(list->body["data"]["rank"], 8);
    EXPECT_EQ(list->body["data"]["top"].size(), 10u);
    EXPECT_TRUE(client.open_now());  // keep-alive: the connection serves on
}

TEST_F(HostileClientTest, IdleAndSlowConnectionsDoNotHoldUpOthers) {
    raise_open_file_limit();
    ServerOptions options;
    options.header_timeout_s = 3600;  // nobody is cut off while the test looks
    options.idle_timeout_s = 3600;
    // Leaves room for the 1,000 idle and 100 slow connections plus the single requests, which all
    // come from one address.
    options.max_connections_per_address = 2000;
    start(options);
    ASSERT_EQ(ask(report_form("ann", "10.00"))->status, 200);

    std::vector<std::unique_ptr<RawHttpClient>> idle;
    for (int i = 0; i < 1000; ++i) {
        idle.push_back(std::make_unique<RawHttpClient>(server_->port()));
        ASSERT_TRUE(idle.back()->send(RawHttpClient::form_request(list_form("ann"))));
    }
    // Replies are read only after every client has sent, so all 1,000 connections are open
    // together.
    for (auto& client : idle) ASSERT_TRUE(client->read_reply()) << "keep-alive client";
    std::vector<std::unique_ptr<RawHttpClient>> slow;
    // Stops inside a header value; the single bytes sent below only lengthen it, so these requests
    // never become complete.
    const std::string partial = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawHttpClient>(server_->port()));
        ASSERT_TRUE(slow.back()->send(partial));
    }
    for (int byte = 0; byte < 3; ++byte) {
        for (auto& client : slow) ASSERT_TRUE(client->send("a"));
    }

    // Answered while every one of them still holds its connection.
    const std::optional<RawReply> reply = ask(list_form("ann"));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body["data"]["rank"], 1);
    for (auto& client : idle) EXPECT_TRUE(client->open_now());
    for (auto& client : slow) EXPECT_TRUE(client->open_now());
}

TEST_F(HostileClientTest, TimeOutsCutOffTricklingAndIdleConnections) {
    ServerOptions options;
    options.header_timeout_s = 1;
    options.idle_timeout_s = 1;
    start(options);
    struct Case {
        std::string name;
        std::string sent;  // and then nothing more
    };
    const std::string report = RawHttpClient::form_request(report_form("slow", "5.00"));
    // One case for each stage at which a client can fall silent: in the header, three bytes before
    // the end of the body, and before the first byte.
    const std::vector<Case> cases = {
        {"header never finished", report.substr(0, 40)},
        {"body never finished", report.substr(0, report.size() - 3)},
        {"connected, said nothing", ""},
    };
    for (const Case& c : cases) {
        RawHttpClient client(server_->port());
        ASSERT_TRUE(client.send(c.sent)) << c.name;
        EXPECT_TRUE(client.wait_closed()) << c.name;
    }
    // The report that lacked the end of its body must not have been stored in part.
    EXPECT_EQ(stored_best("slow"), -1);

    // A kept-alive connection with nothing more to ask is closed after the idle time-out.
    RawHttpClient idle(server_->port());
    ASSERT_TRUE(idle.send(RawHttpClient::form_request(list_form("slow"))));
    ASSERT_TRUE(idle.read_reply());
    EXPECT_TRUE(idle.wait_closed());
}

TEST_F(HostileClientTest, ConnectionsPerAddressAreCapped) {
    ServerOptions options;
    options.max_connections_per_address = 4;
    start(options);
    std::vector<std::unique_ptr<RawHttpClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawHttpClient>(server_->port()));
        ASSERT_TRUE(held.back()->send(RawHttpClient::form_request(list_form("x"))));
        // Waiting for the reply makes sure the server has taken this connection in before the next
        // one opens.
        ASSERT_EQ(held.back()->read_reply()->status, 200);
    }
    RawHttpClient fifth(server_->port());
    // Nothing was sent on this connection: the refusal answers the connecting itself, not a
    // request.
    const std::optional<RawReply> refused = fifth.read_reply();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(refused->body["result"], "fail");
    EXPECT_TRUE(fifth.wait_closed());

    // Another address has its own share.
    RawHttpClient elsewhere(server_->port(), "127.0.0.2");
    ASSERT_TRUE(elsewhere.connected());
    ASSERT_TRUE(elsewhere.send(RawHttpClient::form_request(report_form("other", "1.00"))));
    EXPECT_EQ(elsewhere.read_reply()->status, 200);

    // A place given back is taken again (once the server has seen the close).
    held.pop_back();
    std::optional<RawReply> again;
    // Each try opens a new connection, closed again at the end of the loop body. A 503 or a
    // missing reply means another try, up to 1,000.
    for (int attempt = 0; attempt < 1000 && (!again || again->status != 200); ++attempt) {
        RawHttpClient client(server_->port());
        if (client.send(RawHttpClient::form_request(list_form("x")))) again = client.read_reply();
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
}

TEST_F(HostileClientTest, OversizedRequestsAreRefusedAsTheyArrive) {
    start({});
    struct Case {
        std::string name;
        std::string head;    // sent first
        std::string filler;  // then repeated
        int status;
    };
    const std::string post = "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const std::string form_type = "Content-Type: application/x-www-form-urlencoded\r\n";
    // Each head opens a request that its filler never completes, so a reply can only come from a
    // limit. "fffffff" announces a chunk of 268,435,455 bytes, one less than LIMIT, and the
    // 1,000,000,000 bytes of the last case lie well beyond it. Overlong headers expect 431,
    // overlong bodies 413.
    const std::vector<Case> cases = {
        {"endless header field", post + "X-Big: ", std::string(65536, 'h'), 431},
        {"endless header fields", post, "X-Many: aaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n", 431},
        {"endless chunked body",
         post + form_type + "Transfer-Encoding: chunked\r\n\r\n" +
             chunk(report_form("big", "1.00")),
         chunk(std::string(4096, 'a')), 413},
        {"endless chunk", post + form_type + "Transfer-Encoding: chunked\r\n\r\nfffffff\r\n",
         std::string(65536, 'a'), 413},
        {"body length over the cap", post + form_type + "Content-Length: 1000000000\r\n\r\n",
         std::string(65536, 'a'), 413},
    };
    constexpr size_t LIMIT = size_t{256} << 20;  // sent only by a server that never refuses
    for (const Case& c : cases) {
        RawHttpClient client(server_->port());
        ASSERT_TRUE(client.send(c.head)) << c.name;
        // Less than LIMIT means that the flood was cut short, so the server refused during the
        // transfer and did not wait for its end.
        const size_t sent = client.flood(c.filler, LIMIT);
        EXPECT_LT(sent, LIMIT) << c.name << ": the server read on without answering";
        const std::optional<RawReply> reply = client.read_reply();
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        EXPECT_EQ(reply->body["result"], "fail") << c.name;
        EXPECT_TRUE(reply->closes) << c.name;
    }
    // The chunked case began with a complete, valid report for "big"; -1 shows that the refusal
    // kept it out of the store.
    EXPECT_EQ(stored_best("big"), -1);
    EXPECT_EQ(ask(list_form("big"))->status, 200);  // and it serves on
}

TEST_F(HostileClientTest, MalformedRequestsAndExpectContinue) {
    start({});
    // No proper request line, an HTTP version that does not exist, and a length that is not a
    // number.
    for (const std::string bad : {"GARBAGE\r\n\r\n", "POST / HTTP/9.9\r\n\r\n",
                                  "POST / HTTP/1.1\r\nContent-Length: x\r\n\r\n"}) {
        RawHttpClient client(server_->port());
        ASSERT_TRUE(client.send(bad));
        const std::optional<RawReply> reply = client.read_reply();
        ASSERT_TRUE(reply) << bad;
        EXPECT_EQ(reply->status, 400) << bad;
        EXPECT_EQ(reply->body["result"], "fail") << bad;
    }
    // A client that waits for "100 Continue" before its body (curl does for larger bodies).
    const std::string form = report_form("cont", "3.00");
    RawHttpClient client(server_->port());
    ASSERT_TRUE(
        client.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\n"
                    "Content-Length: " +
                    std::to_string(form.size()) + "\r\n\r\n"));
    // Only the header is out so far; the body must wait for this interim reply. The final reply
    // comes separately on the same connection.
    const std::optional<RawReply> go_on = client.read_reply();
    ASSERT_TRUE(go_on);
    EXPECT_EQ(go_on->status, 100);
    ASSERT_TRUE(client.send(form));
    const std::optional<RawReply> reply = client.read_reply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    // "3.00" in hundredths, which proves that the body sent after the interim reply was read in
    // full.
    EXPECT_EQ(stored_best("cont"), 300);
}
