/*
 * Message texts with static lifetime, so an image can keep a bare pointer to one without owning or
 * copying it.
 */
#pragma once

/// The texts that `Image::error` may hold.
namespace vexim::errors {

inline constexpr char uninitialized[] = "Uninitialized image";
// Giving up the pixels also leaves this text, so it need not mean that a load went wrong.
inline constexpr char noType[] = "Image has no type";
inline constexpr char unidentifiedFormat[] = "Unidentified image format";
// The magic number was recognised, but the format's table entry has a null `load`.
inline constexpr char noLoader[] = "Cannot decode this image format in this build";
inline constexpr char ioFailure[] = "I/O failure while decoding image";
inline constexpr char allocationFailure[] = "Allocation failure while decoding image";
inline constexpr char invalidFlags[] = "Invalid image decoding flags";
inline constexpr char decodingFailed[] = "Image decoding failed";
inline constexpr char tooLarge[] = "Can't have an image that exceeds Vexim size limitations";
inline constexpr char wrongComponents[] = "Invalid number of component for image";
inline constexpr char outOfMemory[] = "Out of memory";
inline constexpr char unsupportedConversion[] = "Unsupported image pixel type conversion";

} // namespace vexim::errors
