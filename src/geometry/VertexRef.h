#pragma once

#include <cstddef>
#include <vector>

#include "geometry/Vertex.h"

namespace Ostrel::Paths {

// A vertex in place: a vertex list and an index. Reading gives the list's element at the time of reading.
class VertexRef {
public:
    VertexRef(std::vector<Vertex>& list, std::size_t index) : list_(&list), index_(index) {}

    const Vertex& Value() const { return list_->at(index_); }
    void SetValue(const Vertex& vertex) const { list_->at(index_) = vertex; }
    std::size_t Index() const { return index_; }
    std::vector<Vertex>& List() const { return *list_; }

    bool operator==(const VertexRef& other) const { return list_ == other.list_ && index_ == other.index_; }

private:
    std::vector<Vertex>* list_;
    std::size_t index_;
};

} // namespace Ostrel::Paths
