#pragma once

// Where the wavelet's subbands lie, and in which order their bit planes are coded.
//
// The transform works in place. Level l (0 is the finest) acts on every 2^l-th row, and leaves its low
// rows on the even ones and its high rows on the odd ones, each with the low columns first.

#include "vexim/codecs/vxw/vxw.h"

namespace vexim {

/// Samples inside the block that holds all planes, one after another.
struct VXWRegion {
    std::size_t origin;
    std::size_t stride;
    int width;
    int height;
};

/// The part of a plane that a level of the wavelet acts on.
VXWRegion VXW_level_image(const VXW_image_descriptor_t& header, int plane, int level);

struct VXW_dwt_subband_t {
    VXWRegion region;
    int startPass; ///< coarse before fine, and luma before chroma
};

inline constexpr int vxwMaxSubbands = 3 * (1 + 3 * VXW_image_descriptor_t::levelLimit);

/// All subbands of an image, in the order that each pass visits them.
class VXWSubbands {
public:
    explicit VXWSubbands(const VXW_image_descriptor_t& header);

    int size() const { return size_; }
    const VXW_dwt_subband_t& operator[](int index) const { return subbands_[index]; }

private:
    void addPlanes(const VXW_image_descriptor_t& header, int firstPlane, int endPlane);

    std::array<VXW_dwt_subband_t, vxwMaxSubbands> subbands_{};
    int size_ = 0;
};

/// Runs passes, in each of which every subband that has started codes one bit plane, until all are
/// finished or a step of the coder returns false. The coder's steps take a subband's index:
/// `bool start(int)`, `bool codeBitplane(int)` and `bool isFinished(int)`.
template <class Coder>
void VXW_schedule_task(const VXWSubbands& subbands, Coder& coder) {
    bool allFinished = false;
    for (int pass = 0; !allFinished; ++pass) {
        allFinished = true;
        for (int i = 0; i < subbands.size(); ++i) {
            const int start = subbands[i].startPass;
            if (pass == start && !coder.start(i))
                return;
            if (pass >= start && !coder.isFinished(i) && !coder.codeBitplane(i))
                return;
            allFinished &= pass >= start && coder.isFinished(i);
        }
    }
}

} // namespace vexim
