#pragma once
// The two game-server operations, from decoded form fields to a JSON answer. Every field is
// checked before the store is touched, so a refused request stores nothing.
#include <nlohmann/json.hpp>
#include <string>

#include "form_body.h"
#include "rank_store.h"
#include "server_options.h"

struct RankAnswer {
    int status = 200;
    nlohmann::ordered_json body;
    std::string text;  // the body already written out (a list's long answer); else `body`

    std::string serialized() const;
};

class RankApi {
public:
    static constexpr const char* ANONYMOUS_GSN = "0";  // sent by a player without a member id

    RankApi(RankStore& store, const ServerOptions& options) : store_(store), options_(options) {}

    RankAnswer handle(const FormFields& fields) const;
    // {"result": "fail", "error": message}
    static RankAnswer failure(int status, const std::string& message);

private:
    RankAnswer report_best(const FormFields& fields) const;
    RankAnswer rank_list(const FormFields& fields) const;
    // The member id and board shared by both operations; an error text when refused.
    std::string check_board(const std::string& app_id) const;
    std::string check_gsn(const std::string& gsn) const;
    RankAnswer store_failure(const std::string& detail) const;

    RankStore& store_;
    const ServerOptions& options_;
};
