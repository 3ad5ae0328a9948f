#include "tarsin/engine/presets.h"

namespace tarsin {
namespace {

// clang-format off
constexpr FactoryPreset presets[] = {
    {"Default", {}},

    // A concrete tunnel: hollow, slapping, with an octave below.
    {"Underground", {
        {paramEarly, -12}, {paramShimmer, 14}, {paramShimmerMode, shimmerGround}, {paramSize, 190},
        {paramDecay, 75}, {paramPredelay, 32}, {paramDrive, 2}, {paramDiffuse, 30}, {paramModHz, 0.4},
        {paramModAmt, 0.3}, {paramWidth, 80}, {paramVintage, 100}, {paramLoGain, -3}, {paramHiHz, 2200},
        {paramHiGain, -16}, {paramBand250, 1}, {paramBand2k, -1}, {paramBand4k, -3}, {paramBand8k, -5},
        {paramBandHF, -6}}},

    // The largest space there is, slow to bloom.
    {"Hall of Gods", {
        {paramSize, 300}, {paramDecay, 420}, {paramPredelay, 70}, {paramDiffuse, 70}, {paramModHz, 0.7},
        {paramModAmt, 1.6}, {paramWidth, 150}, {paramVintage, 25}, {paramLoHz, 90}, {paramLoGain, -6},
        {paramHiHz, 8000}, {paramHiGain, -7}}},

    // Dense and bright, thin below, and out of the way of the consonants.
    {"Vocal Plate", {
        {paramSize, 75}, {paramDecay, 90}, {paramPredelay, 35}, {paramDiffuse, 65}, {paramModHz, 1.6},
        {paramModAmt, 0.4}, {paramWidth, 115}, {paramVintage, 20}, {paramLoHz, 240}, {paramLoGain, -12},
        {paramHiHz, 10000}, {paramHiGain, -4}, {paramBandLF, -2}, {paramBand4k, 0.3}, {paramBand8k, 0.4}}},

    // A worn plate, driven a little.
    {"Dark Plate", {
        {paramSize, 85}, {paramDecay, 140}, {paramPredelay, 8}, {paramDrive, 2.5}, {paramDiffuse, 62},
        {paramModHz, 1}, {paramModAmt, 0.5}, {paramVintage, 80}, {paramLoHz, 140}, {paramHiHz, 2600},
        {paramHiGain, -15}, {paramBand4k, -2}, {paramBand8k, -4}, {paramBandHF, -6}}},

    // Sparse echoes from far trunks; the leaves take the top.
    {"Forest", {
        {paramEarly, -14}, {paramReverb, 2}, {paramSize, 260}, {paramDecay, 22}, {paramPredelay, 55},
        {paramDiffuse, 14}, {paramModHz, 0.3}, {paramModAmt, 1.2}, {paramWidth, 170}, {paramVintage, 30},
        {paramLoHz, 320}, {paramLoGain, -14}, {paramHiHz, 5000}, {paramHiGain, -10}, {paramBandLF, -4},
        {paramBand250, -2}, {paramBand1k, 0.4}, {paramBand8k, -2}, {paramBandHF, -4}}},

    // Small, stone and boomy.
    {"Cellar", {
        {paramEarly, -7}, {paramSize, 42}, {paramDecay, 50}, {paramDiffuse, 42}, {paramModHz, 0.6},
        {paramModAmt, 0.1}, {paramWidth, 65}, {paramVintage, 100}, {paramLoHz, 160}, {paramLoGain, 1},
        {paramHiHz, 2400}, {paramHiGain, -14}, {paramBandLF, 1.2}, {paramBand250, 0.8}, {paramBand4k, -3},
        {paramBand8k, -5}, {paramBandHF, -6}}},

    // Tiled walls.
    {"Bright Chamber", {
        {paramEarly, -9}, {paramReverb, -1.5}, {paramSize, 62}, {paramDecay, 80}, {paramPredelay, 10},
        {paramDiffuse, 56}, {paramModHz, 1.2}, {paramModAmt, 0.2}, {paramVintage, 0}, {paramLoHz, 180},
        {paramLoGain, -9}, {paramHiHz, 9000}, {paramHiGain, 1}, {paramBandLF, -2}, {paramBand250, -1},
        {paramBand4k, 0.3}, {paramBand8k, 0.6}, {paramBandHF, 0.8}}},

    // The same room in wood and cloth.
    {"Dark Chamber", {
        {paramEarly, -16}, {paramReverb, 3}, {paramSize, 68}, {paramDecay, 85}, {paramPredelay, 12},
        {paramDiffuse, 56}, {paramModHz, 0.8}, {paramModAmt, 0.2}, {paramVintage, 90}, {paramLoGain, -5},
        {paramHiHz, 1800}, {paramHiGain, -17}, {paramBand2k, -1.5}, {paramBand4k, -4}, {paramBand8k, -7},
        {paramBandHF, -9}}},

    // Stone: the bass rings longest.
    {"Church", {
        {paramEarly, -14}, {paramSize, 210}, {paramDecay, 200}, {paramPredelay, 42}, {paramDiffuse, 55},
        {paramModHz, 0.5}, {paramModAmt, 0.4}, {paramWidth, 120}, {paramVintage, 35}, {paramLoHz, 80},
        {paramLoGain, -4}, {paramHiHz, 5000}, {paramHiGain, -10}, {paramBandLF, 0.6}, {paramBand250, 0.5},
        {paramBand4k, -0.5}, {paramBand8k, -1.5}, {paramBandHF, -3}}},

    // A tail that climbs by octaves.
    {"Heaven", {
        {paramShimmer, 70}, {paramShimmerMode, shimmerAscend}, {paramSize, 230}, {paramDecay, 500},
        {paramPredelay, 50}, {paramDiffuse, 75}, {paramModHz, 1.1}, {paramModAmt, 2}, {paramWidth, 150},
        {paramVintage, 0}, {paramLoHz, 260}, {paramLoGain, -12}, {paramHiHz, 11000}, {paramHiGain, -3},
        {paramBandLF, -1}}},

    // A flat burst, and then the gate. The shelf lifts the burst above the gate's threshold.
    {"Gated Snare", {
        {paramEarly, -16}, {paramReverb, -8.5}, {paramSize, 110}, {paramDecay, 10}, {paramDrive, 3},
        {paramDiffuse, 65}, {paramModAmt, 0.3}, {paramWidth, 130}, {paramVintage, 0}, {paramGate, -47.8},
        {paramLoHz, 150}, {paramLoGain, -4}, {paramHiHz, 250}, {paramHiGain, 7}, {paramBand8k, -1},
        {paramBandHF, -4}}},

    // A concert hall whose tail keeps moving.
    {"Living Hall", {
        {paramEarly, -12}, {paramReverb, -0.5}, {paramSize, 160}, {paramDecay, 100}, {paramPredelay, 24},
        {paramDiffuse, 60}, {paramModHz, 1.8}, {paramModAmt, 2.4}, {paramWidth, 125}, {paramVintage, 30},
        {paramLoGain, -6}, {paramHiHz, 7000}, {paramHiGain, -8}, {paramBandLF, 0.3}}},

    // Open air: the ground, and a faint answer from far away.
    {"Outdoor Grass", {
        {paramEarly, -8}, {paramReverb, -3}, {paramSize, 130}, {paramDecay, 10}, {paramPredelay, 110},
        {paramDiffuse, 4}, {paramModHz, 0.2}, {paramModAmt, 0.8}, {paramWidth, 140}, {paramVintage, 60},
        {paramLoHz, 400}, {paramLoGain, -16}, {paramHiHz, 4000}, {paramHiGain, -12}, {paramBandLF, -12},
        {paramBand250, -10}, {paramBand500, -8}, {paramBand1k, -4}, {paramBand2k, -4}, {paramBand4k, -6},
        {paramBand8k, -10}, {paramBandHF, -12}}},

    // Width and closeness with hardly a tail.
    {"Presence", {
        {paramEarly, -3}, {paramReverb, -8}, {paramSize, 34}, {paramDecay, 18}, {paramDiffuse, 60},
        {paramModAmt, 0.1}, {paramWidth, 160}, {paramVintage, 0}, {paramLoHz, 300}, {paramLoGain, -12},
        {paramHiHz, 6000}, {paramHiGain, 0}}},

    // A treated live room, even and short.
    {"Studio", {
        {paramEarly, -6}, {paramReverb, -3}, {paramSize, 52}, {paramDecay, 36}, {paramPredelay, 6},
        {paramDiffuse, 55}, {paramModHz, 1}, {paramModAmt, 0.1}, {paramVintage, 15}, {paramLoGain, -6},
        {paramHiHz, 8000}, {paramHiGain, -7}, {paramBandLF, -1}}},

    // Steps back while the singer sings and opens between the lines.
    {"Vocal Hall", {
        {paramEarly, -18}, {paramReverb, 2.5}, {paramSize, 130}, {paramDecay, 80}, {paramPredelay, 65},
        {paramDiffuse, 58}, {paramModHz, 0.9}, {paramModAmt, 0.8}, {paramWidth, 120}, {paramVintage, 25},
        {paramDuck, -20}, {paramLoHz, 220}, {paramLoGain, -12}, {paramHiHz, 8500}, {paramHiGain, -8},
        {paramBandLF, -1.5}}},
};
// clang-format on

} // namespace

std::span<const FactoryPreset> factoryPresets() {
    return presets;
}

} // namespace tarsin
