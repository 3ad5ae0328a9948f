#include "zarvo/gui/dirtyareas.h"

namespace zarvo {

void DirtyAreas::gather(UIContext& context, Box uiBounds, int margin) {
    context.rawDirtyList.pullAllRectangles(rawUpdateAreas_);
    context.pbrDirtyList.pullAllRectangles(pbrUpdateAreas_);
    recomputePurelyDerivedRectangles(uiBounds, margin);
}

void DirtyAreas::markAll(Box uiBounds) {
    clear();
    pbrUpdateAreas_.pushBack(uiBounds);
    recomputePurelyDerivedRectangles(uiBounds, 0);
}

void DirtyAreas::clear() {
    for (Vec<Box>* areas : {&rawUpdateAreas_, &pbrUpdateAreas_, &compositeAreas_, &displayAreas_})
        areas->clear();
}

void DirtyAreas::recomputePurelyDerivedRectangles(Box uiBounds, int margin) {
    clipAndMakeDisjoint(rawUpdateAreas_, uiBounds);
    clipAndMakeDisjoint(pbrUpdateAreas_, uiBounds);

    compositeAreas_.clear();
    for (const Box area : pbrUpdateAreas_)
        compositeAreas_.pushBack(area.grow(margin));
    clipAndMakeDisjoint(compositeAreas_, uiBounds);

    displayAreas_.clear();
    displayAreas_.append(compositeAreas_);
    displayAreas_.append(rawUpdateAreas_);
    clipAndMakeDisjoint(displayAreas_, uiBounds);
}

void DirtyAreas::clipAndMakeDisjoint(Vec<Box>& areas, Box uiBounds) {
    scratchAreas_.clear();
    for (const Box area : areas)
        scratchAreas_.pushBack(area.intersection(uiBounds));
    areas.clear();
    removeOverlappingAreas(scratchAreas_, areas);
}

} // namespace zarvo
