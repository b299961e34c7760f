#pragma once
// The server's command line, with the defaults a local run needs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ServerOptions {
    std::string bind_address = "127.0.0.1";
    int port = 8080;         // 0: any free port
    std::string path = "/";  // where the game's net_url points
    std::string store = "sqlite:skiffrun-rank.sqlite3";
    std::vector<std::string> app_ids = {"681"};  // boards the server keeps
    std::string default_country = "US";          // for a member the server has not seen
    int threads = 16;                            // worker threads
    size_t max_body_bytes = 4096;                // a form the game sends is under 200
    size_t nickname_limit = 40;                  // characters kept of a nickname
    size_t gsn_limit = 64;                       // bytes of a member id
    int64_t max_centi = 100'000'000;             // 1,000 km: longer than any run
    int max_list = 100;                          // entries one list answer carries at most
    std::string cors_origin;  // a web page's origin allowed to read answers ("*": any); "": none

    // Reads argv; an empty optional with the reason in `error` for a bad command line. `help`
    // is set when --help was asked for.
    static std::optional<ServerOptions> parse(int argc, const char* const* argv, bool& help,
                                              std::string& error);
    static std::string usage();
};
