#pragma once

#include "zarvo/core/memory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace zarvo {

/// An ordered map without duplicate keys. Keys and values need default constructors. An insertion
/// moves entries about, so it ends the life of every pointer that `find` has returned.
template <class K, class V, class Less = std::less<K>>
class BTree {
public:
    /// False, and no change, when the key is there already.
    bool insert(K key, V value, SourceLocation where = SourceLocation::current()) {
        if (find(key))
            return false;
        if (!root_)
            root_ = mallocNewAt<Node>(where);
        if (root_->isFull())
            growRoot(where);
        insertBelow(root_.get(), {std::move(key), std::move(value)}, where);
        ++count_;
        return true;
    }

    /// The stored value, or null.
    const V* find(const K& key) const {
        for (const Node* node = root_.get(); node;) {
            const int i = node->lowerBound(key);
            if (i < node->count && !Less{}(key, node->entries[i].key))
                return &node->entries[i].value;
            node = node->children[i].get();
        }
        return nullptr;
    }
    V* find(const K& key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    /// Calls `visit(key, value)` for every entry, in key order.
    template <class Visitor>
    void forEach(Visitor&& visit) {
        walk(root_.get(), visit);
    }

    std::size_t size() const { return count_; }

    void clear() {
        root_.reset();
        count_ = 0;
    }

private:
    static constexpr int minimumDegree = 16;
    static constexpr int maxKeys = 2 * minimumDegree - 1;

    struct Entry {
        K key{};
        V value{};
    };

    struct Node {
        int count = 0;
        std::array<Entry, maxKeys> entries;
        std::array<Owned<Node>, maxKeys + 1> children; // all null in a leaf

        bool isLeaf() const { return !children[0]; }
        bool isFull() const { return count == maxKeys; }

        int lowerBound(const K& key) const {
            const auto isBefore = [&](const Entry& entry) { return Less{}(entry.key, key); };
            return int(std::partition_point(entries.begin(), entries.begin() + count, isBefore) -
                       entries.begin());
        }

        void insertAt(int i, Entry entry, Owned<Node> rightChild) {
            for (int j = count++; j > i; --j) {
                entries[j] = std::move(entries[j - 1]);
                children[j + 1] = std::move(children[j]);
            }
            entries[i] = std::move(entry);
            children[i + 1] = std::move(rightChild);
        }

        /// Halves the full child `i` and takes its middle entry.
        void splitChild(int i, SourceLocation where) {
            Node& left = *children[i];
            auto right = mallocNewAt<Node>(where);
            std::move(left.entries.begin() + minimumDegree, left.entries.end(), right->entries.begin());
            std::move(left.children.begin() + minimumDegree, left.children.end(), right->children.begin());
            left.count = right->count = minimumDegree - 1;
            insertAt(i, std::move(left.entries[minimumDegree - 1]), std::move(right));
        }
    };

    void growRoot(SourceLocation where) {
        auto root = mallocNewAt<Node>(where);
        root->children[0] = std::move(root_);
        root->splitChild(0, where);
        root_ = std::move(root);
    }

    // Full nodes are split on the way down, so a split never has to climb back up.
    static void insertBelow(Node* node, Entry entry, SourceLocation where) {
        while (!node->isLeaf()) {
            if (const int i = node->lowerBound(entry.key); node->children[i]->isFull())
                node->splitChild(i, where);
            node = node->children[node->lowerBound(entry.key)].get();
        }
        const int i = node->lowerBound(entry.key);
        node->insertAt(i, std::move(entry), nullptr);
    }

    template <class Visitor>
    static void walk(Node* node, Visitor& visit) {
        if (!node)
            return;
        for (int i = 0; i < node->count; ++i) {
            walk(node->children[i].get(), visit);
            visit(std::as_const(node->entries[i].key), node->entries[i].value);
        }
        walk(node->children[node->count].get(), visit);
    }

    Owned<Node> root_;
    std::size_t count_ = 0;
};

} // namespace zarvo
