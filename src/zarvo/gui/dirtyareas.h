#pragma once

#include "zarvo/core/vec.h"
#include "zarvo/gui/context.h"

#include <span>

namespace zarvo {

/// What the next draw has to do, stage by stage. Each list is disjoint and lies within the UI.
class DirtyAreas {
public:
    /// Adds what the widgets have marked since the last call. Light and shadow reach `margin` pixels.
    void gather(UIContext& context, Box uiBounds, int margin);

    /// Replaces all that is pending by the whole UI.
    void markAll(Box uiBounds);

    void clear();

    /// Where widgets paint the PBR layers anew.
    std::span<const Box> pbrUpdateAreas() const { return pbrUpdateAreas_; }

    /// Where the layers are lit anew.
    std::span<const Box> compositeAreas() const { return compositeAreas_; }

    /// Where the picture changes, and so where widgets paint the raw layer anew.
    std::span<const Box> displayAreas() const { return displayAreas_; }

private:
    void recomputePurelyDerivedRectangles(Box uiBounds, int margin);
    void clipAndMakeDisjoint(Vec<Box>& areas, Box uiBounds);

    Vec<Box> rawUpdateAreas_, pbrUpdateAreas_, compositeAreas_, displayAreas_;
    Vec<Box> scratchAreas_;
};

} // namespace zarvo
