// What a second of stereo noise costs through each format's client, in the developer's host: the VST2
// client's queue, time query and slicing against the VST3 client's ramps and buses, around one engine.

#include "host/module.h"
#include "host/plugin.h"
#include "host/vst2plugin.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double sampleRate = 48000;
const host::Sound noise = host::Sound::noise(sampleRate, 2, int(sampleRate));

template <class Plugin>
void renderSeconds(benchmark::State& state, Plugin& plugin) {
    plugin.start({.sampleRate = sampleRate, .maxFrames = int(state.range(0))});
    plugin.render(noise);
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.render(noise));
    state.counters["realtime"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void vst3(benchmark::State& state) {
    const host::Module module(TARSIN_LIBRARY);
    host::Plugin plugin(module.factory());
    renderSeconds(state, plugin);
}

void vst2(benchmark::State& state) {
    host::Vst2Plugin plugin(TARSIN_VST2_LIBRARY);
    renderSeconds(state, plugin);
}

// The counter "realtime" is seconds of sound played per second of work.
BENCHMARK(vst3)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(vst2)->Arg(64)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace
