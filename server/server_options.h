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
    int threads = 4;                             // event-loop threads: reading, parsing, writing
    int store_threads = 64;                      // threads that wait on the store for requests
    size_t max_body_bytes = 4096;                // a form the game sends is under 200
    size_t max_header_bytes = 8192;              // request line and header fields
    int header_timeout_s = 10;                   // a request arrives whole within this, s
    int idle_timeout_s = 30;                     // a keep-alive connection waits this long, s
    int backlog = 4096;                          // connections the kernel holds before accept
    size_t max_connections_per_address = 1024;   // open at once from one client address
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
