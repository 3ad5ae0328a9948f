#include "zarvo/fft/fft_impl.h"

#include "zarvo/core/widelanes.h"

// Decimation in time from natural to bit-reversed order, so that a whole group of butterflies shares
// one twiddle. The four lanes are four interleaved transforms until the last two levels join them.

namespace zarvo {
namespace {

constexpr int lanes = laneCount<f32x4>;
constexpr int cachedBlockSize = 1024 * lanes;
constexpr int stripRows = 16;
constexpr int stripWidth = 32 * lanes;

/// One of the 2^level independent parts that the sequence falls into after `level` levels.
struct Block {
    SplitComplex data;
    int size;
    int level;
    int index;

    /// Part `i` of the 2^levels that this one falls into next.
    Block part(int levels, int i) const {
        const int partSize = size >> levels;
        return {data + i * partSize, partSize, level + levels, (index << levels) + i};
    }
};

struct Triple {
    Complex w1, w2, w3;
};

/// The twiddles of the medium sizes, ready to use.
struct PerLevelLists {
    const Complex* entries;

    Complex single(const Block& block) const { return entries[(1 << block.level) + block.index]; }
    Triple triple(const Block& block) const {
        const Complex* w = entries + (1 << block.level) + 3 * block.index;
        return {w[0], w[1], w[2]};
    }
};

/// One list for all levels: half the memory, for one product in each group.
struct SingleList {
    const Complex* entries;

