#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "style/InlineStyle.h"
#include "style/TextStyle.h"

using namespace Ostrel;
using gfx::SKColor;

namespace {

// A face whose glyph typeface loads when the test says so.
class ManualFace : public IFontFace {
public:
    ManualFace(std::string family, bool italic = false) : m_family(std::move(family)), m_italic(italic) {}
    std::string FamilyName() const override { return m_family; }
    bool IsItalic() const override { return m_italic; }
    bool Equals(const IFontFace& other) const override {
        auto* face = dynamic_cast<const ManualFace*>(&other);
        return face && face->m_family == m_family && face->m_italic == m_italic;
    }
    std::size_t GetHashCode() const override { return std::hash<std::string>{}(m_family); }
    std::optional<float> LineSpacingPerSize() const override { return m_perSize; }
    Task<float> LoadLineSpacingPerSizeAsync() override { return m_load.Task(); }

    void FinishLoading(float perSize) {
        m_perSize = perSize;
        m_load.SetResult(perSize);
    }

private:
    std::string m_family;
    bool m_italic;
    std::optional<float> m_perSize;
    TaskCompletionSource<float> m_load;
};

struct CountingTextParent : ITextStyleParent {
    int Updates = 0;
    void OnImageOrVariableUpdated() override { ++Updates; }
};

// Makes every new style in one test start with the given face.
struct ScopedDefaultFace {
    explicit ScopedDefaultFace(std::shared_ptr<IFontFace> face) { IFontFace::SetDefaultFace(std::move(face)); }
    ~ScopedDefaultFace() { IFontFace::SetDefaultFace(nullptr); }
};

} // namespace

TEST(TextStyle, DefaultsAndLineHeight) {
    auto face = std::make_shared<ManualFace>("Inter");
    ScopedDefaultFace scoped(face);
    auto style = std::make_shared<TextStyle>();
    EXPECT_EQ(style->FontSize(), 12);
    EXPECT_EQ(style->Color(), SKColor(0xFF000000u));
    EXPECT_EQ(style->Flags(), TextStyleFlags::Wrap | TextStyleFlags::AutoLineHeight);
    EXPECT_EQ(style->FontFace(), face);
    EXPECT_FALSE(style->LineHeight());

    EXPECT_EQ(style->GetLineHeight(), 20); // typeface not loaded yet: no waiting
    Task<float> pending = style->GetLineHeightAsync();
    EXPECT_FALSE(pending.IsCompleted());
    face->FinishLoading(1.25f);
    EXPECT_FLOAT_EQ(pending.Get(), 15);
    EXPECT_FLOAT_EQ(style->GetLineHeight(), 15);

    style->SetLineHeight(24); // automatic: stays absent
    EXPECT_FALSE(style->LineHeight());
    style->SetIsAutoLineHeight(false);
    style->SetLineHeight(24);
    EXPECT_EQ(style->LineHeight(), 24.0f);
    EXPECT_EQ(style->GetLineHeight(), 24);
    style->SetIsAutoLineHeight(true);
    EXPECT_FALSE(style->LineHeight());
    style->SetIsAutoLineHeight(false);
    style->SetLineHeight(0.5f);
    EXPECT_FALSE(style->LineHeight());
}

TEST(TextStyle, BaselinePosition) {
    TextStyle style;
    style.SetBaselinePosition(BaselinePosition::Superscript);
    EXPECT_FLOAT_EQ(style.ResultFontSize(), 7.2f);
    style.SetFlags(style.Flags() | TextStyleFlags::Subscript); // both bits: subscript wins
    EXPECT_EQ(style.BaselinePosition(), BaselinePosition::Subscript);
    style.SetBaselinePosition(BaselinePosition::Normal);
    EXPECT_EQ(style.Flags(), TextStyleFlags::Wrap | TextStyleFlags::AutoLineHeight);
    EXPECT_EQ(style.ResultFontSize(), 12);
}

TEST(TextStyle, CopyClampsSizeAndEqualityIgnoresParentAndVariations) {
    TextStyle source;
    source.SetVariations(std::make_shared<TextStyle::VariationMap>(TextStyle::VariationMap{{"wght", 700}}));
    source.SetKerning(1.5f);

    for (auto [given, expected] : {std::pair{0.2f, 1.0f}, std::pair{20000.0f, 9999.0f}, std::pair{30.0f, 30.0f}}) {
        source.SetFontSize(given);
        TextStyle copy;
        copy.ApplyPropertiesFrom(source);
        EXPECT_EQ(copy.FontSize(), expected);
        EXPECT_EQ(copy.Variations(), source.Variations()); // shared map
    }

    CountingTextParent parent;
    TextStyle a, b;
    a.SetParent(&parent);
    a.SetVariations(source.Variations());
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.SetHorizontalAlignment(TextHorizontalAlignment::Center);
    EXPECT_FALSE(a.Equals(b));
}

