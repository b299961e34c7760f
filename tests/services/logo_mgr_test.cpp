// The remote configuration's address: LIVE only for the production target server, a host
// without a scheme reached over https, and no address at all without a host.
#include <gtest/gtest.h>

#include "services/logo_mgr.h"

namespace {

TEST(LogoMgrConfigUrl, TargetServerPicksTheLiveOrDevPathOnTheGivenHost) {
    const struct {
        const char* host;
        int target_server;
        const char* url;
    } cases[] = {
        {"", 4, ""},
        {"cdn.example", 4, "https://cdn.example/Skiffrun/LIVE/config.json"},
        {"cdn.example", 0, "https://cdn.example/Skiffrun/DEV/config.json"},
        {"cdn.example", 1, "https://cdn.example/Skiffrun/DEV/config.json"},
        {"cdn.example", 3, "https://cdn.example/Skiffrun/DEV/config.json"},
        {"https://cdn.example//", 4, "https://cdn.example/Skiffrun/LIVE/config.json"},
        {"http://127.0.0.1:8080/", 0, "http://127.0.0.1:8080/Skiffrun/DEV/config.json"},
        // Only the lower-case schemes count as given, as for the request queue.
        {"HTTP://cdn.example", 0, "https://HTTP://cdn.example/Skiffrun/DEV/config.json"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogoMgr::config_url(c.host, c.target_server), c.url)
            << c.host << " " << c.target_server;
    }
}

}  // namespace
