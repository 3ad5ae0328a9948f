#include "zarvo/widgets/filmstrip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarvo {

Filmstrip::Filmstrip(ImageRef<const RGBA> source, int frameCount, const vexim::ResizeOptions& options)
    : source_(source), frameCount_(std::max(frameCount, 1)), options_(options), cached_(frameCount_) {}

void Filmstrip::fit(int width, int height) {
    const Box wanted{0, 0, std::max(width, 0), std::max(height, 0) * frameCount_};
    if (resized_.bounds() == wanted)
        return;
    resized_.size(wanted.width(), wanted.height());
    std::fill(cached_.begin(), cached_.end(), false);
}

int Filmstrip::frameFor(double normalized) const {
    const float nearest = std::round(float(frameCount_ - 1) * float(normalized));
    // Outside the range of int, and NaN, the conversion would be undefined: they count as the lowest frame.
    const bool representable = nearest >= 0 && nearest < float(std::numeric_limits<int>::max());
    return representable ? std::min(int(nearest), frameCount_ - 1) : 0;
}

ImageRef<const RGBA> Filmstrip::frame(int index) {
    index = std::clamp(index, 0, frameCount_ - 1);
    const int height = resized_.height / frameCount_, sourceHeight = source_.height / frameCount_;
    const ImageRef<RGBA> target = resized_.crop(Box::rectangle(0, index * height, resized_.width, height));
    if (!cached_[std::size_t(index)] && !target.empty() && sourceHeight > 0) {
        resample(source_.crop(Box::rectangle(0, index * sourceHeight, source_.width, sourceHeight)), target,
                 options_);
        cached_[std::size_t(index)] = true;
    }
    return target;
}

} // namespace zarvo