    Complex single(const Block& block) const { return entries[block.index]; }
    Triple triple(const Block& block) const {
        const Complex w1 = entries[2 * block.index], w2 = entries[block.index];
        return {w1, w2, w1 * w2};
    }
};

template <class T>
[[gnu::always_inline]] inline void butterfly(T& a, T& b) {
    const T difference = a - b;
    a = a + b;
    b = difference;
}

template <class T>
[[gnu::always_inline]] inline void butterfly(T& a, T& b, T twiddle) {
    b = twiddle * b;
    butterfly(a, b);
}

/// The four-point transform, with its result in bit-reversed order.
template <class T>
[[gnu::always_inline]] inline void butterfly4(T& a, T& b, T& c, T& d) {
    butterfly(a, c);
    butterfly(b, d);
    butterfly(a, b);
    const T plus{c.re - d.im, c.im + d.re};
    c = {c.re + d.im, c.im - d.re};
    d = plus;
}

/// Replaces the four vectors that lie a quarter of `size` apart, from each offset on, by `kernel`'s.
template <class V, class Kernel>
[[gnu::always_inline]] inline void acrossQuarters(SplitComplex x, int size, Kernel kernel) {
    const int q = size / 4;
    for (int i = 0; i < q; i += laneCount<V>) {
        ComplexOf<V> a = x.load<V>(i), b = x.load<V>(q + i), c = x.load<V>(2 * q + i),
                     d = x.load<V>(3 * q + i);
        kernel(a, b, c, d);
        x.store(i, a), x.store(q + i, b), x.store(2 * q + i, c), x.store(3 * q + i, d);
    }
}

template <class V, class Twiddles>
[[gnu::always_inline]] inline void radix4Groups(Block block, int done, Twiddles twiddles) {
    if (block.level + done == 0)
        return acrossQuarters<V>(block.data, block.size, [](auto&... x) { butterfly4(x...); });
    for (int i = 0; i < 1 << done; ++i) {
        const Block group = block.part(done, i);
        const Triple w = twiddles.triple(group);
        const auto w1 = splatComplex<V>(w.w1), w2 = splatComplex<V>(w.w2), w3 = splatComplex<V>(w.w3);
        acrossQuarters<V>(group.data, group.size, [&](auto& a, auto& b, auto& c, auto& d) {
            b = w1 * b, c = w2 * c, d = w3 * d;
            butterfly4(a, b, c, d);
        });
    }
}

/// Two more levels on a block that has `done` of its own behind it. Twice as many lanes, where the
/// quarters of a group hold them, change nothing but the speed.
template <class Twiddles>
void radix4Pass(Block block, int done, Twiddles twiddles) {
    if ((block.size >> done) / 4 % laneCount<f32x8> == 0)
        runWide([=] { radix4Groups<f32x8>(block, done, twiddles); });
    else
        radix4Groups<f32x4>(block, done, twiddles);
}

/// The level between neighbouring vectors.
template <class Twiddles>
void radix2Pass(Block block, int done, Twiddles twiddles) {
    for (int i = 0; i < 1 << done; ++i) {
        const Block pair = block.part(done, i);
        Complex4 a = pair.data.load(0), b = pair.data.load(lanes);
        butterfly(a, b, splatComplex(twiddles.single(pair)));
        pair.data.store(0, a), pair.data.store(lanes, b);
    }
}

/// All the levels whose butterflies span at least a vector.
template <class Twiddles>
void fft_passes(Block block, Twiddles twiddles) {
    int done = 0;
    for (; block.size >> done >= 4 * lanes; done += 2)
        radix4Pass(block, done, twiddles);
    if (block.size >> done == 2 * lanes)
        radix2Pass(block, done, twiddles);
}

template <int... picks>
Complex4 shuffle(Complex4 a, Complex4 b) {
    return {shuffleLanes<picks...>(a.re, b.re), shuffleLanes<picks...>(a.im, b.im)};
}

/// The last two levels, within the vectors, two vectors at a time.
void inVectorPasses(Block block, SingleList twiddles) {
    int vector = block.index * (block.size / lanes);
    for (int i = 0; i < block.size; i += 2 * lanes, vector += 2) {
        const Complex4 a = block.data.load(i), b = block.data.load(i + lanes);
        const Complex4 w = loadComplex(twiddles.entries + vector);
        Complex4 low = shuffle<0, 1, 4, 5>(a, b), high = shuffle<2, 3, 6, 7>(a, b);
        butterfly(low, high, shuffle<0, 0, 1, 1>(w, w));
        Complex4 even = shuffle<0, 4, 2, 6>(low, high), odd = shuffle<1, 5, 3, 7>(low, high);
        butterfly(even, odd, loadComplex(twiddles.entries + 2 * vector));
        block.data.store(i, shuffle<0, 4, 1, 5>(even, odd));
        block.data.store(i + lanes, shuffle<2, 6, 3, 7>(even, odd));
    }
}

/// The first `levels` (2 or 4) of a block whose rows would evict each other from the cache, run on
/// a packed copy of one strip of columns after another.
void fft_passes_strided(Block block, int levels, SingleList twiddles) {
    alignas(64) float re[stripRows * stripWidth], im[stripRows * stripWidth];
    const Block strip{{re, im}, stripRows * stripWidth, block.level, block.index};
    const int pitch = block.size / stripRows;
    const auto copyRow = [](SplitComplex to, SplitComplex from) {
        for (int i = 0; i < stripWidth; i += lanes)
            to.store(i, from.load(i));
    };
    for (int column = 0; column < pitch; column += stripWidth) {
        for (int row = 0; row < stripRows; ++row)
            copyRow(strip.data + row * stripWidth, block.data + (row * pitch + column));
        for (int done = 0; done < levels; done += 2)
            radix4Pass(strip, done, twiddles);
        for (int row = 0; row < stripRows; ++row)
            copyRow(block.data + (row * pitch + column), strip.data + row * stripWidth);
    }
}

void fft_passes_recursive(Block block, SingleList twiddles) {
    if (block.size <= cachedBlockSize) {
        fft_passes(block, twiddles);
        return inVectorPasses(block, twiddles);
    }
    const int levels = block.size <= 4 * cachedBlockSize ? 2 : 4;
    fft_passes_strided(block, levels, twiddles);
    for (int i = 0; i < 1 << levels; ++i)
        fft_passes_recursive(block.part(levels, i), twiddles);
}

void twoPoints(SplitComplex x) {
    butterfly(x.re[0], x.re[1]);
    butterfly(x.im[0], x.im[1]);
}

void fourPoints(SplitComplex x) {
    Complex a = x.at(0), b = x.at(1), c = x.at(2), d = x.at(3);
    butterfly4(a, b, c, d);
    x.set(0, a), x.set(1, c), x.set(2, b), x.set(3, d);
}

void smallPath(Block whole, const FFTTable& table) {
    fft_passes_recursive(whole, {table.twiddles.data()});
    const Complex4 low = whole.data.load(0), high = whole.data.load(lanes);
    whole.data.store(0, shuffle<0, 4, 2, 6>(low, high));
    whole.data.store(lanes, shuffle<1, 5, 3, 7>(low, high));
}

/// The two levels of a medium size that follow its bit reversal, in natural order.
struct LastLevels {
    const Complex4* inner;
    const Complex4* outerLow;
    const Complex4* outerHigh;

