#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/Event.h"
#include "platform/base/Guid.h"
#include "style/IStyleLink.h"
#include "style/IStyleParent.h"
#include "style/ITextStyleParent.h"
#include "style/NameChangedEventArgs.h"
#include "style/SharedStyleType.h"

namespace Ostrel {

class IDocBase;
class TextStyle;
class VazStyle;

// A named, reusable style of a document: a layer style and, for text styles, a text style. Layers that
// follow it keep their own copies; the operation that changes a shared style applies it to them (the
// style service), so Updated and NameChanged only inform views and trees.
//
// Lives in std::shared_ptr and is itself the link of the layers that follow it. Its Style (and TextStyle)
// name it as their parent for as long as it lives. Render-thread object; only subscribing to the two
// events is safe from other threads.
class SharedStyle final : public IStyleLink,
                          public IStyleParent,
                          public ITextStyleParent,
                          public std::enable_shared_from_this<SharedStyle> {
public:
    // Named "Style", a new random id, version 0, an empty layer style and no text style.
    explicit SharedStyle(std::weak_ptr<IDocBase> doc);
    static std::shared_ptr<SharedStyle> Create(std::weak_ptr<IDocBase> doc = {});
    SharedStyle(const SharedStyle&) = delete;
    SharedStyle& operator=(const SharedStyle&) = delete;
    ~SharedStyle() override;

    const Guid& Id() const { return m_id; }
    void SetId(const Guid& id) { m_id = id; }
    const std::string& Name() const { return m_name; }
    // Without " / " in the text every "/" is stored as " / "; raises NameChanged (NewName: the given text)
    // unless the text equals the previous name.
    void SetName(const std::string& name);
    // Advanced by every change of the style's properties; of two copies of one id the higher is newer.
    std::int32_t Version() const { return m_version; }
    void SetVersion(std::int32_t version) { m_version = version; }
    bool IsForeign() const { return m_isForeign; }
    void SetIsForeign(bool value) { m_isForeign = value; }
    // The owning document; none once it is gone.
    std::shared_ptr<IDocBase> Doc() const { return m_doc.lock(); }

    // The layer-style part; the same object for the style's whole life.
    VazStyle& Style() const { return *m_style; }
    // Present exactly for text styles.
    const std::shared_ptr<Ostrel::TextStyle>& TextStyle() const { return m_textStyle; }
    // Takes the text style as this style's own (its parent becomes this style); none makes a layer style.
    void SetTextStyle(std::shared_ptr<Ostrel::TextStyle> style);
    SharedStyleType Type() const { return m_textStyle ? SharedStyleType::Text : SharedStyleType::Layer; }

    Event<SharedStyle&, const NameChangedEventArgs&>& NameChanged() { return m_nameChanged; }
    // Raised when the style's look changed.
    Event<SharedStyle&>& Updated() { return m_updated; }
    void RaiseUpdated() { m_updated.Raise(*this); }

    // Makes this style a copy of other: id and version, the name (through SetName), the text style
    // (copied into the existing one, created, or dropped) and the layer style in place. The document,
    // the foreign flag and the subscribers stay; Updated is not raised.
    void ApplyPropertiesFrom(const SharedStyle& other);

    // An image of the style loaded or a linked colour variable changed: raises Updated.
    void OnImageOrVariableUpdated() override;

    // The style is its own link.
    LinkKind Kind() const override { return LinkKind::SharedStyle; }
    std::optional<Guid> SharedStyleId() const override { return m_id; }
    std::shared_ptr<SharedStyle> GetSharedStyle() const override;

    // Name, a blank, and the layer style's text form.
    std::string ToString() const;

private:
    void ReleaseTextStyle();

    Guid m_id;
    std::string m_name = "Style";
    std::int32_t m_version = 0;
    bool m_isForeign = false;
    std::weak_ptr<IDocBase> m_doc;
    std::shared_ptr<VazStyle> m_style;
    std::shared_ptr<Ostrel::TextStyle> m_textStyle;
    Event<SharedStyle&, const NameChangedEventArgs&> m_nameChanged;
    Event<SharedStyle&> m_updated;
};

} // namespace Ostrel
