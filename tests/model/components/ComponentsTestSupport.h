// A document with a real components service, and small builders for components and instances.
#pragma once

#include <memory>
#include <string>

#include "../StyledTestSupport.h"
#include "model/components/ComponentLayer.h"
#include "model/components/ComponentsService.h"
#include "model/components/InstanceLayer.h"
#include "style/VazFill.h"

namespace Ostrel::Vaz::Testing {

class ComponentsDoc : public StyledDoc {
public:
    static std::shared_ptr<ComponentsDoc> Make() {
        auto doc = std::make_shared<ComponentsDoc>();
        doc->SetDocument(std::static_pointer_cast<IDoc>(doc));
        doc->service = std::make_unique<Vaz::ComponentsService>(doc->Weak());
        return doc;
    }
    IComponentsService* ComponentsService() override { return service.get(); }
    Vaz::ComponentsService& Components() { return *service; }

    std::unique_ptr<Vaz::ComponentsService> service;

protected:
    void Dispose(bool disposing) override { StyledDoc::Dispose(disposing); }
};

// A rectangle of w x h at (x, y) with one solid fill.
inline std::shared_ptr<RectangleLayer> Rect(const std::shared_ptr<ComponentsDoc>& doc, const std::string& name, float x,
                                            float y, float w, float h, std::uint32_t color = 0xFF0000FFu) {
    auto rect = std::make_shared<RectangleLayer>(doc->Weak());
    rect->SetName(name);
    rect->SetSize({w, h});
    rect->SetPos(x, y);
    rect->UpdatePaths();
    rect->Style().ApplyFills(std::vector<std::shared_ptr<VazFill>>{std::make_shared<VazFill>(gfx::SKColor(color))});
    return rect;
}

inline std::shared_ptr<ComponentLayer> MakeComponent(const std::shared_ptr<ComponentsDoc>& doc, const std::string& name,
                                                     float w = 100, float h = 50) {
    auto component = std::make_shared<ComponentLayer>(doc->Weak());
    component->SetComponentId(Guid::NewGuid());
    component->SetName(name);
    component->SetSize({w, h});
    return component;
}

inline std::shared_ptr<InstanceLayer> MakeInstance(const std::shared_ptr<ComponentsDoc>& doc,
                                                   const std::shared_ptr<ComponentLayer>& component) {
    return std::make_shared<InstanceLayer>(doc->Weak(), component);
}

// The fill colour of a styled layer's first fill.
inline std::uint32_t FirstFill(const Layer& layer) {
    const auto& styled = dynamic_cast<const StyledLayer&>(layer);
    return styled.Style().Fills().empty() ? 0 : (*styled.Style().Fills().begin())->Color().value;
}

} // namespace Ostrel::Vaz::Testing
