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

void NetRequestQueue::NetRequestUrl(const std::string& url, std::optional<NetForm> sendData,
                                    NetCallback callBack) {
    const bool was_empty = list_.empty();
    list_.push_back({url, std::move(sendData), std::move(callBack)});
    if (was_empty && !is_sending()) start_routine();
}

void NetRequestQueue::NetRequestRetry(bool allow) {
    if (allow) {
        // A live routine goes on by itself; a second one must never run beside it.
        if (!is_sending() && !list_.empty()) start_routine();
        return;
    }
    list_.clear();
    netUrlHttp.reset();
    if (is_sending()) {
        runner_->stop_routine(routine_);
        active_run_ = 0;
    }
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
            co_return;
        }
        if (!succeed_head(run_id)) co_return;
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
    netUrlHttp->poll();
}

void NetRequestQueue::fail_head(const std::string& error) {
    // The transfer is released (an unfinished one aborted) whatever the callback does.
    const std::unique_ptr<eng::HttpTransfer> failed = std::move(netUrlHttp);
    active_run_ = 0;
    // A copy: the callback may empty the queue that holds it.
    const NetCallback callBack = list_.front().callBack;
    const std::string tag = list_.front().tag;
    eng::Log::error("NetRequestUrl Err {0} : {1}", eng::excerpt(tag), eng::excerpt(error));
    if (!callBack) return;
    ++calling_back_;
    callBack(false, nlohmann::ordered_json(error.empty() ? TIMEOUT_ERROR : error));
    --calling_back_;
}

bool NetRequestQueue::succeed_head(uint64_t run_id) {
    const std::unique_ptr<eng::HttpTransfer> done = std::move(netUrlHttp);
    const std::string& body = done->body();
    eng::Log::info("NetUrl Get Json Data \n{0}", eng::excerpt(body));
    const NetCallback callBack = list_.front().callBack;
    if (callBack) {
        ++calling_back_;
        callBack(true, eng::parse_json_value(body));
        --calling_back_;
    }
    // The head goes only now, so a request the callback queued waits behind the rest.
    if (active_run_ != run_id) return false;
    list_.pop_front();
    return true;
}
