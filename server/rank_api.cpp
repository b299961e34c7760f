/*
 * Turns decoded form fields into ranking answers: handle picks the operation by pg, and the
 * operation takes its fields, checks them and only then calls the store. The checking helpers
 * return an error text, empty when all is well; the first one that is not empty becomes a 400
 * answer, while a store error becomes a 503. Failures and reports fill a JSON body, a list is
 * written as finished text, and serialized chooses between the two.
 */
#include "rank_api.h"

#include <algorithm>
#include <cstdio>

#include "rank_point.h"
#include "utf8_text.h"

namespace {

constexpr int BAD_REQUEST = 400;
constexpr int UNAVAILABLE = 503;

// One field that must be there exactly once; an error text otherwise.
std::string take(const FormFields& fields, const std::string& name, std::string& value) {
    // fields is a multimap, so a repeated name shows up as a count above 1 and is refused rather
    // than one value being picked silently. value is written only on success.
    const size_t count = fields.count(name);
    if (count == 0) return "missing field " + name;
    if (count > 1) return "field " + name + " is given more than once";
    value = fields.find(name)->second;
    return {};
}

bool is_gsn_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':' || c == '@';
}

// Printable ASCII without a quote or backslash: written as it is, the same bytes the JSON
// library writes for it.
bool needs_no_escape(const std::string& text) {
    // Bytes of multi-byte UTF-8 characters fail this range whether char is signed or not, so such
    // names take the library's way.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
}

// A JSON string; a stored nickname is valid UTF-8, replacing keeps one bad byte from failing
// a list. Most names need no escape, and the library's way costs more than the rest of a list.
void append_string(std::string& out, const std::string& text) {
    if (needs_no_escape(text)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The list answer written straight out: building it as JSON values first cost more than the
// store's part of a list query.
std::string list_text(const RankList& list) {
    std::string out = R"({"result":"success","data":{"rank":)" + std::to_string(list.own_rank) +
                      R"(,"accPoint":")" + RankPoint::format(list.own_centi) + R"(","top":[)";
    // Reserves about 80 bytes an entry to save regrowing; longer entries still fit, since the
    // string grows as needed.
    out.reserve(out.size() + list.top.size() * 80);
    for (size_t i = 0; i < list.top.size(); ++i) {
        const RankedMember& entry = list.top[i];
        // The comma goes in front of every entry but the first, so an empty list gives a valid
        // "top":[].
        out += i == 0 ? R"({"rank":)" : R"(,{"rank":)";
        out += std::to_string(entry.rank);
        out += R"(,"accPoint":")";
        RankPoint::append(out, entry.member.centi);
        out += R"(","nickname":)";
        append_string(out, entry.member.nickname);
        out += R"(,"country":)";
        append_string(out, entry.member.country);
        out += '}';
    }
    out += "]}}";
    return out;
}

// Entries asked for, capped at max_list; 0 when the text is not a whole number.
int list_count(const std::string& number, int max_list) {
    if (number.empty()) return 0;
    int count = 0;
    for (char c : number) {
        // A sign, space or decimal point ends here too, so "-5" and "1.5" both give 0, which the
        // caller refuses.
        if (c < '0' || c > '9') return 0;
        // Capping at every digit keeps a long number from overflowing: with max_list 100, "2500"
        // runs 2, 25, 100, 100.
        count = std::min(count * 10 + (c - '0'), max_list);
    }
    return count;
}

}  // namespace

// Leaves text unset, so serialized writes out the JSON body.
RankAnswer RankApi::failure(int status, const std::string& message) {
    RankAnswer answer;
    answer.status = status;
    answer.body["result"] = "fail";
    answer.body["error"] = message;
    return answer;
}

RankAnswer RankApi::store_failure(const std::string& detail) const {
    // The detail goes to the server's log alone; the client gets a fixed message.
    std::fprintf(stderr, "skiffrun-server: store error: %s\n", detail.c_str());
    return failure(UNAVAILABLE, "the ranking store is unavailable");
}

RankAnswer RankApi::handle(const FormFields& fields) const {
    std::string pg;
    if (std::string error = take(fields, "pg", pg); !error.empty()) {
        return failure(BAD_REQUEST, error);
    }
    if (pg == "rank_bestscore") return report_best(fields);
    if (pg == "rank_realnumber") return rank_list(fields);
    // The client's own text is echoed, so it is cut to keep the answer short.
    return failure(BAD_REQUEST, "unknown pg " + Utf8Text::cut(pg, 40));
}

