#pragma once

#include "host/library.h"
#include "zarvo/vst3/abi/factory.h"
#include "zarvo/vst3/abi/object.h"

namespace host {

namespace vst3 = zarvo::vst3;

/// A built VST3 library, entered through its exports. It must outlive the instances made from it.
class Module {
public:
    /// `path` is the library inside the bundle. Throws `std::runtime_error` if it is not a VST3 library.
    explicit Module(const std::string& path);
    ~Module();

    vst3::IPluginFactory& factory() const { return *factory_; }

private:
    SharedLibrary library_;
    vst3::Ref<vst3::IPluginFactory> factory_;
};

} // namespace host
