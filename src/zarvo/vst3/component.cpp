/*
 * Implements the component and processor side of the instance, mostly by handing host calls to the
 * buses, the parameters and the block processor. `setupProcessing` publishes the sample rate in an
 * atomic, from which the latency and tail queries work. `getState` and `setState` must agree on
 * the order of the bytes, since the state carries no field names.
 */
#include "zarvo/vst3/client.h"

#include "zarvo/core/fpcontrol.h"

#include <limits>

namespace zarvo::vst3 {
namespace {

// A shorter tail, zero included, is reported as this many samples.
constexpr uint32 shortestTailSamples = 2;

// The saved state is this version byte, a bypass byte and then the preset bank's chunk.
constexpr std::uint8_t stateVersion = 0;

/// All that the stream still holds, or nothing if it cannot be read.
std::optional<Vec<std::uint8_t>> readRest(IBStream& stream) {
    int64 start = 0, end = 0, position = 0;
    // Measures by seeking to the end and back, relative to where the stream stood, so anything
    // before that point is left alone. The chain stops at the first call that fails.
    const bool isMeasured =
        stream.tell(&start) == kResultOk && stream.seek(0, IBStream::kIBSeekEnd, &position) == kResultOk &&
        stream.tell(&end) == kResultOk && stream.seek(start, IBStream::kIBSeekSet, &position) == kResultOk;
    // `read` takes an `int32` size, so a longer rest could not be requested in one call.
    if (!isMeasured || end < start || end - start > std::numeric_limits<int32>::max())
        return std::nullopt;

    const auto size = int32(end - start);
    // Starts at the full size, so a stream that succeeds without reporting a count passes, while
    // one that reports fewer bytes is refused.
    int32 sizeRead = size;
    Vec<std::uint8_t> bytes;
    bytes.assign(size, 0);
    if (stream.read(bytes.data(), size, &sizeRead) != kResultOk || sizeRead != size)
        return std::nullopt;
    return bytes;
}

} // namespace

// The parameter `client` is empty once moved from, so the later members must be built from
// `client_`, which is declared before them.
VST3Client::VST3Client(Owned<Client> client)
    : host_(*static_cast<IAudioProcessor*>(this)), client_(std::move(client)), buses_(*client_),
      parameters_(*client_), processor_(*client_, parameters_), editor_{*client_, host_} {
    client_->setHostCommand(&host_);
}

tresult VST3Client::initialize(FUnknown* context) {
    host_.setHostApplication(context);
    processor_.setIndexAddressed(host_.getDAW() == DAW::vstHost);
    buses_.rebuild();
    // With no rate remembered, the next `setupProcessing` announces the latency even if the rate
    // is the same as before.
    setupSampleRate_.reset();
    return kResultOk;
}

tresult VST3Client::terminate() {
    host_.setHostApplication(nullptr);
    return kResultOk;
}

int32 VST3Client::getBusCount(MediaType type, BusDirection direction) {
    return buses_.count(type, direction);
}

tresult VST3Client::getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& info) {
    return buses_.describe(type, direction, index, info);
}

tresult VST3Client::activateBus(MediaType type, BusDirection direction, int32 index, TBool state) {
    return buses_.activate(type, direction, index, state != 0);
}

tresult VST3Client::setState(IBStream* stream) {
    const auto bytes = stream ? readRest(*stream) : std::nullopt;
    if (!bytes)
        return kResultFalse;
    ByteReader reader(*bytes);
    const auto version = reader.popLE<std::uint8_t>();
    const auto bypass = reader.popLE<std::uint8_t>();
    // The version is tested first, so a chunk of another version never reaches the preset bank.
    // Bypass is set only once the bank has accepted its chunk.
    if (version != stateVersion || !client_->presetBank().loadStateChunk(reader.rest()))
        return kResultFalse;
    parameters_.setBypassed(bypass != 0);
    return kResultOk;
}

tresult VST3Client::getState(IBStream* stream) {
    if (!stream)
        return kResultFalse;
    Vec<std::uint8_t> bytes;
    bytes.pushBack(stateVersion);
    bytes.pushBack(parameters_.isBypassed());
    client_->presetBank().writeStateChunk(bytes);

    const auto size = int32(bytes.size());
    int32 sizeWritten = size;
    return toResult(stream->write(bytes.data(), size, &sizeWritten) == kResultOk && sizeWritten == size);
}

tresult VST3Client::setBusArrangements(const SpeakerArrangement* inputs, int32 numIns,
                                       const SpeakerArrangement* outputs, int32 numOuts) {
    // A count with no array is as malformed as a negative count, and would be read through null.
    const bool isReadable =
        numIns >= 0 && numOuts >= 0 && (inputs || numIns == 0) && (outputs || numOuts == 0);
    if (!isReadable)
        return kInvalidArgument;
    // Negative counts are ruled out by now; as a `std::size_t`, -1 would become a huge length.
    return buses_.arrange({inputs, std::size_t(numIns)}, {outputs, std::size_t(numOuts)});
}

tresult VST3Client::getBusArrangement(BusDirection direction, int32 index, SpeakerArrangement& speakers) {
    return buses_.arrangement(direction, index, speakers);
}

uint32 VST3Client::getLatencySamples() {
    const FPControl fpControl;
    return client_->latencySamples(querySampleRate_);
}

uint32 VST3Client::getTailSamples() {
    // Adding 0.5 makes the cast round to nearest: 0.25 s at 44100 Hz gives 11025.5, hence 11025.
    const double samples = double(client_->tailSizeInSeconds()) * querySampleRate_ + 0.5;
    // Compared as a double before the cast, because converting a value that `uint32` cannot hold
    // is undefined. An infinite tail therefore ends up as `kInfiniteTail`.
    return samples < kInfiniteTail ? uint32(std::max<double>(samples, shortestTailSamples)) : kInfiniteTail;
}

tresult VST3Client::setupProcessing(const ProcessSetup& setup) {
    const FPControl fpControl;
    const auto sampleRate = float(setup.sampleRate);
    // Stored before the announcement, so that a latency query it prompts already uses the new
    // rate.
    querySampleRate_ = sampleRate;
    // `exchange` stores the new rate and returns the old one, so a repeated setup at the same rate
    // announces nothing.
    if (std::exchange(setupSampleRate_, sampleRate) != sampleRate)
        host_.announceLatencyChange();
    processor_.setup(sampleRate, setup.maxSamplesPerBlock);
    return canProcessSampleSize(setup.symbolicSampleSize);
}

tresult VST3Client::setProcessing(TBool state) {
    if (state)
        processor_.requestReset();
    return kResultOk;
}

tresult VST3Client::process(ProcessData& data) {
    const FPControl fpControl;
    processor_.process(data);
    return kResultOk;
}

} // namespace zarvo::vst3