TEST(TextStyle, FollowsVariableAndNotifiesParent) {
    CountingTextParent parent;
    auto v = ColorVariable::Create(Guid::NewGuid(), "v", SKColor(0xFF00FF00u));
    {
        TextStyle style;
        style.SetParent(&parent);
        style.SetColorVariable(v);
        EXPECT_EQ(style.Color(), SKColor(0xFF00FF00u));
        v->SetValue(SKColor(0xFFFF0000u));
        EXPECT_EQ(style.Color(), SKColor(0xFFFF0000u));
        EXPECT_EQ(parent.Updates, 1);

        InlineStyle span(0, 4, style, nullptr); // the copy links itself
        EXPECT_EQ(v->ValueChanged().HandlerCount(), 2u);

        style.SetColorVariable(nullptr);
        v->SetValue(SKColor(0xFF0000FFu));
        EXPECT_EQ(style.Color(), SKColor(0xFFFF0000u));
        EXPECT_EQ(span.Style()->Color(), SKColor(0xFF0000FFu));
        EXPECT_EQ(parent.Updates, 1);
    }
    EXPECT_EQ(v->ValueChanged().HandlerCount(), 0u);
}

TEST(TextStyle, DetachedCopiesKeepTheVariableWithoutFollowingIt) {
    auto v = ColorVariable::Create(Guid::NewGuid(), "v", SKColor(0xFF00FF00u));
    TextStyle style;
    style.SetColorVariable(v);
    style.SetFontSize(0);
    auto copy = TextStyle::DetachedCopy(style);
    EXPECT_TRUE(copy->IsDetached());
    EXPECT_EQ(copy->ColorVariable(), v);
    EXPECT_EQ(copy->Color(), SKColor(0xFF00FF00u));
    EXPECT_EQ(copy->FontSize(), 1);                  // clamped as every copy is
    EXPECT_EQ(v->ValueChanged().HandlerCount(), 1u); // only the original follows

    auto refaced = copy->WithTypeface(std::make_shared<ManualFace>("Serif"));
    EXPECT_TRUE(refaced->IsDetached());
    v->SetValue(SKColor(0xFFFF0000u));
    EXPECT_EQ(copy->Color(), SKColor(0xFF00FF00u));
    EXPECT_EQ(refaced->Color(), SKColor(0xFF00FF00u));
    EXPECT_EQ(v->ValueChanged().HandlerCount(), 1u);

    // Detaching a linked style ends its subscription and keeps its colour.
    style.Detach();
    EXPECT_EQ(v->ValueChanged().HandlerCount(), 0u);
    EXPECT_EQ(style.Color(), SKColor(0xFFFF0000u));
}

TEST(TextStyle, WithTypefaceAndTextForms) {
    auto inter = std::make_shared<ManualFace>("Inter");
    ScopedDefaultFace scoped(inter);
    auto style = std::make_shared<TextStyle>();
    EXPECT_EQ(style->WithTypeface(std::make_shared<ManualFace>("Inter")), style);

    auto italic = std::make_shared<ManualFace>("Serif", true);
    auto other = style->WithTypeface(italic);
    EXPECT_NE(other, style);
    EXPECT_EQ(other->FontFace(), italic);
    EXPECT_EQ(other->Parent(), nullptr);

    other->SetFontSize(12.5f);
    other->SetColor(SKColor(0x80FF0000u));
    EXPECT_EQ(other->ToString(), "#80ff0000 Serif/12.5 Italic Wrap, AutoLineHeight");

    InlineStyle span(3, 5, *style, nullptr);
    EXPECT_EQ(span.ToString(), "[3-7] #ff000000 Inter/12 Wrap, AutoLineHeight");
    InlineStyle copy(span, nullptr);
    EXPECT_TRUE(copy.Equals(span));
    EXPECT_EQ(copy.GetHashCode(), span.GetHashCode());
    copy.SetLength(6);
    EXPECT_FALSE(copy.Equals(span));
}
