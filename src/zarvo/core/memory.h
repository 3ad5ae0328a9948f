#pragma once

// Allocation on the C heap. Nothing here returns null: without memory the process ends, naming the place
// that asked for the memory: each helper takes its caller's location as a defaulted last argument.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <source_location>
#include <type_traits>
#include <utility>
#include <version>

namespace zarvo {

/// Where a caller stands, taken as a defaulted last argument. A clang whose library lacks
/// `std::source_location` (clang-tidy's, over the GCC build) gets the same from the builtins beneath it.
#if __cpp_lib_source_location
using SourceLocation = std::source_location;
#else
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE()) {
        return {file, line};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line() const { return lineNumber; }

    const char* file;
    unsigned lineNumber;
};
#endif

/// The one reaction to exhausted memory: names the allocation that failed and ends the process.
[[noreturn]] void onOutOfMemoryErrorNoGC(SourceLocation where = SourceLocation::current());

/// Like `realloc`, for a block whose address is a multiple of `alignment` (a power of two, the same
/// throughout the block's life). An aligned block moves only to grow or to shrink to a quarter.
[[nodiscard]] void* alignedReallocImpl(void* block, std::size_t size, std::size_t alignment,
                                       SourceLocation where = SourceLocation::current());

/// Frees a block from `alignedReallocImpl`; null is fine.
void alignedFree(void* block, std::size_t alignment);

/// Destroys and frees an object made by `mallocNew`, also through a pointer to one of its bases.
struct DestroyFree {
    template <class T>
    void operator()(T* object) const {
        void* block = object;
        if constexpr (std::is_polymorphic_v<T>)
            block = dynamic_cast<void*>(object);
        std::destroy_at(object);
        alignedFree(block, alignof(std::max_align_t));
    }
};

template <class T>
using Owned = std::unique_ptr<T, DestroyFree>;

/// `mallocNew` for a helper that allocates on its caller's behalf, and names the caller if it fails.
template <class T, class... Arguments>
[[nodiscard]] Owned<T> mallocNewAt(SourceLocation where, Arguments&&... arguments) {
    void* block =
        alignedReallocImpl(nullptr, sizeof(T), std::max(alignof(T), alignof(std::max_align_t)), where);
    return Owned<T>(new (block) T(std::forward<Arguments>(arguments)...));
}

// No argument may follow a pack with a default, so each count of constructor arguments has an overload.

template <class T>
[[nodiscard]] Owned<T> mallocNew(SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where);
}
template <class T, class A>
[[nodiscard]] Owned<T> mallocNew(A&& a, SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a));
}
template <class T, class A, class B>
[[nodiscard]] Owned<T> mallocNew(A&& a, B&& b, SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a), std::forward<B>(b));
}
template <class T, class A, class B, class C>
[[nodiscard]] Owned<T> mallocNew(A&& a, B&& b, C&& c, SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a), std::forward<B>(b), std::forward<C>(c));
}
template <class T, class A, class B, class C, class D>
[[nodiscard]] Owned<T> mallocNew(A&& a, B&& b, C&& c, D&& d,
                                 SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a), std::forward<B>(b), std::forward<C>(c),
                          std::forward<D>(d));
}
template <class T, class A, class B, class C, class D, class E>
[[nodiscard]] Owned<T> mallocNew(A&& a, B&& b, C&& c, D&& d, E&& e,
                                 SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a), std::forward<B>(b), std::forward<C>(c),
                          std::forward<D>(d), std::forward<E>(e));
}
template <class T, class A, class B, class C, class D, class E, class F>
[[nodiscard]] Owned<T> mallocNew(A&& a, B&& b, C&& c, D&& d, E&& e, F&& f,
                                 SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a), std::forward<B>(b), std::forward<C>(c),
                          std::forward<D>(d), std::forward<E>(e), std::forward<F>(f));
}
template <class T, class A, class B, class C, class D, class E, class F, class G>
[[nodiscard]] Owned<T> mallocNew(A&& a, B&& b, C&& c, D&& d, E&& e, F&& f, G&& g,
                                 SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a), std::forward<B>(b), std::forward<C>(c),
                          std::forward<D>(d), std::forward<E>(e), std::forward<F>(f), std::forward<G>(g));
}
template <class T, class A, class B, class C, class D, class E, class F, class G, class H>
[[nodiscard]] Owned<T> mallocNew(A&& a, B&& b, C&& c, D&& d, E&& e, F&& f, G&& g, H&& h,
                                 SourceLocation where = SourceLocation::current()) {
    return mallocNewAt<T>(where, std::forward<A>(a), std::forward<B>(b), std::forward<C>(c),
                          std::forward<D>(d), std::forward<E>(e), std::forward<F>(f), std::forward<G>(g),
                          std::forward<H>(h));
}

} // namespace zarvo
