/*
 * Subscribes to the analytics, state, ad, save and request hooks and turns each call into a JSON
 * line. open() installs the listeners; each builds its object and hands it to write(), which sends
 * it out at once. write_exit() has to come before close(), which takes the listeners out again.
 * The first failed write sets failed_; it is reported once and later lines are dropped.
 */
#include "core/event_log.h"

#include "audio/sound_manager.h"
#include "core/game_state_events.h"
#include "core/in_game_mgr.h"
#include "data/json_data_mgr.h"
#include "data/save_file_events.h"
#include "engine/platform/excerpt.h"
#include "engine/platform/log.h"
#include "engine/platform/run_faults.h"
#include "engine/time/time.h"
#include "services/ad_events.h"
#include "services/hly_helper.h"
#include "services/net_request_events.h"
#include "sim/boat_controller.h"

#include <cerrno>
#include <cstring>

namespace {

// Puts the frame and the event first; ordered_json keeps insertion order, so the keys a caller
// adds follow them.
nlohmann::ordered_json line_at(int64_t frame, const char* event) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["event"] = event;
    return j;
}

}  // namespace

EventLog::~EventLog() {
    close();
}

bool EventLog::open(const std::filesystem::path& file) {
    file_ = file;
    // Cleared first because reason() reads errno afterwards, and a value left by an earlier call
    // would be reported as the cause.
    errno = 0;
    out_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_.is_open()) {
        eng::RunFaults::add("Events file " + eng::excerpt(file.string()) + " cannot be created" +
                            reason() + "; no events are written");
        return false;
    }
    // The listeners below capture this, so the log must stay alive while they are set; close()
    // removes them, and the destructor calls close().
    HLY_Helper::set_event_listener(
        [this](const std::string& name, const HLY_Helper::EventParams& params) {
            nlohmann::ordered_json j;
            j["frame"] = eng::Time::frame_count();
            j["event"] = name;
            if (!params.empty()) {
                nlohmann::ordered_json p = nlohmann::ordered_json::object();
                for (const auto& [key, value] : params) p[key] = value;
                j["params"] = std::move(p);
            }
            write(std::move(j));
        });
    GameStateEvents::on_changed([this](eGameState state) {
        auto j = line_at(eng::Time::frame_count(), "state");
        j["state"] = GameStateEvents::name(state);
        write(std::move(j));
    });
    AdEvents::on_event([this](const std::string& kind, const std::string& what) {
        auto j = line_at(eng::Time::frame_count(), "ad");
        j["ad"] = kind;
        j["what"] = what;
        write(std::move(j));
    });
    SaveFileEvents::on_written([this](const std::string& file_name) {
        auto j = line_at(eng::Time::frame_count(), "save");
        j["file"] = file_name;
        write(std::move(j));
    });
    NetRequestEvents::on_sent([this](const std::string& method, const std::string& url,
                                     const NetRequestEvents::Fields* fields) {
        auto j = line_at(eng::Time::frame_count(), "http");
        j["method"] = method;
        j["url"] = url;
        // A null pointer leaves the "fields" key out, while an empty list still writes an empty
        // object.
        if (fields) {
            nlohmann::ordered_json f = nlohmann::ordered_json::object();
            for (const auto& [name, value] : *fields) f[name] = value;
            j["fields"] = std::move(f);
        }
        write(std::move(j));
    });
    return true;
}

void EventLog::write_exit(int64_t frame) {
    if (!out_.is_open()) return;
    auto j = line_at(frame, "exit");
    // Without player data the progress keys are left out instead of being written as zeros;
    // run_dist and muted below follow the same rule.
    if (JsonDataMgr* d = JsonDataMgr::inst_.get()) {
        const UserInfo& u = d->user_;
        j["gold"] = u.gold();
        j["best_dist"] = u.best_dist();
        j["player_lv"] = u.level();
        j["speed_lv"] = u.speed_lv();
        j["boost_lv"] = u.boost_lv();
        j["bounce_lv"] = u.bounce_lv();
        j["offline_lv"] = u.offline_lv();
    }
    // The distance of the run under way, so a script can tell a frozen run from a moving one.
    if (const InGameMgr* session = InGameMgr::inst_; session && session->boat()) {
        j["run_dist"] = session->boat()->total_move();
    }
    if (const SoundManager* sound = SoundManager::s_Inst) j["muted"] = sound->_IsMute;
    write(std::move(j));
}

void EventLog::close() {
    // Makes a second call harmless, as when the destructor follows an explicit close, and keeps a
    // log that was not opened from removing listeners it did not install.
    if (!out_.is_open()) return;
    HLY_Helper::set_event_listener({});
    GameStateEvents::on_changed({});
    SaveFileEvents::on_written({});
    NetRequestEvents::on_sent({});
    AdEvents::on_event({});
    errno = 0;
    out_.close();
    if (out_.fail()) fail();
}

// Each line goes out whole as it happens, so a run killed midway leaves whole lines.
void EventLog::write(nlohmann::ordered_json line) {
    if (!out_.is_open() || failed_) return;
    errno = 0;
    // Outside text (a server's URL, a nickname) may hold bytes that are not UTF-8.
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Buffered text may fail only when it reaches the file, so the flush makes the test below
    // speak for this line.
    out_.flush();
    if (!out_) fail();
}

void EventLog::fail() {
    if (failed_) return;
    failed_ = true;
    eng::RunFaults::add("Events file " + eng::excerpt(file_.string()) + " could not be written" +
                        reason() + "; later events are lost");
}

std::string EventLog::reason() {
    return errno ? std::string(": ") + std::strerror(errno) : std::string();
}
