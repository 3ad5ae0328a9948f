// The engine alone, where it is at a disadvantage. Each time is for one second of noise at 48 kHz.

#include "tarsin/engine/rig.h"
#include "zarvo/core/widelanes.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tarsin;
using test::Rig, test::Sound, zarvo::InstructionSet;

constexpr int rate = 48000, fullBlock = 128;

void steady(benchmark::State& state, const test::Settings& settings, int block, InstructionSet set) {
    zarvo::limitInstructionSet(set);
    Rig rig(settings, rate, block);
    const Sound input = test::noise(rate, 0.5f);
    Sound output = rig.render(input);
    for (auto _ : state)
        rig.process(input, output);
}

/// Size moves in every block, so nothing that depends on it can be cached.
void automated(benchmark::State& state) {
    zarvo::limitInstructionSet(InstructionSet::avx2);
    Rig rig;
    const Sound input = test::noise(fullBlock, 0.5f);
    Sound output(fullBlock);
    for (auto _ : state)
        for (int block = 0; block < rate / fullBlock; ++block) {
            rig.set({{paramSize, 50 + block * 0.1}});
            rig.process(input, output);
        }
}

const test::Settings compressing{{paramDecay, 1000}, {paramDrive, 6}};

BENCHMARK_CAPTURE(steady, usual, {}, fullBlock, InstructionSet::avx2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steady, withoutAvx2, {}, fullBlock, InstructionSet::sse2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steady, tailCompressing, compressing, fullBlock, InstructionSet::avx2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steady, blocksOf16, {}, 16, InstructionSet::avx2)->Unit(benchmark::kMillisecond);
BENCHMARK(automated)->Unit(benchmark::kMillisecond);

} // namespace
