// The game's one HTTP request queue, first in, first out: one transfer at a time, sent by a step
// routine of the owning component that polls it once per frame, with a time-out in game time
// (it stands still while the time scale is 0). A failed request stays at the head and stops the
// queue until NetRequestRetry says to send it again or to drop everything.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/net/http_transfer.h"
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

    // runner owns the send routine and must outlive the queue's requests.
    explicit NetRequestQueue(eng::Component& runner) : runner_(&runner) {}
    NetRequestQueue(const NetRequestQueue&) = delete;
    NetRequestQueue& operator=(const NetRequestQueue&) = delete;
    ~NetRequestQueue();

    // Appends a request; starts sending at once when the queue was empty.
    void NetRequestUrl(const std::string& url, std::optional<NetForm> sendData,
                       NetCallback callBack);
    // true: sends the head again and goes on; false: empties the queue, abandoning a request in
    // flight, and no dropped request's callback is ever called.
    void NetRequestRetry(bool allow);

    const std::deque<NetRequestUrlData>& NetRequestUrlList() const { return list_; }
    bool is_sending() const { return active_run_ != 0; }
    const eng::Component* runner() const { return runner_; }

    float netUrlTimeOut = 30.0f;  // s of game time for one transfer

    // "http://" before a URL that starts with neither "http://" nor "https://".
    static std::string with_scheme(const std::string& tag);

private:
    void start_routine();
    // The send routine; run_id tells it whether it is still the queue's one routine.
    eng::Routine NetRequestUrlAccess(uint64_t run_id, bool wait_first);
    void send_head();
    // Ends the routine with the head kept; the callback gets the error or the time-out.
    void fail_head(const std::string& error);
    // Calls back with the parsed answer; false when the callback emptied or restarted the queue.
    bool succeed_head(uint64_t run_id);

    eng::Component* runner_;
    std::deque<NetRequestUrlData> list_;
    std::unique_ptr<eng::HttpTransfer> netUrlHttp;  // the transfer in flight
    eng::RoutineHandle routine_;
    uint64_t active_run_ = 0;  // id of the live send routine; 0: idle
    uint64_t last_run_ = 0;
    int calling_back_ = 0;  // callbacks under way
};
