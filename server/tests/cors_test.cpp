// Cross-origin answers for the web page, over real HTTP: the allowed origin reads answers and
// passes preflight, another origin and a server without --cors-origin get no CORS headers.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include "cors.h"
#include "local_rank_server.h"
#include "server_options.h"
#include "temp_dir.h"

namespace {

constexpr const char* PAGE = "http://127.0.0.1:8765";

// Each test starts a real server with its own cors_origin and uses a new client per request. dir_
// is declared before server_, so the server is destroyed first and the directory with its database
// only afterwards.
class CorsTest : public testing::Test {
protected:
    void start(const std::string& cors_origin) {
        ServerOptions options;
        options.store = "sqlite:" + (dir_.path() / "rank.sqlite3").string();
        options.cors_origin = cors_origin;
        std::string error;
        server_ = LocalRankServer::start(options, error);
        ASSERT_TRUE(server_) << error;
    }
    // The question a browser asks before a cross-origin POST whose content type needs permission.
    httplib::Result preflight(const std::string& origin) {
        httplib::Client client("127.0.0.1", server_->port());
        return client.Options("/", {{"Origin", origin},
                                    {"Access-Control-Request-Method", "POST"},
                                    {"Access-Control-Request-Headers", "content-type"}});
    }
    httplib::Result post(const std::string& origin) {
        httplib::Client client("127.0.0.1", server_->port());
        return client.Post(
            "/", {{"Origin", origin}},
            httplib::Params{{"pg", "rank_realnumber"}, {"appId", "681"}, {"gsn", "ann"}});
    }

    TempDir dir_{"skiffrun-cors-test"};
    std::unique_ptr<LocalRankServer> server_;
};

TEST_F(CorsTest, AllowedOriginPassesPreflightAndReadsAnswers) {
    start(PAGE);
    const auto options = preflight(PAGE);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->status, 204);
    EXPECT_EQ(options->get_header_value("Access-Control-Allow-Origin"), PAGE);
    EXPECT_EQ(options->get_header_value("Access-Control-Allow-Methods"), "POST");
    EXPECT_EQ(options->get_header_value("Access-Control-Allow-Headers"), "Content-Type");
    const auto answer = post(PAGE);
    ASSERT_TRUE(answer);
    // The answer names one origin, so Vary tells caches not to reuse it for another.
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), PAGE);
    EXPECT_EQ(answer->get_header_value("Vary"), "Origin");
}

TEST_F(CorsTest, OtherOriginsAndServersWithoutTheOptionGetNoCorsHeaders) {
    start(PAGE);
    // The first differs from PAGE only in the port, the second only in the scheme; "null" is what
    // browsers send for an opaque origin, such as a sandboxed frame.
    for (const std::string origin : {"http://127.0.0.1:9999", "https://127.0.0.1:8765", "null"}) {
        const auto options = preflight(origin);
        ASSERT_TRUE(options) << origin;
        EXPECT_FALSE(options->has_header("Access-Control-Allow-Origin")) << origin;
        EXPECT_FALSE(options->has_header("Access-Control-Allow-Methods")) << origin;
        const auto answer = post(origin);
        ASSERT_TRUE(answer) << origin;
        EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin")) << origin;
    }
    // Stops the first server before the second opens the same database file; start() alone would
    // let the two overlap.
    server_.reset();
    start("");
    const auto answer = post(PAGE);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
}

TEST_F(CorsTest, AnyOriginWithStar) {
    start("*");
    const auto answer = post("http://example.test:1234");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*");
    // "*" is the same for whoever asks, so the answer does not vary by origin.
    EXPECT_FALSE(answer->has_header("Vary"));
}

TEST(CorsOrigin, AcceptsBareOriginsOnly) {
    for (const std::string good :
         {"*", "http://127.0.0.1:8765", "https://play.example.com", "http://[::1]:8080"})
        EXPECT_TRUE(cors::is_origin(good)) << good;
    // In turn: empty, no scheme, a path, a scheme other than HTTP or HTTPS, a bare trailing slash,
    // a space, and a line break, which cannot stand in a header value.
    for (const std::string bad : {"", "127.0.0.1:8765", "http://host/path", "ftp://host",
                                  "http://host:8080/", "http://a b", "http://host\r\nX: y"})
        EXPECT_FALSE(cors::is_origin(bad)) << bad;
}

}  // namespace
