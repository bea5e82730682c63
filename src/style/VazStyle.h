#pragma once

#include <memory>

#include "style/IStyleParent.h"

namespace Ostrel {

// The appearance of a styled layer or shared style. Held in std::shared_ptr so that background work (an
// image load) can reach it weakly. Its fills, borders and shadows point back at it without owning it.
//
// For now only the owner link that fills, patterns and shadows notify through.
class VazStyle : public std::enable_shared_from_this<VazStyle> {
public:
    VazStyle() = default;
    explicit VazStyle(IStyleParent* parent) : m_parent(parent) {}
    VazStyle(const VazStyle&) = delete;
    VazStyle& operator=(const VazStyle&) = delete;

    // The owner, not owned; an owner that dies before its style must reset it.
    IStyleParent* Parent() const { return m_parent; }
    void SetParent(IStyleParent* parent) { m_parent = parent; }

    // Tells the owner, when there is one.
    void NotifyParent() const {
        if (m_parent)
            m_parent->OnImageOrVariableUpdated();
    }

private:
    IStyleParent* m_parent = nullptr;
};

} // namespace Ostrel
