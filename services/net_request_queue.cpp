#include "services/net_request_queue.h"

#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/resources/json.h"
#include "engine/scene/component.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"
#include "engine/time/waits.h"
#include "services/net_request_events.h"

namespace {

// Marks the routine's end, however it ends (finished, or stopped and destroyed).
struct RunEnd {
    uint64_t& active;
    uint64_t id;
    ~RunEnd() {
        if (active == id) active = 0;
    }
};

}  // namespace

NetRequestQueue::~NetRequestQueue() {
    // The scheduler only compares the owner, so this is safe even after the runner is gone.
    if (active_run_) eng::RoutineScheduler::stop(runner_, routine_);
}

std::string NetRequestQueue::with_scheme(const std::string& tag) {
    if (tag.starts_with("http://") || tag.starts_with("https://")) return tag;
    return "http://" + tag;
}

void NetRequestQueue::declare_numbers() {
    eng::Settings::declare_number(TIMEOUT_SETTING, TIMEOUT_RULE);
}

float NetRequestQueue::timeout_from_settings() {
    const auto seconds = eng::Settings::number(TIMEOUT_SETTING, TIMEOUT_RULE);
    return seconds ? static_cast<float>(*seconds) : DEFAULT_TIMEOUT;
}

void NetRequestQueue::NetRequestUrl(const std::string& url, std::optional<NetForm> sendData,
                                    NetCallback callBack) {
    list_.push_back({url, std::move(sendData), std::move(callBack)});
    if (!is_sending()) start_routine();
}

void NetRequestQueue::start_routine() {
    const uint64_t id = ++last_run_;
    active_run_ = id;
    // Started from a callback, the first send waits a frame, so a request that fails the
    // moment it is made cannot recurse through a callback that sends it again.
    const eng::RoutineHandle handle =
        runner_->start_routine(NetRequestUrlAccess(id, calling_back_ > 0));
    if (active_run_ == id) {
        if (handle) {
            routine_ = handle;
        } else {
            active_run_ = 0;
        }
    }
}

eng::Routine NetRequestQueue::NetRequestUrlAccess(uint64_t run_id, bool wait_first) {
    RunEnd end{active_run_, run_id};
    if (wait_first) co_await eng::next_frame();
    while (active_run_ == run_id && !list_.empty()) {
        // An empty URL (no game server set) is dropped without a word.
        if (list_.front().tag.empty()) {
            list_.pop_front();
            continue;
        }
        send_head();
        double elapsed = 0.0;  // s of game time
        while (!netUrlHttp->is_done() && netUrlHttp->error().empty() && elapsed < netUrlTimeOut) {
            co_await eng::next_frame();
            if (active_run_ != run_id || !netUrlHttp) co_return;
            elapsed += eng::Time::delta_time();
            netUrlHttp->poll();
        }
        if (elapsed >= netUrlTimeOut || !netUrlHttp->error().empty()) {
            fail_head(netUrlHttp->error());
        } else {
            succeed_head();
        }
    }
}

void NetRequestQueue::send_head() {
    const NetRequestUrlData& head = list_.front();
    const std::string url = with_scheme(head.tag);
    if (head.sendData) {
        NetRequestEvents::notify_sent("POST", url, &*head.sendData);
        netUrlHttp = eng::HttpTransfer::post_form(url, *head.sendData);
    } else {
        NetRequestEvents::notify_sent("GET", url, nullptr);
        netUrlHttp = eng::HttpTransfer::get(url);
    }
    // A headless run that waits for the network waits no longer than the time-out.
    netUrlHttp->set_wait_limit(netUrlTimeOut);
    netUrlHttp->poll();
}

void NetRequestQueue::fail_head(const std::string& transfer_error) {
    const std::string error = transfer_error;  // the transfer holding it goes first
    // The transfer is released (an unfinished one aborted) whatever the callback does.
    netUrlHttp.reset();
    eng::Log::error("NetRequestUrl Err {0} : {1}", eng::excerpt(list_.front().tag),
                    eng::excerpt(error));
    finish_head(false, nlohmann::ordered_json(error.empty() ? TIMEOUT_ERROR : error));
}

void NetRequestQueue::succeed_head() {
    const std::unique_ptr<eng::HttpTransfer> done = std::move(netUrlHttp);
    const std::string& body = done->body();
    eng::Log::info("NetUrl Get Json Data \n{0}", eng::excerpt(body));
    finish_head(true, eng::parse_json_value(body));
    if (on_success_) on_success_();
}

void NetRequestQueue::finish_head(bool success, const nlohmann::ordered_json& answer) {
    // Off the queue first: what the callback queues goes behind the others, and a failure never
    // holds back the requests of other callers.
    const NetCallback callBack = std::move(list_.front().callBack);
    list_.pop_front();
    if (!callBack) return;
    ++calling_back_;
    callBack(success, answer);
    --calling_back_;
}
