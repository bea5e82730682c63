#include "model/Flow.h"

#include <cctype>

#include "app/base/ShortGuid.h"
#include "model/Layer.h"

namespace Ostrel::Vaz {

const std::shared_ptr<const ClickFlowTrigger>& ClickFlowTrigger::Instance() {
    static const auto instance = std::make_shared<const ClickFlowTrigger>();
    return instance;
}

const std::shared_ptr<const EmptyFlowLink>& EmptyFlowLink::Instance() {
    static const auto instance = std::make_shared<const EmptyFlowLink>();
    return instance;
}

const std::shared_ptr<const BackFlowLink>& BackFlowLink::Instance() {
    static const auto instance = std::make_shared<const BackFlowLink>();
    return instance;
}

const std::shared_ptr<const AutoFlowLink>& AutoFlowLink::Instance() {
    static const auto instance = std::make_shared<const AutoFlowLink>();
    return instance;
}

std::optional<std::string> UnresolvedFlowLink::ToText() const {
    if (!m_id) return std::nullopt;
    return ShortGuid::ToShortGuid(*m_id);
}

namespace {

bool FlowEqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool FlowIsShortIdChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::shared_ptr<const FlowArray> FlowOne(std::shared_ptr<const IFlowAction> action) {
    return std::make_shared<const FlowArray>(FlowArray{Flow{ClickFlowTrigger::Instance(), std::move(action)}});
}

} // namespace

const std::shared_ptr<const FlowArray>& FlowLink::Empty() {
    static const auto empty = std::make_shared<const FlowArray>();
    return empty;
}

std::shared_ptr<const FlowArray> FlowLink::Parse(const std::optional<std::string_view>& text) {
    if (!text) return Empty();
    std::string_view t = *text;
    if (t.size() == 4 && FlowEqualsIgnoreCase(t, "back")) return FlowOne(BackFlowLink::Instance());
    if (t.size() == 9 && FlowEqualsIgnoreCase(t, "automatic")) return FlowOne(AutoFlowLink::Instance());
    if (t.size() == ShortGuid::Length) {
        for (char c : t)
            if (!FlowIsShortIdChar(c)) return Empty();
        try {
            return FlowOne(std::make_shared<const UnresolvedFlowLink>(ShortGuid::ToGuid(t)));
        } catch (const std::exception&) {
            return Empty();
        }
    }
    if (auto guid = Guid::TryParse(t)) return FlowOne(std::make_shared<const UnresolvedFlowLink>(*guid));
    return Empty();
}

std::optional<std::string> FlowLink::ToStoredText(const Flow& flow) {
    if (!flow.Action) return std::nullopt;
    if (auto id = flow.Action->TargetId()) return ShortGuid::ToShortGuid(*id);
    return flow.Action->ToText();
}

// ---- The layer's flows

const std::shared_ptr<const FlowArray>& Layer::Flows() const { return m_flows ? m_flows : FlowLink::Empty(); }

void Layer::SetFlows(std::shared_ptr<const FlowArray> flows) {
    if (!flows) flows = FlowLink::Empty();
    if (Flows() == flows) return;
    m_flows = std::move(flows);
    RaisePropertyChanged(PropertyChangedEventArgs("Flows"));
}

} // namespace Ostrel::Vaz
