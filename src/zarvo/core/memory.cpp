/*
 * Builds aligned blocks on malloc by asking for extra room and storing a header just below the
 * address handed out. The header keeps malloc's own pointer, which freeing needs, and the size the
 * block was made for, by which a resize decides whether to stay in place. Blocks of alignment 1
 * have no header and go straight to realloc.
 */
#include "zarvo/core/memory.h"

#include "zarvo/core/log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zarvo {
namespace {

/// Lies directly before the data of every block whose alignment is not 1.
struct BlockHeader {
    std::size_t size;
    void* allocation;
};

BlockHeader headerOf(const void* block) {
    BlockHeader header;
    std::memcpy(&header, static_cast<const std::byte*>(block) - sizeof header, sizeof header);
    return header;
}

constexpr std::size_t overhead(std::size_t alignment) {
    return sizeof(BlockHeader) + alignment - 1;
}

void* allocateAligned(std::size_t size, std::size_t alignment, SourceLocation where) {
    auto* allocation = static_cast<std::byte*>(std::malloc(size + overhead(alignment)));
    if (!allocation)
        onOutOfMemoryErrorNoGC(where);
    // Rounding down takes off at most alignment - 1, so the header still fits below. With a
    // 16-byte header and alignment 16, an allocation at 0x1000 gives 0x101f, then the block
    // 0x1010.
    std::byte* block = allocation + overhead(alignment);
    block -= reinterpret_cast<std::uintptr_t>(block) % alignment;
    const BlockHeader header{size, allocation};
    std::memcpy(block - sizeof header, &header, sizeof header);
    return block;
}

} // namespace

void onOutOfMemoryErrorNoGC(SourceLocation where) {
    fatalError("out of memory", where.file_name(), int(where.line()));
}

void* alignedReallocImpl(void* block, std::size_t size, std::size_t alignment, SourceLocation where) {
    // Keeps the sums and the product 4 * wanted below from wrapping.
    if (size > PTRDIFF_MAX / 4)
        onOutOfMemoryErrorNoGC(where);
    if (alignment == 1) {
        // At size 0 realloc may return null, which would pass for exhausted memory.
        void* moved = std::realloc(block, std::max<std::size_t>(size, 1));
        if (!moved)
            onOutOfMemoryErrorNoGC(where);
        return moved;
    }
    if (!block)
        return allocateAligned(size, alignment, where);

    const BlockHeader header = headerOf(block);
    const std::size_t wanted = size + overhead(alignment);
    const std::size_t held = header.size + overhead(alignment);
    // The header keeps its old size when the block stays. At alignment 16 a block made for 1000
    // bytes holds 1031: a request for 300 (4 * 331 = 1324) stays, one for 200 (4 * 231 = 924)
    // moves.
    if (wanted <= held && held < 4 * wanted)
        return block;

    void* moved = allocateAligned(size, alignment, where);
    std::memcpy(moved, block, std::min(header.size, size));
    std::free(header.allocation);
    return moved;
}

void alignedFree(void* block, std::size_t alignment) {
    // Only whether the alignment is 1 counts here, so DestroyFree may pass a smaller one than
    // mallocNewAt used.
    std::free(block && alignment != 1 ? headerOf(block).allocation : block);
}

} // namespace zarvo
