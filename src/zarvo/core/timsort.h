#pragma once

#include "zarvo/core/vec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <type_traits>

namespace zarvo {

/// Sorts stably. `compare(a, b)` is negative, zero or positive as a belongs before, with or after b.
/// Keep one `scratch` for each place that sorts, and repeated sorts allocate nothing.
template <class T, class Compare>
void timSort(std::type_identity_t<std::span<T>> items, Vec<T>& scratch, Compare compare);

namespace detail {

/// Finds the runs that are in order already, pads short ones by insertion, and merges neighbours so
/// that the waiting runs' lengths fall at least as fast as the Fibonacci numbers.
template <class T, class Less>
class TimSorter {
public:
    TimSorter(Vec<T>& scratch, Less less) : scratch_(scratch), less_(less) {}

    void sort(std::span<T> items) {
        const std::size_t minRun = minimumRunLength(items.size());
        while (!items.empty()) {
            runs_[depth_] = takeRun(items, minRun);
            items = items.subspan(runs_[depth_++].size());
            restoreInvariant();
        }
        while (depth_ > 1)
            mergeWithNext(depth_ - 2);
    }

private:
    static std::size_t minimumRunLength(std::size_t n) {
        const int shift = std::max(int(std::bit_width(n)) - 6, 0);
        return (n >> shift) + ((n >> shift << shift) != n);
    }

    std::span<T> takeRun(std::span<T> items, std::size_t minRun) {
        // Only a strictly descending run may be reversed: equal elements must keep their order.
        const bool descending = items.size() > 1 && less_(items[1], items[0]);
        std::size_t length = 1;
        while (length < items.size() && less_(items[length], items[length - 1]) == descending)
            ++length;
        if (descending)
            std::reverse(items.begin(), items.begin() + length);

        for (; length < std::min(minRun, items.size()); ++length) {
            const auto next = items.begin() + length;
            std::rotate(std::upper_bound(items.begin(), next, *next, less_), next, next + 1);
        }
        return items.first(length);
    }

    void restoreInvariant() {
        const auto length = [&](int fromTop) { return runs_[depth_ - 1 - fromTop].size(); };
        while (depth_ > 1) {
            const bool lowerTooShort = (depth_ > 2 && length(2) <= length(1) + length(0)) ||
                                       (depth_ > 3 && length(3) <= length(2) + length(1));
            if (length(1) <= length(0))
                mergeWithNext(depth_ - 2);
            else if (lowerTooShort)
                mergeWithNext(depth_ - 3);
            else
                return;
        }
    }

    void mergeWithNext(int i) {
        const std::span<T> left = runs_[i], right = runs_[i + 1];
        const std::span<T> both{left.data(), left.size() + right.size()};
        scratch_.resize(std::min(left.size(), right.size()));
        if (left.size() < right.size())
            merge(both.begin(), both.end(), less_);
        else
            merge(both.rbegin(), both.rend(), [&](const T& a, const T& b) { return less_(b, a); });

        runs_[i] = both;
        std::copy(runs_.begin() + i + 2, runs_.begin() + depth_, runs_.begin() + i + 1);
        --depth_;
    }

    /// Merges from the end where the shorter run lies, which is moved out of the way first.
    template <class Iterator, class Before>
    void merge(Iterator out, Iterator end, Before before) {
        Iterator longer = out + scratch_.size();
        std::copy(out, longer, scratch_.begin());
        for (const T* shorter = scratch_.begin(); shorter != scratch_.end(); ++out)
            *out = longer != end && before(*longer, *shorter) ? *longer++ : *shorter++;
    }

    Vec<T>& scratch_;
    Less less_;
    std::array<std::span<T>, 64> runs_;
    int depth_ = 0;
};

} // namespace detail

template <class T, class Compare>
void timSort(std::type_identity_t<std::span<T>> items, Vec<T>& scratch, Compare compare) {
    detail::TimSorter(scratch, [&](const T& a, const T& b) { return compare(b, a) > 0; }).sort(items);
}

} // namespace zarvo
