/*
 * Builds the ordered field lists that the request queue posts as forms; both builders depend on
 * nothing but their arguments and constants, and sending is left to the caller.
 */
#include "services/rank_api_form.h"

#include <fmt/format.h>

#include "core/def.h"
#include "ui/ranking_dlg.h"

// Rounds to two decimals and pads with zeros: 12.5 becomes "12.50".
std::string RankApiForm::format_point(float best_dist) {
    // fmt ignores the locale unless asked, so a decimal comma never reaches the server.
    return fmt::format("{:.2f}", best_dist);
}

NetRequestQueue::NetForm RankApiForm::best_score(const std::string& gsn, const std::string& nick,
                                                 float best_dist) {
    return {{"pg", "rank_bestscore"},
            {"gsn", gsn},
            {"appId", Def::APP_ID},
            {"point", format_point(best_dist)},
            {"nickname", nick}};
}

NetRequestQueue::NetForm RankApiForm::real_number(const std::string& gsn, const std::string& nick) {
    // An empty gsn decides both fields together, so a nickname passed without a member id is
    // dropped.
    const bool member = !gsn.empty();
    return {{"pg", "rank_realnumber"},
            {"appId", Def::APP_ID},
            {"gsn", member ? gsn : "0"},
            {"number", RankingDlg::RANK_LIST_REQ_COUNT_STR},
            {"nickname", member ? nick : ""}};
}
