// The yardstick for our real transform: FFTW's, of the same size, run as the pitch shifter runs ours.
// FFTW is linked into this program only.

#include "support/tones.h"
#include "zarvo/fft/fft.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <chrono>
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

/// FFTW's transforms of one size, planned as above.
struct FFTWBothWays {
    explicit FFTWBothWays(int size)
        : signal(fftwf_alloc_real(size)), restored(fftwf_alloc_real(size)),
          bins(fftwf_alloc_complex(size / 2 + 1)),
          forward(fftwf_plan_dft_r2c_1d(size, signal.get(), bins.get(), FFTW_PATIENT)),
          inverse(fftwf_plan_dft_c2r_1d(size, bins.get(), restored.get(), FFTW_PATIENT)) {
        std::ranges::copy(support::whiteNoise(size), signal.get());
    }

    void run() {
        fftwf_execute(forward.get());
        fftwf_execute(inverse.get());
        benchmark::DoNotOptimize(restored[0]);
    }

    FFTWArray<float> signal, restored;
    FFTWArray<fftwf_complex> bins;
    Plan forward, inverse;
};

// Ours and FFTW's in turns, each timed alone, so that a machine that slows down slows both alike: the
// ratio is the one to read.
void oursOverFFTW(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto size = static_cast<int>(state.range(0));
    FFTWBothWays fftw(size);
    const std::vector<float> signal = support::whiteNoise(size);
    std::vector<zarvo::Complex> bins(size / 2 + 1);
    std::vector<float> restored(size);
    zarvo::RFFT rfft;
    rfft.initialize(size);
    const auto runOurs = [&] {
        rfft.forwardTransform(signal, bins);
        rfft.reverseTransform(bins, restored);
        benchmark::DoNotOptimize(restored[0]);
    };
    Clock::duration ours{}, theirs{};
    const auto timed = [](auto&& run) {
        const auto start = Clock::now();
        run();
        return Clock::now() - start;
    };
    for (bool oursFirst = true; auto _ : state) {
        if (oursFirst)
            ours += timed(runOurs);
        theirs += timed([&] { fftw.run(); });
        if (!oursFirst)
            ours += timed(runOurs);
        oursFirst = !oursFirst;
    }
    const auto perRun = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["ours_us"] = perRun(ours);
    state.counters["fftw_us"] = perRun(theirs);
    state.counters["ratio"] = perRun(ours) / perRun(theirs);
}

} // namespace

BENCHMARK(oursOverFFTW)->Arg(2048)->Arg(16384)->Arg(32768)->Unit(benchmark::kMicrosecond);
BENCHMARK(fftwRealBothWays)->Arg(2048)->Arg(16384)->Arg(32768)->Unit(benchmark::kMicrosecond);
