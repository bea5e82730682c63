#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Guid.h"

namespace Ostrel::Vaz {

class Layer;

// The animation of a layer's prototype link.
enum class FlowAnimationType : std::int8_t { None = -1, FromRight = 0, FromLeft = 1, FromBottom = 2, FromTop = 3 };

// What a prototype flow does: go to a target frame, go back, go on automatically, or a target not resolved
// yet.
class IFlowAction {
public:
    virtual ~IFlowAction() = default;
    // The target layer, or null.
    virtual Layer* Target() const = 0;
    virtual std::optional<Guid> TargetId() const = 0;
    // What stored forms write for the link; none when the link is not stored.
    virtual std::optional<std::string> ToText() const = 0;
};

// A click starts the flow (the only trigger there is).
class ClickFlowTrigger {
public:
    static const std::shared_ptr<const ClickFlowTrigger>& Instance();
};

// One prototype link of a layer: its trigger and its action. Its text form is its action's.
struct Flow {
    std::shared_ptr<const ClickFlowTrigger> Trigger;
    std::shared_ptr<const IFlowAction> Action;

    std::optional<std::string> ToText() const { return Action ? Action->ToText() : std::nullopt; }
    bool operator==(const Flow& other) const { return Trigger == other.Trigger && Action == other.Action; }
};

using FlowArray = std::vector<Flow>;

// The link that goes nowhere: not stored.
class EmptyFlowLink final : public IFlowAction {
public:
    static const std::shared_ptr<const EmptyFlowLink>& Instance();
    Layer* Target() const override { return nullptr; }
    std::optional<Guid> TargetId() const override { return std::nullopt; }
    std::optional<std::string> ToText() const override { return std::nullopt; }
};

// Back to the previous frame: "back".
class BackFlowLink final : public IFlowAction {
public:
    static const std::shared_ptr<const BackFlowLink>& Instance();
    Layer* Target() const override { return nullptr; }
    std::optional<Guid> TargetId() const override { return std::nullopt; }
    std::optional<std::string> ToText() const override { return "back"; }
};

// On to the next frame in reading order, worked out by the prototyping service: "automatic".
class AutoFlowLink final : public IFlowAction {
public:
    static const std::shared_ptr<const AutoFlowLink>& Instance();
    Layer* Target() const override { return nullptr; }
    std::optional<Guid> TargetId() const override { return std::nullopt; }
    std::optional<std::string> ToText() const override { return "automatic"; }
};

// A link to a target known only by its id until the prototyping service resolves it.
class UnresolvedFlowLink final : public IFlowAction {
public:
    explicit UnresolvedFlowLink(std::optional<Guid> id) : m_id(id) {}
    Layer* Target() const override { return nullptr; }
    std::optional<Guid> TargetId() const override { return m_id; }
    // The 22-character short form of the id; none without one.
    std::optional<std::string> ToText() const override;

private:
    std::optional<Guid> m_id;
};

// The text form of prototype links, as every reader and writer of links stores them.
class FlowLink {
public:
    FlowLink() = delete;

    // The flows a stored link text describes: none for null, "back" and "automatic" in any case, a
    // 22-character short id, or a GUID in one of its standard text forms. Anything else, a short id with
    // a character outside its alphabet included, gives no flow: a damaged link never stops a load.
    static std::shared_ptr<const FlowArray> Parse(const std::optional<std::string_view>& text);
    // The text a writer stores for a flow: the short form of its target's id when it has one, else its
    // text form (none: nothing is stored).
    static std::optional<std::string> ToStoredText(const Flow& flow);
    // The one shared empty array.
    static const std::shared_ptr<const FlowArray>& Empty();
};

} // namespace Ostrel::Vaz
