#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace zarvo {

/// A size in pixels.
struct Size {
    int width = 0, height = 0;

    constexpr bool operator==(const Size&) const = default;
};

/// The sizes that an editor may take. A scale multiplies the default size.
class SizeConstraints {
public:
    /// A list holds one scale at least, and at most this many.
    static constexpr std::size_t maxScales = 24;

    /// One size only.
    static SizeConstraints fixed(Size size);

    /// Any scale between two, with the aspect ratio kept.
    static SizeConstraints scaleRange(Size defaultSize, float minScale, float maxScale);

    /// One of the listed scales, with the aspect ratio kept.
    static SizeConstraints scaleList(Size defaultSize, std::span<const float> scales);

    /// Any width and any height within bounds.
    static SizeConstraints freeBounds(Size defaultSize, Size minSize, Size maxSize);

    /// One of the listed scales for the width, and another for the height.
    static SizeConstraints scaleListPerAxis(Size defaultSize, std::span<const float> scalesX,
                                            std::span<const float> scalesY);

    Size defaultSize() const { return defaultSize_; }

    Size getNearestValidSize(Size wanted) const;

    /// The largest allowed size that fits into `room`. When none does, the smallest, or a list's first.
    Size getMaxSmallerValidSize(Size room) const;

    bool isResizeable() const;
    bool isResizeableHorizontally() const;
    bool isResizeableVertically() const;
    bool isAspectRatioPreserved() const;

private:
    enum class Kind { scaleRange, scaleList, freeBounds, scaleListPerAxis };

    struct Scales {
        std::array<float, maxScales> values{};
        std::size_t count = 0;

        void assign(std::span<const float> scales);
        std::span<const float> all() const { return {values.data(), count}; }
    };

    SizeConstraints(Kind kind, Size defaultSize) : kind_(kind), defaultSize_(defaultSize) {}

    Size scaled(float scaleX, float scaleY) const;
    Size scaled(float scale) const { return scaled(scale, scale); }
    Size scaledWithinRange(float scale) const;
    Size withinBounds(Size size) const;
    Size largestListedWithin(Size room) const;

    Kind kind_;
    Size defaultSize_;
    Scales scalesX_, scalesY_;
    float minScale_ = 0, maxScale_ = 0;
    Size minSize_, maxSize_;
};

} // namespace zarvo
