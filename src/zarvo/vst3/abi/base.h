#pragma once

// The ground that the VST3 binary interface stands on. In this folder the order of virtual functions
// and of fields is the contract with the host: never reorder them, and add no virtual destructor.

#include <array>
#include <cstdint>

namespace zarvo::vst3 {

/// On Windows, VST3 is COM, down to its error codes and the byte order of its identifiers.
#ifdef _WIN32
constexpr bool followsCOM = true;
#else
constexpr bool followsCOM = false;
#endif

using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;
using uint32 = std::uint32_t;
using TBool = std::uint8_t;
using String128 = char16_t[128];

using tresult = int32;
constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = followsCOM ? tresult(0x80070057) : 2;
constexpr tresult kNotImplemented = followsCOM ? tresult(0x80004001) : 3;
constexpr tresult kNoInterface = followsCOM ? tresult(0x80004002) : -1;

constexpr tresult toResult(bool success) {
    return success ? kResultOk : kResultFalse;
}

/// Identifies an interface or a class.
using TUID = std::array<std::uint8_t, 16>;

constexpr TUID interfaceID(uint32 a, uint32 b, uint32 c, uint32 d, bool comOrder = followsCOM) {
    const uint32 words[] = {a, b, c, d};
    // COM holds the first eight bytes as one 32-bit and two 16-bit little-endian numbers.
    constexpr unsigned comPosition[] = {3, 2, 1, 0, 5, 4, 7, 6};
    TUID id{};
    for (unsigned i = 0; i < id.size(); ++i)
        id[comOrder && i < 8 ? comPosition[i] : i] = std::uint8_t(words[i / 4] >> (24 - 8 * (i % 4)));
    return id;
}

/// The root of all interfaces. Each has its own `iid` and names the one it extends as `Base`.
struct FUnknown {
    static constexpr TUID iid = interfaceID(0x00000000, 0x00000000, 0xC0000000, 0x00000046);

    /// On success the caller owns one reference to `*object`; otherwise `*object` is null.
    virtual tresult queryInterface(const TUID& wanted, void** object) = 0;
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;
};

/// The host's stream of saved state.
struct IBStream : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
    enum SeekMode : int32 { kIBSeekSet, kIBSeekCur, kIBSeekEnd };

    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult write(const void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult seek(int64 offset, SeekMode mode, int64* position) = 0;
    virtual tresult tell(int64* position) = 0;
};

struct IHostApplication : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

    virtual tresult getName(String128& name) = 0;
    virtual tresult createInstance(const TUID& cid, const TUID& wanted, void** object) = 0;
};

/// Main thread. `initialize` comes before any other call, and may come again after `terminate`.
struct IPluginBase : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);

    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;
};

} // namespace zarvo::vst3
