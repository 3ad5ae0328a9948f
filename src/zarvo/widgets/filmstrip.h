#pragma once

#include "zarvo/widgets/pictures.h"

#include <vector>

namespace zarvo {

/// A vertical stack of equally tall frames, brought to a widget's size one frame at a time, the first time
/// each is shown. Window threads only: two draws of one widget never run at once, so the cache needs no lock.
class Filmstrip {
public:
    /// `source` must outlive the strip; `frameCount` is at least 1.
    Filmstrip(ImageRef<const RGBA> source, int frameCount, const vexim::ResizeOptions& options);

    int frameCount() const { return frameCount_; }

    /// Forgets every resampled frame when the size changes. Allocates then.
    void fit(int width, int height);

    /// The frame that shows a normalised value: the nearest of the evenly spaced ones.
    int frameFor(double normalized) const;

    /// That frame at the fitted size, resampled now when it has not been since the last change of size.
    ImageRef<const RGBA> frame(int index);

private:
    ImageRef<const RGBA> source_;
    int frameCount_;
    vexim::ResizeOptions options_;
    OwnedImage<RGBA> resized_;
    std::vector<bool> cached_;
};

} // namespace zarvo
