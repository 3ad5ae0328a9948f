/*
 * Implements what the host hands to a plug-in: a byte stream for states, a block's parameter
 * changes and a listener that records notices. The stream and the changes have no lock, while
 * notices may arrive and be taken on different threads.
 */
#include "host/objects.h"

#include "zarvo/vst3/abi/text.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace host {

State readState(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    State state((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The iterators bypass the stream's flags, so reaching the end is no error, and an empty file
    // gives an empty state.
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return state;
}

void writeState(const std::string& path, const State& state) {
    std::ofstream file(path, std::ios::binary);
    // Flushed inside the test, so that a failure to write buffered bytes is noticed too.
    if (!file.write(reinterpret_cast<const char*>(state.data()), std::streamsize(state.size())).flush())
        throw std::runtime_error("cannot write " + path);
}

namespace {

template <class T>
tresult report(T* output, T value) {
    if (output)
        *output = value;
    return vst3::kResultOk;
}

} // namespace

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
    // A read past the end is cut short yet succeeds: at position 8 of 10 bytes, a request for 4
    // copies 2.
    const auto count = int32(std::min<int64>(numBytes, std::ssize(bytes_) - position_));
    std::copy_n(bytes_.begin() + position_, count, static_cast<std::uint8_t*>(buffer));
    position_ += count;
    return report(numBytesRead, count);
}

tresult MemoryStream::write(const void* buffer, int32 numBytes, int32* numBytesWritten) {
    // Overwrites from the position and grows only as needed: 4 bytes at position 8 of 10 make 12.
    bytes_.resize(std::max<int64>(std::ssize(bytes_), position_ + numBytes));
    std::copy_n(static_cast<const std::uint8_t*>(buffer), numBytes, bytes_.begin() + position_);
    position_ += numBytes;
    return report(numBytesWritten, numBytes);
}

tresult MemoryStream::seek(int64 offset, SeekMode mode, int64* position) {
    const int64 origins[] = {0, position_, std::ssize(bytes_)};
    // Clamping keeps the position within the bytes, which read and write rely on.
    position_ = std::clamp<int64>(origins[mode] + offset, 0, std::ssize(bytes_));
    return report(position, position_);
}

void ParameterChanges::add(ParamID id, double value, int sampleOffset) {
    int32 index;
    addParameterData(id, index)->addPoint(sampleOffset, value, index);
}

vst3::IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index) {
    index = int32(std::ranges::find(queues_, id, &Queue::id) - queues_.begin());
    // find gives the end for a new id, so its index equals the count and a queue is added there.
    // The deque keeps pointers to earlier queues valid as it grows.
    if (index == getParameterCount())
        queues_.emplace_back().id = id;
    return &queues_[index];
}

tresult ParameterChanges::Queue::getPoint(int32 index, int32& sampleOffset, double& value) {
    std::tie(sampleOffset, value) = points.at(index);
    return vst3::kResultOk;
}

tresult ParameterChanges::Queue::addPoint(int32 sampleOffset, double value, int32& index) {
    index = getPointCount();
    points.emplace_back(sampleOffset, value);
    return vst3::kResultOk;
}

std::vector<Notice> Application::takeNotices() {
    const std::scoped_lock lock(mutex_);
    // Hands over the list and leaves an empty one under the same lock, so no notice is lost or
    // given twice.
    return std::exchange(notices_, {});
}

tresult Application::getName(vst3::String128& name) {
    vst3::widen(name, name_);
    return vst3::kResultOk;
}

tresult Application::note(Notice notice) {
    const std::scoped_lock lock(mutex_);
    notices_.push_back(notice);
    return vst3::kResultOk;
}

} // namespace host
