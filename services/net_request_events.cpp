/*
 * Holds a single listener for the whole program and calls it synchronously, inside the sender's
 * own call.
 */
#include "services/net_request_events.h"

void NetRequestEvents::on_sent(Callback callback) {
    NetRequestEvents::callback() = std::move(callback);
}

void NetRequestEvents::notify_sent(const std::string& method, const std::string& url,
                                   const Fields* fields) {
    if (auto& c = callback()) c(method, url, fields);
}

// Built on first use, so registering does not depend on the order of static initialisation.
NetRequestEvents::Callback& NetRequestEvents::callback() {
    static Callback c;
    return c;
}
