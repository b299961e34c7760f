// The best-score report to the game server. A report that cannot be sent is not lost: the
// highest best not yet sent is kept in the preferences and sent again after the next request
// that succeeds, and at the next start.
#pragma once

#include <optional>
#include <string>

class NetRequestQueue;

class BestScoreReport {
public:
    // Preference key of the best not yet sent: {"gsn":…,"nickname":…,"best":metres}.
    static constexpr const char* UNSENT_KEY = "rank_unsent_best";

    struct Unsent {
        std::string gsn;
        std::string nickname;
        float best = 0.0f;  // m
    };

    // Queues the report on the helper's queue; a failure keeps it as unsent.
    static void send(const std::string& gsn, const std::string& nick, float best_dist);
    // Queues the kept best unless none is kept or a report is already queued.
    static void send_unsent(NetRequestQueue& queue);

    static std::optional<Unsent> unsent();

private:
    static void queue_report(NetRequestQueue& queue, const Unsent& report);
    static void on_answer(bool success, const Unsent& report);
};
