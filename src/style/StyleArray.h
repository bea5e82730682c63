#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Ostrel {

// An immutable array of style items (fills, borders, shadows), shared by reference. A style never changes
// an array it has published: it stores a new one, so a copy of a StyleArray is a snapshot that stays the
// same while its holder iterates it. The items themselves are the style's live objects. Copying costs one
// reference count; all empty arrays share one storage.
template <class T>
class StyleArray {
public:
    using Item = std::shared_ptr<T>;
    using Storage = std::vector<Item>;
    using const_iterator = typename Storage::const_iterator;

    StyleArray() : m_items(EmptyStorage()) {}
    explicit StyleArray(Storage items)
        : m_items(items.empty() ? EmptyStorage() : std::make_shared<const Storage>(std::move(items))) {}
    StyleArray(std::initializer_list<Item> items) : StyleArray(Storage(items)) {}

    std::size_t size() const { return m_items->size(); }
    bool empty() const { return m_items->empty(); }
    const_iterator begin() const { return m_items->begin(); }
    const_iterator end() const { return m_items->end(); }
    // Unchecked, as for std::vector.
    const Item& operator[](std::size_t index) const { return (*m_items)[index]; }

    std::span<const Item> Span() const { return {m_items->data(), m_items->size()}; }
    operator std::span<const Item>() const { return Span(); }

    // The same array object (not merely equal items).
    bool SameAs(const StyleArray& other) const { return m_items == other.m_items; }

private:
    static const std::shared_ptr<const Storage>& EmptyStorage() {
        static const std::shared_ptr<const Storage> empty = std::make_shared<const Storage>();
        return empty;
    }

    std::shared_ptr<const Storage> m_items;
};

} // namespace Ostrel
