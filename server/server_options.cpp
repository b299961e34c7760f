/*
 * Turns the command line into a ServerOptions that starts from the struct's defaults. A table maps
 * each flag to a setter that checks the value and stores it, and parse walks argv in flag and
 * value pairs, stopping at the first one it cannot accept. Help is the one flag without a value
 * and is handled before the table is searched. The usage text is written separately, so a new flag
 * needs an entry in both places.
 */
#include "server_options.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

#include "cors.h"
#include "rank_point.h"

namespace {

constexpr int MAX_PORT = 65535;
constexpr int MAX_THREADS = 256;
constexpr int64_t MAX_LIST_LIMIT = 10'000;
constexpr int MAX_TIMEOUT_S = 3600;
constexpr int MAX_STORE_THREADS = 1024;
constexpr int MAX_BACKLOG = 65535;
constexpr size_t MAX_CONNECTIONS = 1'000'000;

// T is deduced from the bounds and from `out` together, so callers with size_t fields and plain
// int bounds must name it. `out` is untouched on failure.
template <class T>
bool parse_number(std::string_view text, T min, T max, T& out) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "80x" is caught by the end test.
    // Empty text, a leading space and a leading plus sign are refused as well.
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

// Checks the form only, two or three ASCII letters, and not whether such a country exists.
bool is_country_code(std::string_view code) {
    if (code.size() < 2 || code.size() > 3) return false;
    for (char c : code) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// An id stays text of 1 to 16 digits, so "681" and "0681" are different boards.
bool is_app_id(std::string_view id) {
    if (id.empty() || id.size() > 16) return false;
    for (char c : id) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

using Setter = std::function<bool(ServerOptions&, const std::string&)>;

// Built on the first call and shared after that. A setter returns false to refuse a value, and
// some store it before checking; that does no harm because parse then drops the whole
// ServerOptions.
const std::map<std::string, Setter, std::less<>>& setters() {
    static const std::map<std::string, Setter, std::less<>> table = {
        {"--bind",
         [](ServerOptions& o, const std::string& v) {
             o.bind_address = v;
             return !v.empty();
         }},
        {"--port", [](ServerOptions& o,
                      const std::string& v) { return parse_number(v, 0, MAX_PORT, o.port); }},
        {"--path",
         [](ServerOptions& o, const std::string& v) {
             o.path = v;
             return !v.empty() && v.front() == '/';
         }},
        {"--store",
         [](ServerOptions& o, const std::string& v) {
             // Only an empty value is refused at this point; the form of the address is not looked
             // at.
             o.store = v;
             return !v.empty();
         }},
        {"--app-id",
         [](ServerOptions& o, const std::string& v) {
             if (!is_app_id(v)) return false;
             // Appends, so the flag can be repeated; an id given twice is kept twice.
             o.app_ids.push_back(v);
             return true;
         }},
        {"--default-country",
         [](ServerOptions& o, const std::string& v) {
             // Stored in capitals, so "us" and "US" give the same default.
             o.default_country = upper(v);
             return is_country_code(v);
         }},
        {"--threads",
         [](ServerOptions& o, const std::string& v) {
             return parse_number(v, 1, MAX_THREADS, o.threads);
         }},
        {"--store-threads",
         [](ServerOptions& o, const std::string& v) {
             return parse_number(v, 1, MAX_STORE_THREADS, o.store_threads);
         }},
        {"--max-body",
         [](ServerOptions& o, const std::string& v) {
             // From 64 bytes to 1 MiB (1,048,576), both included.
             return parse_number<size_t>(v, 64, size_t{1} << 20, o.max_body_bytes);
         }},
        {"--max-header",
         [](ServerOptions& o, const std::string& v) {
             return parse_number<size_t>(v, 1024, size_t{1} << 20, o.max_header_bytes);
         }},
        {"--header-timeout",
         [](ServerOptions& o, const std::string& v) {
             return parse_number(v, 1, MAX_TIMEOUT_S, o.header_timeout_s);
         }},
        {"--idle-timeout",
         [](ServerOptions& o, const std::string& v) {
             return parse_number(v, 1, MAX_TIMEOUT_S, o.idle_timeout_s);
         }},
        {"--backlog",
         [](ServerOptions& o, const std::string& v) {
             return parse_number(v, 1, MAX_BACKLOG, o.backlog);
         }},
        {"--max-connections-per-address",
         [](ServerOptions& o, const std::string& v) {
             return parse_number<size_t>(v, 1, MAX_CONNECTIONS, o.max_connections_per_address);
         }},
        {"--nickname-limit",
         [](ServerOptions& o, const std::string& v) {
             return parse_number<size_t>(v, 1, 1000, o.nickname_limit);
         }},
        {"--max-point",
         [](ServerOptions& o, const std::string& v) {
             // Read by RankPoint::parse instead of parse_number, and a result without centi
             // refuses the flag.
             const RankPointParse point = RankPoint::parse(v, INT64_MAX / 4);
             if (!point.centi) return false;
             o.max_centi = *point.centi;
             return true;
         }},
        {"--max-list",
         [](ServerOptions& o, const std::string& v) {
             // Parsed as int64_t to match the type of MAX_LIST_LIMIT; the bound of 10,000 means
             // the cast to int loses nothing.
             int64_t value = 0;
             if (!parse_number<int64_t>(v, 1, MAX_LIST_LIMIT, value)) return false;
             o.max_list = static_cast<int>(value);
             return true;
         }},
        {"--cors-origin",
         [](ServerOptions& o, const std::string& v) {
             o.cors_origin = v;
             return cors::is_origin(v);
         }},
    };
    return table;
}

}  // namespace

std::string ServerOptions::usage() {
    return "usage: skiffrun-server [--bind ADDR] [--port N] [--path /PATH]\n"
           "                       [--store sqlite:FILE | --store redis://HOST:PORT]\n"
           "                       [--app-id ID]... [--default-country CC] [--threads N]\n"
           "                       [--store-threads N]\n"
           "                       [--max-body BYTES] [--nickname-limit N] [--max-point M]\n"
           "                       [--max-list N] [--max-header BYTES] [--header-timeout S]\n"
           "                       [--idle-timeout S] [--backlog N]\n"
           "                       [--max-connections-per-address N] [--cors-origin ORIGIN|*]\n";
}

// When `help` comes back true, the options hold only what stood before that flag, so the caller
// should test it first. Arguments are read in order: a bad value ahead of --help gives an error,
// one after it is not reached.
std::optional<ServerOptions> ServerOptions::parse(int argc, const char* const* argv, bool& help,
                                                  std::string& error) {
    ServerOptions options;
    bool app_ids_given = false;
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            return options;
        }
        const auto setter = setters().find(flag);
        if (setter == setters().end()) {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like, so "--path --help" is a
        // bad path and not a request for help.
        const std::string value = argv[++i];
        // The first --app-id replaces the default board instead of adding to it.
        if (flag == "--app-id" && !app_ids_given) {
            // "--app-id 700 --app-id 701" ends with 700 and 701 and without the default 681. For
            // the other flags a repeat overwrites, so the last one counts.
            options.app_ids.clear();
            app_ids_given = true;
        }
        if (!setter->second(options, value)) {
            error = "bad value for " + flag + ": " + value;
            return std::nullopt;
        }
    }
    return options;
}
