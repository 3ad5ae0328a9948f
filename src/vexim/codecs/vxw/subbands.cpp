/*
 * Lists where each subband lies and in which pass its coding begins. The constructor adds all of
 * the first plane's subbands before those of the others, from coarse to fine, and cuts each from
 * the rectangle that VXW_level_image gives for its level.
 */
#include "vexim/codecs/vxw/subbands.h"

namespace vexim {
namespace {

// The bits of a subband's number within its level.
constexpr int highColumns = 1;
constexpr int highRows = 2;

VXWRegion subbandOf(VXWRegion level, int band) {
    // An odd side gives its extra sample to the low half: 5 columns split into 3 low and 2 high.
    const int lowWidth = (level.width + 1) / 2;
    const int lowHeight = (level.height + 1) / 2;
    return {level.origin + (band & highColumns ? lowWidth : 0) + (band & highRows ? level.stride : 0),
            2 * level.stride, band & highColumns ? level.width - lowWidth : lowWidth,
            band & highRows ? level.height - lowHeight : lowHeight};
}

/// Slot 0 is the coarsest level.
int startPassOf(const VXW_image_descriptor_t& header, int plane, int slot, int band) {
    // With chroma delay, band 3 of slot 0 starts in pass 2 for luma and in pass 4 for chroma.
    const int chromaLag = plane == 0 ? 0 : 1 + header.chromaDelay;
    return slot + std::popcount(unsigned(band)) + chromaLag;
}

} // namespace

VXWRegion VXW_level_image(const VXW_image_descriptor_t& header, int plane, int level) {
    const auto halved = [level](int size) { return (size + (1 << level) - 1) >> level; };
    return {plane * header.planeSize(), std::size_t(header.width) << level, halved(header.width),
            halved(header.height)};
}

VXWSubbands::VXWSubbands(const VXW_image_descriptor_t& header) {
    addPlanes(header, 0, 1);
    addPlanes(header, 1, header.planes());
}

void VXWSubbands::addPlanes(const VXW_image_descriptor_t& header, int firstPlane, int endPlane) {
    for (int slot = 0; slot < header.levels; ++slot) {
        // Only the coarsest level keeps its low band, since elsewhere that band is the next
        // coarser level itself.
        for (int band = slot == 0 ? 0 : 1; band < 4; ++band) {
            for (int plane = firstPlane; plane < endPlane; ++plane) {
                const VXWRegion level = VXW_level_image(header, plane, header.levels - 1 - slot);
                subbands_[size_++] = {subbandOf(level, band), startPassOf(header, plane, slot, band)};
            }
        }
    }
}

} // namespace vexim
