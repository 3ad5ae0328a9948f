#pragma once

#include "vexim/types.h"
#include "zarvo/core/binary.h"

namespace vexim::jpeg {

/// The physical size of a pixel. A zero density or denominator leaves a measure unknown.
struct Density {
    float pixelAspectRatio = unknownMeasure; ///< horizontal density over vertical
    float resolutionDPI = unknownMeasure;    ///< vertical

    /// Takes what the payload of an APP0 segment says, if it is a JFIF header.
    void readJFIF(zarvo::Bytes segment);

    /// Takes what the payload of an APP1 segment says, if it is Exif data. False when that is corrupt.
    bool readExif(zarvo::Bytes segment);
};

} // namespace vexim::jpeg
