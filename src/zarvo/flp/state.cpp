/*
 * Writes and reads the client's stored state: four bytes of magic, the chunk's length as a
 * little-endian 32-bit word, then the chunk from the preset bank. Saving and restoring share
 * `state_` as their buffer, so they must not overlap. A save builds the whole in memory and hands
 * it to the stream in one call.
 */
#include "zarvo/flp/client.h"

#include "zarvo/core/binary.h"
#include "zarvo/core/fpcontrol.h"

#include <algorithm>
#include <string_view>

namespace zarvo::flp {
namespace {

constexpr std::string_view stateMagic = "ZFL0";
constexpr std::size_t stateHeaderBytes = 8;
// A stored state is read in pieces of this size, so that its length word alone allocates nothing.
constexpr std::uint32_t stateReadBytes = 1 << 16;

} // namespace

void FLPCLient::SaveRestoreState(IStream* stream, bool save) {
    if (!stream)
        return;
    const FPControl guard;
    if (save)
        saveState(*stream);
    else
        restoreState(*stream);
}

void FLPCLient::saveState(IStream& stream) {
    state_.clear();
    state_.append(std::span(reinterpret_cast<const std::uint8_t*>(stateMagic.data()), stateMagic.size()));
    // Holds the length's place until the chunk is written and its size known. A chunk of 1000
    // bytes makes `state_` 1008 long, and 1000 is then copied over bytes 4 to 7.
    state_.append(toBytes(std::int32_t(0), std::endian::little));
    client_->presetBank().writeStateChunk(state_);
    const auto length = toBytes(std::int32_t(state_.size() - stateHeaderBytes), std::endian::little);
    std::copy(length.begin(), length.end(), state_.data() + stateMagic.size());
    std::uint32_t written = 0;
    stream.Write(state_.data(), std::uint32_t(state_.size()), &written);
}

// A state is refused whole: nothing changes unless all of it arrived and the client took it.
void FLPCLient::restoreState(IStream& stream) {
    std::uint8_t header[stateHeaderBytes];
    std::uint32_t done = 0;
    stream.Read(header, sizeof header, &done);
    if (done != sizeof header || std::string_view(reinterpret_cast<const char*>(header), 4) != stateMagic)
        return;
    // The top byte is shifted as unsigned, since it can reach the sign bit; such a length comes
    // out negative and is refused.
    const std::int32_t length =
        std::int32_t(header[4] | header[5] << 8 | header[6] << 16 | std::uint32_t(header[7]) << 24);
    if (length < 0 || length > maxStateBytes)
        return;

    state_.clear();
    while (state_.size() < std::size_t(length)) {
        const std::size_t start = state_.size();
        const auto wanted = std::uint32_t(std::min(std::size_t(stateReadBytes), std::size_t(length) - start));
        state_.resize(start + wanted);
        // Stays 0 if a failing read sets nothing, which then counts as a short read.
        done = 0;
        stream.Read(state_.data() + start, wanted, &done);
        state_.resize(start + std::min(done, wanted));
        if (done < wanted)
            break;
    }
    if (state_.size() == std::size_t(length))
        (void)client_->presetBank().loadStateChunk(state_);
}

} // namespace zarvo::flp
