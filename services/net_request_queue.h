// The game's one HTTP request queue, first in, first out: one transfer at a time, sent by a step
// routine of the owning component that polls it once per frame, with a time-out in game time
// (it stands still while the time scale is 0). The queue is shared by every caller (best-score
// reports, the ranking list, the remote configuration, the more-games catalogue), so a failure
// drops only the failed request: its caller hears of it, and the requests of the others go on,
// in order. A caller that wants to try again queues its request again.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/http_transfer.h"
#include "engine/platform/settings.h"
#include "engine/time/routine.h"

namespace eng {
class Component;
}

// One queued request, owned by the queue until it is removed.
struct NetRequestUrlData {
    using NetForm = eng::HttpForm;
    // success: the answer parsed (null when it is not JSON); failure: the error text.
    using NetCallback = std::function<void(bool success, const nlohmann::ordered_json& answer)>;

    std::string tag;                  // the URL as the caller gave it
    std::optional<NetForm> sendData;  // form fields in order; absent: a plain GET
    NetCallback callBack;             // may be empty
};

class NetRequestQueue {
public:
    using NetForm = NetRequestUrlData::NetForm;
    using NetCallback = NetRequestUrlData::NetCallback;

    static constexpr const char* TIMEOUT_ERROR = "NETWORK_TIMEOUT";
    static constexpr float DEFAULT_TIMEOUT = 30.0f;  // s of game time for one transfer
    // Seconds of game time one transfer may take; empty: DEFAULT_TIMEOUT.
    static constexpr const char* TIMEOUT_SETTING = "net_timeout";
    static constexpr eng::Settings::NumberRule TIMEOUT_RULE{0.1, 300.0};  // s

    // runner owns the send routine and must outlive the queue's requests.
    explicit NetRequestQueue(eng::Component& runner) : runner_(&runner) {}
    NetRequestQueue(const NetRequestQueue&) = delete;
    NetRequestQueue& operator=(const NetRequestQueue&) = delete;
    ~NetRequestQueue();

    // Appends a request; starts sending at once when the queue was idle.
    void NetRequestUrl(const std::string& url, std::optional<NetForm> sendData,
                       NetCallback callBack);
    // Called after every request that succeeded, once its own callback has run.
    void set_on_success(std::function<void()> listener) { on_success_ = std::move(listener); }

    const std::deque<NetRequestUrlData>& NetRequestUrlList() const { return list_; }
    bool is_sending() const { return active_run_ != 0; }
    const eng::Component* runner() const { return runner_; }

    float netUrlTimeOut = DEFAULT_TIMEOUT;  // s of game time for one transfer

    // "http://" before a URL that starts with neither "http://" nor "https://".
    static std::string with_scheme(const std::string& tag);
    static void declare_numbers();
    // The time-out the setting asks for, else DEFAULT_TIMEOUT.
    static float timeout_from_settings();

private:
    void start_routine();
    eng::Routine NetRequestUrlAccess(uint64_t run_id, bool wait_first);
    void send_head();
    // Calls back with the error or the time-out, then drops the head.
    void fail_head(const std::string& transfer_error);
    // Calls back with the parsed answer, then drops the head.
    void succeed_head();
    // Takes the head off and runs its callback; the callback may queue more.
    void finish_head(bool success, const nlohmann::ordered_json& answer);

    eng::Component* runner_;
    std::deque<NetRequestUrlData> list_;
    std::unique_ptr<eng::HttpTransfer> netUrlHttp;  // the transfer in flight
    std::function<void()> on_success_;
    eng::RoutineHandle routine_;
    uint64_t active_run_ = 0;  // id of the live send routine; 0: idle
    uint64_t last_run_ = 0;
    int calling_back_ = 0;  // callbacks under way
};
