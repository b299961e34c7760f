// The one libcurl multi handle every transfer of the process runs on. Sharing it keeps
// connections to a server open from one request to the next and lets libcurl read the CA
// bundle once instead of for every HTTPS transfer, on the main thread, in the frame.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <vector>

namespace eng {

class HttpTransfer;

class CurlMulti {
public:
    using Clock = std::chrono::steady_clock;

    static CurlMulti& instance();

    // False when libcurl could not take the transfer.
    bool add(HttpTransfer& transfer, CURL* easy);
    void remove(HttpTransfer& transfer, CURL* easy);
    // Does the network work that is ready now and tells each finished transfer.
    void perform();
    // Blocks until every transfer in flight has finished or reached its own wait deadline.
    void wait_for_transfers();
    // Closes the connections kept open, when no transfer is in flight.
    void close_idle_connections();

private:
    CurlMulti();
    CURLM* multi_ = nullptr;
    std::vector<HttpTransfer*> live_;
};

}  // namespace eng
