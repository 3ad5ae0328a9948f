// The yardstick for our real transform: FFTW's, of the same size, run as the pitch shifter runs ours.
// FFTW is linked into this program only.

#include "support/tones.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <memory>

namespace {

struct FFTWFree {
    void operator()(void* memory) const { fftwf_free(memory); }
};

template <class T>
using FFTWArray = std::unique_ptr<T[], FFTWFree>;

struct PlanDestroy {
    void operator()(fftwf_plan plan) const { fftwf_destroy_plan(plan); }
};

using Plan = std::unique_ptr<std::remove_pointer_t<fftwf_plan>, PlanDestroy>;

// Real samples in, n/2 + 1 interleaved bins out and back, out of place like ours. The inverse may
// overwrite the bins, which FFTW prefers and ours never does; so the comparison errs in FFTW's favour.
void fftwRealBothWays(benchmark::State& state) {
    const auto size = static_cast<int>(state.range(0));
    const std::vector<float> noise = support::whiteNoise(size);
    const FFTWArray<float> signal(fftwf_alloc_real(size)), restored(fftwf_alloc_real(size));
    const FFTWArray<fftwf_complex> bins(fftwf_alloc_complex(size / 2 + 1));
    const Plan forward(fftwf_plan_dft_r2c_1d(size, signal.get(), bins.get(), FFTW_PATIENT));
    const Plan inverse(fftwf_plan_dft_c2r_1d(size, bins.get(), restored.get(), FFTW_PATIENT));
    std::ranges::copy(noise, signal.get());
    for (auto _ : state) {
        fftwf_execute(forward.get());
        fftwf_execute(inverse.get());
        benchmark::DoNotOptimize(restored[0]);
    }
}

} // namespace

BENCHMARK(fftwRealBothWays)->Arg(2048)->Arg(16384)->Arg(32768)->Unit(benchmark::kMicrosecond);
