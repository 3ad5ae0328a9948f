/*
 * Undoes the wavelet in place, plane by plane and from the coarsest level to the finest, because
 * each level's output is the low part of the next finer one. Within a level the rows are lifted
 * first, while the columns are still split into low and high halves, and then mergeColumns
 * interleaves each row.
 */
#include "vexim/codecs/vxw/wavelet.h"

#include "vexim/codecs/vxw/subbands.h"
#include "vexim/heap.h"

namespace vexim {
namespace {

/// Adds `amount` of the rows above and below to every second row.
template <class Amount>
void liftRows(std::int16_t* planes, const VXWRegion& level, int firstRow, Amount amount) {
    const auto rowAt = [&](int y) { return planes + level.origin + y * level.stride; };
    for (int y = firstRow; y < level.height; y += 2) {
        std::int16_t* const row = rowAt(y);
        // At the edges the one existing neighbour serves for both sides. This needs at least two
        // rows, and withinLimits leaves 8 or more at every level.
        const std::int16_t* const above = rowAt(y > 0 ? y - 1 : 1);
        const std::int16_t* const below = rowAt(y + 1 < level.height ? y + 1 : y - 1);
        for (int x = 0; x < level.width; ++x)
            row[x] = std::int16_t(row[x] + amount(above[x], below[x]));
    }
}

/// Turns low columns followed by high columns into samples. `scratch` holds `width + 1` values.
void mergeColumns(std::int16_t* row, int width, std::int32_t* scratch) {
    const int pairs = width / 2;
    const std::int16_t* const low = row;
    const std::int16_t* const high = row + (width - pairs);
    std::int32_t* const even = scratch;
    // The even part has one spare entry for the right edge. A width of 4 uses entries 0 to 2 for
    // even and 3 to 4 for odd, which is width + 1 in all.
    std::int32_t* const odd = scratch + pairs + 1;

    even[0] = low[0] - lifting::update(high[0], high[0]);
    for (int i = 1; i < pairs; ++i)
        even[i] = low[i] - lifting::update(high[i - 1], high[i]);
    // With an even width the last odd sample has no right neighbour, so its left one is repeated.
    even[pairs] =
        width % 2 ? low[pairs] - lifting::update(high[pairs - 1], high[pairs - 1]) : even[pairs - 1];
    for (int i = 0; i < pairs; ++i)
        odd[i] = high[i] + lifting::predictAcross(even[i], even[i + 1]);

    // Writing back has to wait until here, since low and high still point into the same row.
    for (int i = 0; i < pairs; ++i) {
        row[2 * i] = std::int16_t(even[i]);
        row[2 * i + 1] = std::int16_t(odd[i]);
    }
    if (width % 2)
        row[width - 1] = std::int16_t(even[pairs]);
}

} // namespace

bool VXW_idwt(const VXW_image_descriptor_t& header, std::int16_t* planes) {
    const auto scratch = allocateArray<std::int32_t>(header.width + 1);
    if (!scratch)
        return false;
    for (int plane = 0; plane < header.planes(); ++plane) {
        for (int index = header.levels - 1; index >= 0; --index) {
            const VXWRegion level = VXW_level_image(header, plane, index);
            liftRows(planes, level, 0, [](int above, int below) { return -lifting::update(above, below); });
            // The odd rows are predicted from the even ones, which must therefore be restored
            // first.
            liftRows(planes, level, 1,
                     [](int above, int below) { return lifting::predictDown(above, below); });
            for (int y = 0; y < level.height; ++y)
                mergeColumns(planes + level.origin + y * level.stride, level.width, scratch.get());
        }
    }
    return true;
}

} // namespace vexim
