#pragma once

namespace vexim::jpeg {

/// Why a stream was refused.
enum class Error {
    none = 0,
    badHuffmanCounts = -256, ///< more than 255 codes, or more of some length than fit
    badHuffmanSlot = -255,
    badHuffmanSegment = -254,
    badQuantisationSegment = -253,
    badQuantisationId = -252,
    badPrecision = -251,
    badHeight = -250,
    badWidth = -249,
    tooManyComponents = -248,
    badFrameLength = -247,
    badSegmentLength = -246,
    badRestartLength = -245,
    badScanLength = -244,
    badScanComponent = -243, ///< not in the frame, named twice, or missing from a sequential scan
    arithmeticCoding = -241,
    unexpectedMarker = -240,
    notJPEG = -239,
    unsupportedFrameType = -238,
    badQuantisationLength = -237,
    undefinedQuantisationTable = -235,
    undefinedHuffmanTable = -234,
    unsupportedColorSpace = -232,
    unsupportedSampling = -231,
    corruptData = -230, ///< in the coefficients or in the Exif directories
    badRestartMarker = -229,
    badSpectralSelection = -227,
    badSuccessiveApproximation = -226, ///< a refinement by several bits, or more scans than there are bits
    outOfMemory = -224,
};

} // namespace vexim::jpeg
