/*
 * Keeps key-value pairs in a vector, so iteration follows the order in which keys were added.
 * Keyed operations go through find, and a new entry is appended only after it fails, which keeps
 * keys unique. Adding or erasing can invalidate iterators and references, as with any vector.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine
{

// A map that enumerates in insertion order (replacing a value keeps the key's place), which is the
// order saved maps are written in. Lookups are linear: these maps hold tens of entries, not
// thousands.
template <class K, class V> class OrderedMap
{
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() { entries.clear(); }

    iterator find(const K& key)
    {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const
    {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }

    std::pair<iterator, bool> insert_or_assign(K key, V value)
    {
        auto found = find(key);
        if (found != end())
        {
            found->second = std::move(value);
            return {found, false};
        }
        entries.emplace_back(std::move(key), std::move(value));
        return {entries.end() - 1, true};
    }
    // A missing key is appended with a value-initialized V, so even reading through this operator
    // can grow the map. The reference lasts only until the vector reallocates or an erase shifts
    // the entry.
    V& operator[](const K& key)
    {
        auto found = find(key);
        if (found != end())
        {
            return found->second;
        }
        entries.emplace_back(key, V{});
        return entries.back().second;
    }
    bool erase(const K& key)
    {
        auto found = find(key);
        if (found == end())
        {
            return false;
        }
        // Moves later entries down and keeps their order; the same key added again afterwards goes
        // to the end.
        entries.erase(found);
        return true;
    }

    // Order counts here: maps with the same entries added in a different order compare unequal.
    bool operator==(const OrderedMap& other) const = default;

private:
    std::vector<value_type> entries;
};

} // namespace Engine
