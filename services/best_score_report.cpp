/*
 * Reports a player's best to the game server and keeps one that failed in the player prefs. send()
 * queues a report, and on_answer() stores it on failure or clears the kept one on success.
 * send_unsent() queues the kept report again, leaving it in the prefs until an answer confirms it,
 * so quitting the game in between doesn't lose it.
 */
#include "services/best_score_report.h"

#include <nlohmann/json.hpp>

#include "core/def.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "services/hly_helper.h"
#include "services/net_request_queue.h"
#include "services/rank_api_form.h"

namespace {

bool is_report(const NetRequestUrlData& request) {
    if (!request.sendData) return false;
    for (const auto& [name, value] : *request.sendData) {
        // The first "pg" field decides; a request without one is no report.
        if (name == "pg") return value == "rank_bestscore";
    }
    return false;
}

void store(const std::optional<BestScoreReport::Unsent>& report) {
    if (report) {
        const nlohmann::json j = {
            {"gsn", report->gsn}, {"nickname", report->nickname}, {"best", report->best}};
        eng::PlayerPrefs::set_string(BestScoreReport::UNSENT_KEY, j.dump());
    } else {
        eng::PlayerPrefs::delete_key(BestScoreReport::UNSENT_KEY);
    }
    if (!eng::PlayerPrefs::save()) eng::Log::error("Best score: the unsent best could not be kept");
}

}  // namespace

void BestScoreReport::send(const std::string& gsn, const std::string& nick, float best_dist) {
    eng::Log::info("send_rank_api gsn:{0} id:{1} pt:{2}", gsn, Def::APP_ID,
                   RankApiForm::format_point(best_dist));
    queue_report(HLY_Helper::Instance()->net_queue(), {gsn, nick, best_dist});
}

void BestScoreReport::send_unsent(NetRequestQueue& queue) {
    const auto kept = unsent();
    if (!kept) return;
    for (const NetRequestUrlData& request : queue.NetRequestUrlList()) {
        // One waiting report, whoever it is for, is enough to hold the kept one back until a later
        // call.
        if (is_report(request)) return;
    }
    eng::Log::info("send_rank_api gsn:{0} id:{1} pt:{2} (kept from a report that failed)",
                   kept->gsn, Def::APP_ID, RankApiForm::format_point(kept->best));
    queue_report(queue, *kept);
}

std::optional<BestScoreReport::Unsent> BestScoreReport::unsent() {
    const std::string text = eng::PlayerPrefs::get_string(UNSENT_KEY);
    if (text.empty()) return std::nullopt;
    // With exceptions off, broken text gives a discarded value, which fails is_object() below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    const auto has = [&j](const char* key, auto is_kind) {
        // contains() comes first because a const json must not be indexed with a key it lacks.
        return j.contains(key) && (j[key].*is_kind)();
    };
    if (j.is_object() && has("gsn", &nlohmann::json::is_string) &&
        has("nickname", &nlohmann::json::is_string) && has("best", &nlohmann::json::is_number)) {
        return Unsent{j["gsn"], j["nickname"], j["best"].get<float>()};
    }
    eng::Log::warning("Best score: the kept unsent best is unreadable; dropped");
    // Removed so that the same bad text isn't parsed and warned about on each call.
    store(std::nullopt);
    return std::nullopt;
}

void BestScoreReport::queue_report(NetRequestQueue& queue, const Unsent& report) {
    const std::string url = Def::get_net_url();
    // Without a game server nothing is sent, and nothing is kept for later either.
    if (url.empty()) return;
    queue.NetRequestUrl(
        url, RankApiForm::best_score(report.gsn, report.nickname, report.best),
        [report](bool success, const nlohmann::ordered_json&) { on_answer(success, report); });
}

// The server keeps a member's highest best, so one kept best per member is enough.
void BestScoreReport::on_answer(bool success, const Unsent& report) {
    const auto kept = unsent();
    const bool same_member = kept && kept->gsn == report.gsn;
    if (success) {
        // With 120 kept, a success for 150 clears it, but a success for 100 leaves it to be sent.
        if (same_member && kept->best <= report.best) store(std::nullopt);
        return;
    }
    // A failed resend of the kept best ends here too, as it is equal and already stored.
    if (same_member && kept->best >= report.best) return;
    eng::Log::warning("Best score {0} not sent; kept to send again",
                      RankApiForm::format_point(report.best));
    store(report);
}
