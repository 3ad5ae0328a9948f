#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wrenvm {

/// Numbers names in the order of their first appearance, so that running code indexes instead of searching.
class SymbolTable {
public:
    std::size_t size() const { return names_.size(); }
    const std::string& name(std::size_t symbol) const { return names_[symbol]; }

    std::optional<std::size_t> find(std::string_view name) const {
        const auto found = symbols_.find(std::string(name));
        return found == symbols_.end() ? std::nullopt : std::optional(found->second);
    }

    /// The symbol of `name`, which is added if it is new.
    std::size_t intern(std::string_view name) {
        const auto [entry, isNew] = symbols_.try_emplace(std::string(name), size());
        if (isNew)
            names_.emplace_back(name);
        return entry->second;
    }

    /// Forgets all but the first `count` names.
    void truncate(std::size_t count) {
        for (; size() > count; names_.pop_back())
            symbols_.erase(names_.back());
    }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> symbols_;
};

} // namespace wrenvm
