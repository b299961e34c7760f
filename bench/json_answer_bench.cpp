// Parsing a hostile server answer: 1 MiB of one object with 111,830 keys, the size the transfer
// layer lets through. The game's parser against nlohmann's ordered parser (whose insertion
// searches every earlier key, so a tenth of the keys already costs it seconds) and its plain
// one (sorted keys).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/resources/json.h"

namespace {

// {"k0":0,"k1":0,...}: as many keys as fit in `bytes`.
std::string many_keys(size_t bytes) {
    std::string text = "{";
    for (int i = 0; text.size() + 16 < bytes; ++i) text += "\"k" + std::to_string(i) + "\":0,";
    text.back() = '}';
    return text;
}

const std::string& answer(size_t bytes) {
    static const std::string full = many_keys(1024 * 1024);
    static const std::string tenth = many_keys(100 * 1024);
    return bytes > 100 * 1024 ? full : tenth;
}

void BM_GameParser_1MiB(benchmark::State& state) {
    const std::string& text = answer(1024 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(eng::parse_json_value(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GameParser_1MiB)->Unit(benchmark::kMillisecond);

void BM_PlainNlohmann_1MiB(benchmark::State& state) {
    const std::string& text = answer(1024 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainNlohmann_1MiB)->Unit(benchmark::kMillisecond);

void BM_GameParser_100KiB(benchmark::State& state) {
    const std::string& text = answer(100 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(eng::parse_json_value(text));
}
BENCHMARK(BM_GameParser_100KiB)->Unit(benchmark::kMillisecond);

void BM_OrderedNlohmann_100KiB(benchmark::State& state) {
    const std::string& text = answer(100 * 1024);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_OrderedNlohmann_100KiB)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
