#pragma once

// The host's side of the interfaces. These objects may live on the stack: a plug-in gives back every
// reference that it takes, so their count never reaches zero.

#include "zarvo/vst3/abi/controller.h"
#include "zarvo/vst3/abi/object.h"
#include "zarvo/vst3/abi/view.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace host {

namespace vst3 = zarvo::vst3;
using vst3::int32, vst3::int64, vst3::ParamID, vst3::tresult;

using State = std::vector<std::uint8_t>;

/// A state in a file of its own. Both throw `std::runtime_error`.
State readState(const std::string& path);
void writeState(const std::string& path, const State& state);

class MemoryStream final : public vst3::Object<vst3::IBStream> {
public:
    explicit MemoryStream(State bytes = {}) : bytes_(std::move(bytes)) {}

    const State& bytes() const { return bytes_; }

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(const void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 offset, SeekMode mode, int64* position) override;
    tresult tell(int64* position) override { return seek(0, kIBSeekCur, position); }

private:
    State bytes_;
    int64 position_ = 0;
};

/// The automation of one block.
class ParameterChanges final : public vst3::Object<vst3::IParameterChanges> {
public:
    void add(ParamID id, double value, int sampleOffset = 0);
    void clear() { queues_.clear(); }

    int32 getParameterCount() override { return int32(queues_.size()); }
    vst3::IParamValueQueue* getParameterData(int32 index) override { return &queues_.at(index); }
    vst3::IParamValueQueue* addParameterData(const ParamID& id, int32& index) override;

private:
    struct Queue final : Object<vst3::IParamValueQueue> {
        ParamID getParameterId() override { return id; }
        int32 getPointCount() override { return int32(points.size()); }
        tresult getPoint(int32 index, int32& sampleOffset, double& value) override;
        tresult addPoint(int32 sampleOffset, double value, int32& index) override;

        ParamID id = 0;
        std::vector<std::pair<int32, double>> points;
    };

    std::deque<Queue> queues_;
};

/// One thing that a plug-in told its host.
struct Notice {
    enum Kind { beginEdit, performEdit, endEdit, restart } kind;
    ParamID idOrFlags;
    double value = 0;

    bool operator==(const Notice&) const = default;
};

/// The host as an instance sees it: a name, an ear for edits and a frame that agrees to any size.
class Application final
    : public vst3::Object<vst3::IHostApplication, vst3::IComponentHandler, vst3::IPlugFrame> {
public:
    explicit Application(std::string name) : name_(std::move(name)) {}

    /// What has been heard since the last call, in order. Any thread.
    std::vector<Notice> takeNotices();

    tresult getName(vst3::String128& name) override;
    tresult createInstance(const vst3::TUID&, const vst3::TUID&, void**) override {
        return vst3::kNotImplemented;
    }

    tresult beginEdit(ParamID id) override { return note({Notice::beginEdit, id}); }
    tresult performEdit(ParamID id, double value) override { return note({Notice::performEdit, id, value}); }
    tresult endEdit(ParamID id) override { return note({Notice::endEdit, id}); }
    tresult restartComponent(int32 flags) override { return note({Notice::restart, ParamID(flags)}); }

    tresult resizeView(vst3::IPlugView* view, vst3::ViewRect* size) override { return view->onSize(size); }

private:
    tresult note(Notice notice);

    std::string name_;
    std::mutex mutex_;
    std::vector<Notice> notices_;
};

} // namespace host
