// Decoding a hostile server's pictures: a PNG whose pixel data would inflate to 256 MiB behind
// a 64x64 header, and a progressive JPEG repeating its scan 87,000 times. Both are refused
// after a bounded amount of work; a plain picture of the same header size is the yardstick.
#include <benchmark/benchmark.h>

#include <string>

#include "services/net_image.h"
#include "tests/support/hostile_pictures.h"

namespace {

void decode_each(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        std::string error;
        benchmark::DoNotOptimize(NetImage::decode(bytes, &error));
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}

void BM_PlainPng64(benchmark::State& state) {
    static const std::string png = hostile::png_bomb(0);
    decode_each(state, png);
}
BENCHMARK(BM_PlainPng64)->Unit(benchmark::kMillisecond);

void BM_PngBomb256MiB(benchmark::State& state) {
    static const std::string png = hostile::png_bomb(256u << 20);
    decode_each(state, png);
}
BENCHMARK(BM_PngBomb256MiB)->Unit(benchmark::kMillisecond);

void BM_JpegOf87000Scans(benchmark::State& state) {
    static const std::string jpeg = hostile::jpeg_repeating_scan(87000);
    decode_each(state, jpeg);
}
BENCHMARK(BM_JpegOf87000Scans)->Unit(benchmark::kMillisecond);

}  // namespace
