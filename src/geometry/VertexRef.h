#pragma once

#include <cstddef>
#include <vector>

#include "geometry/Vertex.h"

namespace Ostrel::Paths {

// A vertex in place: a vertex list and an index. Reading gives the list's element at the time of reading.
class VertexRef {
public:
    VertexRef(std::vector<Vertex>& list, std::size_t index) : m_list(&list), m_index(index) {}

    const Vertex& Value() const { return m_list->at(m_index); }
    void SetValue(const Vertex& vertex) const { m_list->at(m_index) = vertex; }
    std::size_t Index() const { return m_index; }
    std::vector<Vertex>& List() const { return *m_list; }

    bool operator==(const VertexRef& other) const { return m_list == other.m_list && m_index == other.m_index; }

private:
    std::vector<Vertex>* m_list;
    std::size_t m_index;
};

} // namespace Ostrel::Paths