    explicit LastLevels(const FFTTable& table)
        : inner(table.lastLevels[0].data()), outerLow(table.lastLevels[1].data()),
          outerHigh(outerLow + table.lastLevels[0].size()) {}

    /// Joins the four vectors that belong at `offset` in each quarter and stores them there.
    [[gnu::always_inline]] void finish(SplitComplex x, int offset, int quarter, const ReversedBlock& re,
                                       const ReversedBlock& im) const {
        const int i = offset / lanes;
        Complex4 a{re[0], im[0]}, b{re[1], im[1]}, c{re[2], im[2]}, d{re[3], im[3]};
        butterfly(a, b, inner[i]);
        butterfly(c, d, inner[i]);
        butterfly(a, c, outerLow[i]);
        butterfly(b, d, outerHigh[i]);
        x.store(offset, a), x.store(offset + quarter, b);
        x.store(offset + 2 * quarter, c), x.store(offset + 3 * quarter, d);
    }
};

/// The bit reversal of a medium size, with the two levels that follow it run on each block on its way
/// to its new place, where its four vectors are those that the two levels join.
void reverseAndFinish(SplitComplex x, const FFTTable& table) {
    const LastLevels last{table};
    const int quarter = table.reversal.quarter;
    for (const auto [a, b] : table.reversal.pairs) {
        const ReversedBlock reA = reversedBlock(x.re + a, quarter), imA = reversedBlock(x.im + a, quarter);
        const ReversedBlock reB = reversedBlock(x.re + b, quarter), imB = reversedBlock(x.im + b, quarter);
        last.finish(x, a, quarter, reB, imB);
        if (b != a)
            last.finish(x, b, quarter, reA, imA);
    }
}

/// Reverses the bits early, which puts the last two levels across whole vectors as well.
void mediumPath(Block whole, const FFTTable& table) {
    const PerLevelLists twiddles{table.twiddles.data()};
    radix4Pass(whole, 0, twiddles);
    for (int i = 0; i < 4; ++i)
        fft_passes(whole.part(2, i), twiddles);
    reverseAndFinish(whole.data, table);
}

void largePath(Block whole, const FFTTable& table) {
    fft_passes_recursive(whole, {table.twiddles.data()});
    bit_reverse_large(whole.data.re, table.log2Size, table.reversal);
    bit_reverse_large(whole.data.im, table.log2Size, table.reversal);
}

} // namespace

void fft(SplitComplex data, const FFTTable& table) {
    const Block whole{data, 1 << table.log2Size, 0, 0};
    if (table.log2Size >= firstLargeLog2)
        largePath(whole, table);
    else if (table.log2Size >= firstMediumLog2)
        mediumPath(whole, table);
    else if (whole.size == 8)
        smallPath(whole, table);
    else if (whole.size == 4)
        fourPoints(data);
    else if (whole.size == 2)
        twoPoints(data);
}

} // namespace zarvo
