// A document with a recording style service, a concrete layout layer and small style fixtures for the
// styled, layout, path and shape layer tests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestSupport.h"
#include "model/IStyleService.h"
#include "model/LayoutLayer.h"
#include "model/RectangleLayer.h"
#include "platform/base/Task.h"
#include "style/ICachedImage.h"
#include "style/SharedStyle.h"
#include "style/VazBorder.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz::Testing {

class TestStyleService : public IStyleService {
public:
    void RegisterAttachedNode(Layer& layer) override { calls.push_back("register:" + layer.Name()); }
    void UnregisterAttachedNode(Layer& layer) override { calls.push_back("unregister:" + layer.Name()); }
    std::shared_ptr<SharedStyle> GetSharedStyleById(const std::optional<Guid>& id) override {
        if (!id) return nullptr;
        for (const auto& style : styles) {
            if (style->Id() == *id) return style;
        }
        return nullptr;
    }

    std::vector<std::string> calls;
    std::vector<std::shared_ptr<SharedStyle>> styles;
};

class StyledDoc : public TestDoc {
public:
    static std::shared_ptr<StyledDoc> Make() {
        auto doc = std::make_shared<StyledDoc>();
        doc->SetDocument(std::static_pointer_cast<IDoc>(doc));
        return doc;
    }
    std::weak_ptr<IDoc> Weak() { return std::dynamic_pointer_cast<IDoc>(shared_from_this()); }
    IStyleService* StyleService() override { return &styles; }

    TestStyleService styles;
};

// A container layout layer; IsGroupKind as the test chooses.
class TestLayoutLayer : public LayoutLayer {
public:
    TestLayoutLayer(std::weak_ptr<IDoc> doc, bool group) : LayoutLayer(std::move(doc), true), m_group(group) {}
    using Layer::Dispose;
    bool IsGroupKind() const override { return m_group; }
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& doc) override {
        return std::make_shared<TestLayoutLayer>(doc, m_group);
    }

private:
    bool m_group;
};

// A strategy that measures and arranges to a fixed size.
class SizedStrategy : public ILayoutStrategy {
public:
    SizedStrategy(LayoutStrategyType type, gfx::SKSize size) : m_type(type), size(size) {}
    LayoutStrategyType StrategyType() const override { return m_type; }
    bool IsCanLayoutHidden() const override { return m_type == LayoutStrategyType::Group; }
    gfx::SKSize MeasureOverride(float, float) override { return size; }
    gfx::SKSize ArrangeOverride(ResizeReasons, float, float) override { return size; }

private:
    LayoutStrategyType m_type;

public:
    gfx::SKSize size;
};

class TestImage : public ICachedImage {
public:
    TestImage(int w, int h) : m_w(w), m_h(h) {}
    bool IsLoaded() const override { return true; }
    int PixelWidth() const override { return m_w; }
    int PixelHeight() const override { return m_h; }
    Task<> Loaded() const override { return Task<>::CompletedTask(); }
    std::string ToString() const override { return "TestImage"; }

private:
    int m_w, m_h;
};

// A rectangle primitive of size w x h at (x, y).
inline std::shared_ptr<RectangleLayer> MakeRect(float x, float y, float w, float h) {
    auto r = std::make_shared<RectangleLayer>(std::weak_ptr<IDoc>{});
    r->UpdatePaths();
    r->Resize(ResizeReasons::Default, w, h);
    r->SetPos(x, y);
    return r;
}

inline std::shared_ptr<VazBorder> MakeBorder(float width, BorderPosition position = BorderPosition::Center) {
    auto border = std::make_shared<VazBorder>(gfx::SKColor(0xFF000000u), width);
    border->SetPosition(position);
    return border;
}

} // namespace Ostrel::Vaz::Testing
