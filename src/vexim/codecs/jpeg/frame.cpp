/*
 * Works out which blocks a scan visits, and in what order, as slots that repeat from one MCU to
 * the next.
 */
#include "vexim/codecs/jpeg/frame.h"

namespace vexim::jpeg {

McuLayout calc_mcu_block_order(const Frame& frame, std::span<const int> components) {
    // A component on its own comes block by block, without those that only pad its MCUs.
    if (components.size() == 1) {
        const Component& only = frame.components[components[0]];
        // At width 17 with 2 x 2 blocks per MCU, the first component alone has (34 + 15) / 16 = 3
        // blocks in a row, not the 4 that two MCUs hold.
        return {.mcusPerRow = divideRoundingUp(frame.width * only.blocksAcross, frame.mcuWidth()),
                .mcusPerColumn = divideRoundingUp(frame.height * only.blocksDown, frame.mcuHeight()),
                .blocksPerMcu = 1,
                .slots = {{{{components[0], 0, 0}, 1, 1}}}};
    }

    McuLayout layout{frame.mcusPerRow(), frame.mcusPerColumn()};
    for (const int index : components) {
        const Component& component = frame.components[index];
        for (int y = 0; y < component.blocksDown; ++y)
            for (int x = 0; x < component.blocksAcross; ++x)
                layout.slots[layout.blocksPerMcu++] = {
                    {index, x, y}, component.blocksAcross, component.blocksDown};
    }
    return layout;
}

} // namespace vexim::jpeg
