#pragma once

#include "artwork/encode/encode.h"

namespace artwork {

/// The pixels as operations of the QOIX codec that suits their type, with the padding that it needs.
EncodedFile encodeQoixStream(const vexim::Image& image);

} // namespace artwork