std::string RankApi::check_board(const std::string& app_id) const {
    const auto& ids = options_.app_ids;
    // An exact match against the configured ids, made before any store call, so a request cannot
    // reach a board that is not configured.
    if (std::find(ids.begin(), ids.end(), app_id) == ids.end()) return "unknown appId";
    return {};
}

std::string RankApi::check_gsn(const std::string& gsn) const {
    if (gsn.empty()) return "gsn is empty";
    // size() counts bytes, and since the character check below admits only ASCII, bytes and
    // characters agree for an accepted gsn.
    if (gsn.size() > options_.gsn_limit) {
        return "gsn is longer than " + std::to_string(options_.gsn_limit) + " bytes";
    }
    if (!std::all_of(gsn.begin(), gsn.end(), is_gsn_char)) {
        return "gsn holds a character other than letters, digits and -_.:@";
    }
    return {};
}

RankAnswer RankApi::report_best(const FormFields& fields) const {
    std::string gsn, app_id, point, nickname;
    // Pairs each field name with the string it fills. Fields are taken in this order, so the error
    // names the first one that is missing or repeated.
    for (auto [name, value] : {std::pair{"gsn", &gsn}, std::pair{"appId", &app_id},
                               std::pair{"point", &point}, std::pair{"nickname", &nickname}}) {
        if (std::string error = take(fields, name, *value); !error.empty()) {
            return failure(BAD_REQUEST, error);
        }
    }
    if (std::string error = check_board(app_id); !error.empty()) {
        return failure(BAD_REQUEST, error);
    }
    if (std::string error = check_gsn(gsn); !error.empty()) return failure(BAD_REQUEST, error);
    // Refused for reports only: rank_list has no such check, so the anonymous id can still ask for
    // a list.
    if (gsn == ANONYMOUS_GSN) return failure(BAD_REQUEST, "gsn 0 is the anonymous id");
    const RankPointParse parsed = RankPoint::parse(point, options_.max_centi);
    if (!parsed.centi) return failure(BAD_REQUEST, parsed.error);
    // Checked on the whole nickname, before it is cut, so bad bytes past the limit are refused as
    // well.
    if (!Utf8Text::is_valid(nickname)) return failure(BAD_REQUEST, "nickname is not UTF-8");

    // The country comes from the server's options, not from the request.
    const BestReport report{gsn, Utf8Text::cut(nickname, options_.nickname_limit), *parsed.centi,
                            options_.default_country};
    const StoreResult<int64_t> best = store_.report_best(app_id, report);
    if (!best.ok()) return store_failure(best.error);

    RankAnswer answer;
    answer.body["result"] = "success";
    // Answers with the value the store returned, which need not be the point just sent.
    answer.body["data"]["accPoint"] = RankPoint::format(*best.value);
    return answer;
}

RankAnswer RankApi::rank_list(const FormFields& fields) const {
    std::string app_id, gsn, number, nickname;
    for (auto [name, value] : {std::pair{"appId", &app_id}, std::pair{"gsn", &gsn},
                               std::pair{"number", &number}, std::pair{"nickname", &nickname}}) {
        if (std::string error = take(fields, name, *value); !error.empty()) {
            return failure(BAD_REQUEST, error);
        }
    }
    if (std::string error = check_board(app_id); !error.empty()) {
        return failure(BAD_REQUEST, error);
    }
    if (std::string error = check_gsn(gsn); !error.empty()) return failure(BAD_REQUEST, error);
    const int count = list_count(number, options_.max_list);
    // Covers both text that is not a number and a plain "0", as list_count gives 0 for either.
    // From here count lies between 1 and max_list.
    if (count < 1) return failure(BAD_REQUEST, "number is not a whole number of 1 or more");

    const StoreResult<RankList> list = store_.rank_list(app_id, gsn, count);
    if (!list.ok()) return store_failure(list.error);

    RankAnswer answer;
    // Already serialized JSON, so body stays unused for a list.
    answer.text = list_text(*list.value);
    return answer;
}

std::string RankAnswer::serialized() const {
    // Finished text wins over body; list_text never returns an empty string, so a list always
    // takes this path.
    if (!text.empty()) return text;
    // By default dump throws on invalid UTF-8. Error messages can carry client bytes, such as an
    // unknown pg, so bad ones are replaced instead.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
