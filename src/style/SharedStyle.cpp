#include "style/SharedStyle.h"
#include "style/SlashNameParts.h"

#include "style/TextStyle.h"
#include "style/VazStyle.h"

namespace Ostrel {

SharedStyle::SharedStyle(std::weak_ptr<IDocBase> doc)
    : m_id(Guid::NewGuid()),
      m_doc(std::move(doc)),
      m_style(std::make_shared<VazStyle>(static_cast<IStyleParent*>(this))) {}

std::shared_ptr<SharedStyle> SharedStyle::Create(std::weak_ptr<IDocBase> doc) {
    return std::make_shared<SharedStyle>(std::move(doc));
}

SharedStyle::~SharedStyle() {
    // Something may keep the style parts alive; they must not call back into a dead owner.
    m_style->SetParent(nullptr);
    ReleaseTextStyle();
}

void SharedStyle::SetName(const std::string& name) {
    std::string previous = m_name;
    m_name = SlashNameParts::SpacedSlashes(name);
    if (previous == name) return;
    m_nameChanged.Raise(*this, NameChangedEventArgs{name, previous});
}

void SharedStyle::SetTextStyle(std::shared_ptr<Ostrel::TextStyle> style) {
    if (style == m_textStyle) return;
    ReleaseTextStyle();
    m_textStyle = std::move(style);
    if (m_textStyle) m_textStyle->SetParent(this);
}

void SharedStyle::ReleaseTextStyle() {
    if (m_textStyle && m_textStyle->Parent() == static_cast<ITextStyleParent*>(this)) m_textStyle->SetParent(nullptr);
    m_textStyle.reset();
}

void SharedStyle::ApplyPropertiesFrom(const SharedStyle& other) {
    if (&other == this) return;
    m_id = other.m_id;
    m_version = other.m_version;
    SetName(other.m_name);
    if (!other.m_textStyle) {
        ReleaseTextStyle();
    } else if (m_textStyle) {
        m_textStyle->ApplyPropertiesFrom(*other.m_textStyle);
    } else {
        auto copy = std::make_shared<Ostrel::TextStyle>();
        copy->ApplyPropertiesFrom(*other.m_textStyle);
        m_textStyle = std::move(copy);
    }
    if (m_textStyle) m_textStyle->SetParent(this);
    m_style->ApplyPropertiesFrom(*other.m_style);
}

void SharedStyle::OnImageOrVariableUpdated() { RaiseUpdated(); }

std::shared_ptr<SharedStyle> SharedStyle::GetSharedStyle() const {
    return std::const_pointer_cast<SharedStyle>(weak_from_this().lock());
}

std::string SharedStyle::ToString() const { return m_name + " " + m_style->ToString(); }

} // namespace Ostrel
