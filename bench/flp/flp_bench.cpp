// What the FL Studio client adds to the product's own cost: one second of noise at 48 kHz, in the host's
// blocks of 512 frames, through the client and straight into the product.

#include "standinhost.h"
#include "tarsin/engine/client.h"
#include "tarsin/engine/rig.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int rate = 48000, hostBlock = 512;

void throughTheClient(benchmark::State& state) {
    flptest::StandInHost host;
    flptest::Instance plug = flptest::load(zarvo::mallocNew<tarsin::TarsinClient>(), host, rate, hostBlock);
    const tarsin::test::Sound noise = tarsin::test::noise(rate, 0.5f);
    std::vector<float> input(2 * rate), output(2 * rate);
    for (int i = 0; i < rate; ++i) {
        input[2 * i] = noise.left[i];
        input[2 * i + 1] = noise.right[i];
    }
    for (auto _ : state)
        for (int at = 0; at + hostBlock <= rate; at += hostBlock)
            plug->Eff_Render(&input[2 * at], &output[2 * at], hostBlock);
}

void straightIn(benchmark::State& state) {
    tarsin::test::Rig rig({}, rate, hostBlock);
    const tarsin::test::Sound input = tarsin::test::noise(rate / hostBlock * hostBlock, 0.5f);
    tarsin::test::Sound output(input.size());
    for (auto _ : state)
        rig.process(input, output);
}

BENCHMARK(throughTheClient)->Unit(benchmark::kMillisecond);
BENCHMARK(straightIn)->Unit(benchmark::kMillisecond);

} // namespace
