// What one HTTPS request costs the frame that polls it, against a local HTTPS server with a
// certificate made for the run: each transfer polled once per "frame" (every millisecond) until
// its answer is in, the longest single poll kept. "fresh" drops the kept connections (and the
// CA store read with them) before each transfer, as every transfer once had its own handles;
// "kept" is how the game runs now.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/net/http_transfer.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/local_http_peer.h"
#include "tests/support/self_signed_cert.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* SYSTEM_CA_BUNDLE = "/etc/ssl/certs/ca-certificates.crt";  // Debian's

void https_transfer(benchmark::State& state, bool keep_connections) {
    TempFolder dir;
    SelfSignedCert cert;
    if (!SelfSignedCert::make(dir.path(), &cert)) {
        state.SkipWithError("the openssl tool is needed");
        return;
    }
    // The system's bundle, as the game reads it, with the run's certificate added.
    const std::string system_bundle = TempFolder::read(SYSTEM_CA_BUNDLE);
    const auto bundle = dir.write("bundle.pem", system_bundle + TempFolder::read(cert.cert));
    state.counters["ca_bundle_kib"] = static_cast<double>(system_bundle.size()) / 1024.0;
    eng::HttpTransfer::set_ca_file(bundle.string());
    LocalHttpPeer peer(cert.cert, cert.key);
    double longest_poll_ms = 0.0;
    double total_poll_ms = 0.0;
    int64_t transfers = 0;
    for (auto _ : state) {
        if (!keep_connections) eng::HttpTransfer::close_idle_connections();
        const auto t = eng::HttpTransfer::post_form(peer.url("/rank"), {{"pg", "rank_bestscore"}});
        double longest = 0.0;
        while (!t->is_done() && t->error().empty()) {
            const auto start = Clock::now();
            t->poll();
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            longest = std::max(longest, ms);
            total_poll_ms += ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!t->error().empty()) {
            state.SkipWithError(t->error().c_str());
            break;
        }
        // The first transfer of a run always reads the CA store once; steady state is the rest.
        if (transfers++ > 0) longest_poll_ms = std::max(longest_poll_ms, longest);
    }
    state.counters["longest_poll_ms"] = longest_poll_ms;
    state.counters["poll_ms_per_transfer"] =
        benchmark::Counter(total_poll_ms / static_cast<double>(std::max<int64_t>(transfers, 1)));
    eng::HttpTransfer::close_idle_connections();
    eng::HttpTransfer::set_ca_file("");
}

void BM_HttpsTransferFreshConnection(benchmark::State& state) {
    https_transfer(state, false);
}
void BM_HttpsTransferKeptConnection(benchmark::State& state) {
    https_transfer(state, true);
}

BENCHMARK(BM_HttpsTransferFreshConnection)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HttpsTransferKeptConnection)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
