#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "gfx/SKColor.h"
#include "platform/base/Event.h"
#include "platform/base/Task.h"
#include "style/ColorVariable.h"
#include "style/IFontFace.h"
#include "style/ITextStyleParent.h"
#include "style/TextStyleEnums.h"

namespace Ostrel {

// The character and paragraph style of text. Reference identity; held by shared_ptr. Not copyable: copy
// with ApplyPropertiesFrom or WithTypeface, which link the copy to the colour variable on its own. A linked
// style unsubscribes when relinked, unlinked or destroyed. Render-thread object: no locks.
class TextStyle : public std::enable_shared_from_this<TextStyle> {
public:
    using VariationMap = std::map<std::string, float>;

    // Defaults, with the application's default face.
    TextStyle();
    TextStyle(const TextStyle&) = delete;
    TextStyle& operator=(const TextStyle&) = delete;

    // The shared default style (made on first use); never change it.
    static const std::shared_ptr<TextStyle>& Default();

    // Told when a linked variable changes; not owned, never copied or compared.
    ITextStyleParent* Parent() const { return m_parent; }
    void SetParent(ITextStyleParent* parent) { m_parent = parent; }

    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_colorVariable; }
    // Moves the subscription and takes the variable's colour; none keeps the colour.
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable);

    // A detached style keeps its colour variable as a reference only: it never subscribes, and copies into it
    // (ApplyPropertiesFrom, WithTypeface) take the source's colour without reading the variable. Layout runs
    // use such copies, so that a layout built on a worker thread neither reads nor is written by a variable
    // that the render thread changes. Detaching drops a subscription (the colour stays); it cannot be undone.
    bool IsDetached() const { return m_isDetached; }
    void Detach();
    // A detached copy of style, without parent.
    static std::shared_ptr<TextStyle> DetachedCopy(const TextStyle& style);
    void OnValueChanged(Ostrel::ColorVariable& sender);

    const std::shared_ptr<IFontFace>& FontFace() const { return m_fontFace; }
    void SetFontFace(std::shared_ptr<IFontFace> face) { m_fontFace = std::move(face); }
    // Axis values of a variable font; shared by copies, not compared.
    const std::shared_ptr<VariationMap>& Variations() const { return m_variations; }
    void SetVariations(std::shared_ptr<VariationMap> variations) { m_variations = std::move(variations); }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float value) { m_fontSize = value; }
    float ParagraphSpacing() const { return m_paragraphSpacing; }
    void SetParagraphSpacing(float value) { m_paragraphSpacing = value; }
    // Letter spacing added to every glyph's advance.
    float Kerning() const { return m_kerning; }
    void SetKerning(float value) { m_kerning = value; }
    TextStyleFlags Flags() const { return m_flags; }
    void SetFlags(TextStyleFlags flags) { m_flags = flags; }
    CharacterCasing Casing() const { return m_casing; }
    void SetCasing(CharacterCasing value) { m_casing = value; }
    TextHorizontalAlignment HorizontalAlignment() const { return m_horizontalAlignment; }
    void SetHorizontalAlignment(TextHorizontalAlignment value) { m_horizontalAlignment = value; }
    TextVerticalAlignment VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(TextVerticalAlignment value) { m_verticalAlignment = value; }
    Ostrel::ListMarkerType ListMarkerType() const { return m_listMarkerType; }
    void SetListMarkerType(Ostrel::ListMarkerType value) { m_listMarkerType = value; }
    gfx::SKColor Color() const { return m_color; }
    void SetColor(gfx::SKColor color) { m_color = color; }

    std::optional<float> LineHeight() const { return m_lineHeight; }
    // Absent while the line height is automatic, and for a value below 1.
    void SetLineHeight(std::optional<float> value);
    bool IsAutoLineHeight() const { return HasFlag(m_flags, TextStyleFlags::AutoLineHeight); }
    // True also clears LineHeight.
    void SetIsAutoLineHeight(bool value);
    // Subscript wins when both bits are set.
    Ostrel::BaselinePosition BaselinePosition() const;
    void SetBaselinePosition(Ostrel::BaselinePosition value);
    // 0.6 of FontSize for superscript and subscript.
    float ResultFontSize() const;

    // The face's line spacing per unit of size times FontSize; completes at once when the face's typeface
    // is loaded, else after loading it (faulted when that fails).
    Task<float> GetDefaultLineHeight() const;
    // LineHeight, or the default line height when known now, else 20 (without waiting). Rethrows a failed
    // load.
    float GetLineHeight() const;
    Task<float> GetLineHeightAsync() const;

    // This style when face is its own face; otherwise a parentless copy with that face.
    std::shared_ptr<TextStyle> WithTypeface(const std::shared_ptr<IFontFace>& face);
    // Everything but the parent (size clamped to 1..9999, variations shared, line height as stored).
    TextStyle& ApplyPropertiesFrom(const TextStyle& other);

    bool EqualsByProperties(const TextStyle* other) const { return other && PropertiesEqual(*other, true); }
    bool EqualsSkipColorVariable(const TextStyle* other) const { return other && PropertiesEqual(*other, false); }
    bool Equals(const TextStyle& other) const { return this == &other || PropertiesEqual(other, true); }
    bool operator==(const TextStyle& other) const { return Equals(other); }
    // Variations are not compared, so they are not hashed either.
    std::size_t GetHashCode() const;
    // "#aarrggbb Family/12 Italic Wrap, AutoLineHeight".
    std::string ToString() const;

private:
    bool PropertiesEqual(const TextStyle& other, bool compareVariable) const;

    ITextStyleParent* m_parent = nullptr;
    std::shared_ptr<Ostrel::ColorVariable> m_colorVariable;
    Subscription m_variableSubscription;
    std::shared_ptr<IFontFace> m_fontFace;
    std::shared_ptr<VariationMap> m_variations;
    float m_fontSize = 12;
    float m_paragraphSpacing = 0;
    float m_kerning = 0;
    TextStyleFlags m_flags = TextStyleFlags::Wrap | TextStyleFlags::AutoLineHeight;
    CharacterCasing m_casing = CharacterCasing::Normal;
    TextHorizontalAlignment m_horizontalAlignment = TextHorizontalAlignment::Left;
    TextVerticalAlignment m_verticalAlignment = TextVerticalAlignment::Top;
    Ostrel::ListMarkerType m_listMarkerType = Ostrel::ListMarkerType::None;
    std::optional<float> m_lineHeight;
    gfx::SKColor m_color{0xFF000000u};
    bool m_isDetached = false;
};

} // namespace Ostrel
