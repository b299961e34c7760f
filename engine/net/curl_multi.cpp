/*
 * Drives all transfers through one libcurl multi handle and reports each result to its owner.
 * add() and remove() keep live_ in step with the handle, perform() moves data and calls finish()
 * or fail(), and wait_for_transfers() repeats perform() until nothing is worth waiting for.
 * Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/net/curl_multi.h"

#include <algorithm>

#include "engine/net/http_transfer.h"

namespace eng {

CurlMulti& CurlMulti::instance() {
    // Never destroyed: a transfer may still be released during the program's exit.
    static CurlMulti* multi = new CurlMulti();
    return *multi;
}

CurlMulti::CurlMulti() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

bool CurlMulti::add(HttpTransfer& transfer, CURL* easy) {
    if (!multi_ || curl_multi_add_handle(multi_, easy) != CURLM_OK) return false;
    if (std::find(live_.begin(), live_.end(), &transfer) == live_.end()) live_.push_back(&transfer);
    return true;
}

void CurlMulti::remove(HttpTransfer& transfer, CURL* easy) {
    if (multi_) curl_multi_remove_handle(multi_, easy);
    std::erase(live_, &transfer);
}

void CurlMulti::perform() {
    if (!multi_) return;
    int running = 0;
    const CURLMcode m = curl_multi_perform(multi_, &running);
    if (m != CURLM_OK) {
        // Copy: failing a transfer takes it off the list.
        for (HttpTransfer* t : std::vector<HttpTransfer*>(live_)) t->fail(curl_multi_strerror(m));
        return;
    }
    int left = 0;
    // The message may not outlive removal of its handle, so the handle and result are copied out
    // before finish() runs.
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        HttpTransfer* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        if (owner) owner->finish(code);
    }
}

void CurlMulti::wait_for_transfers() {
    while (true) {
        perform();
        const Clock::time_point now = Clock::now();
        Clock::time_point until = now;
        // Finds the latest deadline among unfinished transfers; with none, until stays at now and
        // the loop ends. Deadlines 30 ms and 200 ms away give 200, polled in steps of at most 50
        // ms; the lower bound of 1 avoids spinning on a fraction of a millisecond.
        for (const HttpTransfer* t : live_) {
            if (!t->finished() && t->wait_deadline() > until) until = t->wait_deadline();
        }
        if (until <= now || !multi_) return;
        // Short polls, so a deadline is seen at once whatever libcurl waits for.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
        const int wait_ms = static_cast<int>(std::clamp<long long>(left.count(), 1, 50));
        curl_multi_poll(multi_, nullptr, 0, wait_ms, nullptr);
    }
}

void CurlMulti::close_idle_connections() {
    // Replacing the handle drops its connection cache, but would also cut off transfers still
    // attached to it.
    if (!live_.empty()) return;
    if (multi_) curl_multi_cleanup(multi_);
    multi_ = curl_multi_init();
}

}  // namespace eng
