/*
 * Lowers each lane's gain as soon as its envelope passes the threshold, then lets it recover at
 * two speeds. For each sample the block loop gets a gain from a short iteration, and the fader
 * blends that with unity. Gains and envelope carry over between blocks until the amount has faded
 * out, which resets them.
 */
#include "tarsin/engine/tailcomp.h"

namespace tarsin {
namespace {

using Lanes = TailComp::Lanes;
using zarvo::glide;

// The envelope follows the signal after the gain, so each sample solves a feedback loop.
constexpr int solverPasses = 3;

constexpr double envelopeSeconds = 0.0252315648;
// The shares add up to 1, so fully released gains give unity.
constexpr double fastReleaseSeconds = 0.0472752, fastShare = 0.710875;
constexpr double slowReleaseSeconds = 1.2344565688, slowShare = 0.289125;
constexpr Lanes unity{1, 1, 1, 1};

} // namespace

void TailComp::initialize(float sampleRate) {
    // The glides run once per solver pass, three times a sample, so their coefficients are made
    // for that rate.
    const double passRate = double(solverPasses) * sampleRate;
    envelopeSpeed_ = zarvo::smoothingCoefficient(envelopeSeconds, passRate);
    fastRelease_ = zarvo::smoothingCoefficient(fastReleaseSeconds, passRate);
    slowRelease_ = zarvo::smoothingCoefficient(slowReleaseSeconds, passRate);
    amount_.setSampleRate(sampleRate);
    reset();
}

void TailComp::reset() {
    gainFast_ = gainSlow_ = unity;
    envelope_ = Lanes{};
    curve_ = {};
    amount_.clear();
}

void TailComp::nextBuffer(std::span<Lanes> io, const Lanes& threshold, double amount) {
    if (amount_.isIdle(amount))
        return reset();

    zarvo::runWide([=, this, &threshold] {
        const Lanes perThreshold = 1 / threshold;
        TailComp local = *this; // stays in registers
        for (Lanes& x : io)
            x *= local.amount_.nextMix(amount, local.nextGain(zarvo::magnitudes(x), perThreshold), 1);
        *this = local;
    });
}

inline Lanes TailComp::gain() const {
    return fastShare * gainFast_ + slowShare * gainSlow_;
}

inline Lanes TailComp::nextGain(Lanes magnitude, Lanes perThreshold) {
    for (int pass = 0; pass < solverPasses; ++pass) {
        // Scaled so that 1 is the threshold, which must not be zero.
        const Lanes level = glide(envelope_, gain() * magnitude, envelopeSpeed_) * perThreshold;
        if (zarvo::anyLaneAbove(level, 1)) {
            const Lanes limit = curve_.gainAt(zarvo::maxLanes(level, unity));
            // Taking the minimum makes the attack instant and leaves a gain that is already lower
            // alone.
            gainFast_ = zarvo::minLanes(limit, gainFast_);
            gainSlow_ = zarvo::minLanes(limit, gainSlow_);
        }
        glide(gainFast_, 1, fastRelease_);
        glide(gainSlow_, 1, slowRelease_);
    }
    return gain();
}

} // namespace tarsin
