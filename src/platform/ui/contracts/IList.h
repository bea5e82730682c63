#pragma once

#include <any>
#include <vector>

namespace Ostrel {

// The untyped list through which item controls and drag behaviours read and reorder a list they know
// nothing about. Items travel as std::any holding the list's own item type. The untyped members carry a
// "List" prefix so that they never compete in overload resolution with a typed list's own members
// (std::any converts from anything).
class IList {
public:
    virtual ~IList() = default;

    virtual int Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsFixedSize() const = 0;
    virtual bool IsSynchronized() const = 0;
    // The object callers may lock to synchronise with others; the list itself may never lock it.
    virtual const void* SyncRoot() const = 0;

    // The item at index; ArgumentOutOfRangeException outside the list.
    virtual std::any ListItem(int index) const = 0;
    virtual void ListSetItem(int index, const std::any& value) = 0;
    // Appends value and returns its index.
    virtual int ListAdd(const std::any& value) = 0;
    virtual void ListClear() = 0;
    // False / -1 when value is not of the item type or not present.
    virtual bool ListContains(const std::any& value) const = 0;
    virtual int ListIndexOf(const std::any& value) const = 0;
    virtual void ListInsert(int index, const std::any& value) = 0;
    virtual void ListRemove(const std::any& value) = 0;
    virtual void ListRemoveAt(int index) = 0;
    // Writes the items into array from index on; the array grows as needed.
    virtual void ListCopyTo(std::vector<std::any>& array, int index) const = 0;
};

} // namespace Ostrel
