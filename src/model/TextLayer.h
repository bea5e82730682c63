#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/threading/Blocker.h"
#include "app/threading/Bottlenecker.h"
#include "fonts/IFontTextLayer.h"
#include "model/StyledLayer.h"
#include "model/TextBehavior.h"
#include "model/TextStyleParameters.h"
#include "platform/base/Event.h"
#include "platform/base/Task.h"
#include "style/ITextStyleParent.h"
#include "style/InlineStyle.h"
#include "style/TextStyleEnums.h"

namespace Ostrel::Text {
class TextDrawing;
class TextLayout;
} // namespace Ostrel::Text

namespace Ostrel::Vaz::Paths {
class MultiPath;
}

namespace Ostrel::Vaz {

class PathLayer;

// A change of a text layer's style runs: the change (a parameter, or a ready style for new runs) over the
// characters Start..End (inclusive). RangeOnly false sends it to the whole text; Merge joins adjacent
// equal runs afterwards.
struct InlineStyleRequest {
    std::shared_ptr<TextStyle> Style;
    Helpers::TextStyleParameter Parameter;
    std::int32_t Start = 0;
    std::int32_t End = 0;
    bool RangeOnly = false;
    bool Merge = false;
};

// The layer that shows text: the characters (UTF-16 positions), a base style and style runs over them, how the
// box follows the text, lists, truncation and text on a path. The text is laid out in the background into a
// text drawing (a recorded picture, and an outline when the text must behave like a shape), which the layer
// draws; the size follows the drawing after every layout. Render thread only; layouts, font loading and
// outlines run on workers over snapshots and land back on the render thread.
class TextLayer : public StyledLayer, public ITextStyleParent, public Fonts::IFontTextLayer {
public:
    static constexpr std::string_view DefaultName = "Text";
    // Kind of an OffsetInlineStyles call.
    static constexpr int InsertKind = 0;
    static constexpr int RemoveKind = 1;

    explicit TextLayer(std::weak_ptr<IDoc> document);
    ~TextLayer() override;
    using Layer::Dispose;
    using Layer::Draw;

    LayerKind Kind() const override { return LayerKind::Text; }
    // The distance from the top to the first drawn baseline; none before the first layout or without lines.
    std::optional<float> FirstBaseline() const override;

    // ---- Content and attributes
    // UTF-8 view of the characters; writing does not refresh (call RefreshAsync afterwards).
    std::string Text() const;
    void SetText(std::string_view utf8);
    // The characters as UTF-16, the unit every position counts in.
    const std::u16string& Text16() const { return m_text; }
    void SetText16(std::u16string text) { m_text = std::move(text); }

    const std::shared_ptr<TextStyle>& BaseTextStyle() const { return m_baseTextStyle; }
    // Copies the style's properties into the base style and refreshes.
    void SetBaseTextStyle(const TextStyle& style);
    bool IsFontMissing() const;
    TextHorizontalAlignment HorizontalAlignment() const;
    void SetHorizontalAlignment(TextHorizontalAlignment value);
    TextVerticalAlignment VerticalAlignment() const;
    void SetVerticalAlignment(TextVerticalAlignment value);

    Ostrel::TextBehavior TextBehavior() const { return m_textBehavior; }
    std::uint8_t MaxLines() const { return m_maxLines; }
    void SetMaxLines(std::uint8_t value) { m_maxLines = value; }
    bool Truncate() const { return HasLayerFlag(LayerFlags::Truncate); }
    void SetTruncate(bool value) { SetLayerFlag(LayerFlags::Truncate, value); }
    bool ClipContent() const { return HasLayerFlag(LayerFlags::ClipContent); }
    void SetClipContent(bool value) { SetLayerFlag(LayerFlags::ClipContent, value); }
    bool DrawOnPath() const { return HasLayerFlag(LayerFlags::DrawOnPath); }
    void SetDrawOnPath(bool value) { SetLayerFlag(LayerFlags::DrawOnPath, value); }
    bool WarpGlyphs() const { return HasLayerFlag(LayerFlags::WarpGlyphs); }
    void SetWarpGlyphs(bool value) { SetLayerFlag(LayerFlags::WarpGlyphs, value); }
    bool IsTextEditing() const { return HasUiFlag(UiFlags::IsTextEditing); }
    ListMarkerType AppliedListMarkerType() const { return m_appliedListMarkerType; }
    void SetAppliedListMarkerType(ListMarkerType value) { m_appliedListMarkerType = value; }

    // Raised when the layer itself inserts or removes list markers: removed text, inserted text, position.
    Event<const std::u16string&, const std::u16string&, std::int32_t>& TextChanged() { return m_textChanged; }

    void ClearInlineTextStyles() { m_inlines.clear(); }
    void UpdateNameFromText();

    // ---- Style changes
    void ChangeBaseStyle(const Helpers::TextStyleParameter& parameter);
    Task<> ChangeBaseStyleAsync(Helpers::TextStyleParameter parameter, bool refresh, bool raiseBaseStyle);
    Task<> ChangeInlineTextStyle(Helpers::TextStyleParameter parameter, std::int32_t start, std::int32_t end,
                                 bool refresh, bool raiseBaseStyle);
    Task<> ChangeHorizontalAlignment(TextHorizontalAlignment alignment);
    Task<> ChangeVerticalAlignment(TextVerticalAlignment alignment);
    // selection: the text editor's two caret indexes while the layer is being edited (else ignored).
    Task<> ApplyLineHeightOrParagraphSpacing(Helpers::TextStyleParameter parameter, bool raiseBaseStyle,
                                             std::optional<std::pair<std::int32_t, std::int32_t>> selection = {});
    // Applies the parameter to the style; none or another kind changes nothing.
    static void SetValuesToTargetProperty(TextStyle& style, const Helpers::TextStyleParameter& parameter);

    // ---- Lists
    void UpdateLists();
    void SetListMarkerType(ListMarkerType type, bool apply, bool raiseBaseStyle);
    Task<> SetListMarkerTypeAsync(ListMarkerType type, bool apply, bool raiseBaseStyle);
    void TryResetListMarkerType();

    // ---- Style runs
    const std::vector<std::shared_ptr<InlineStyle>>& Inlines() const { return m_inlines; }
    void TryFixInlines(bool fixFace);
    void AddInlineTextStyle(const InlineStyleRequest& request);
    std::vector<std::shared_ptr<InlineStyle>> GetStylesAttributesBySelection(std::int32_t start,
                                                                             std::int32_t end) const;
    void OffsetInlineStyles(std::int32_t index, std::int32_t count, int kind);
    void ApplyInlinesFrom(const std::vector<std::shared_ptr<InlineStyle>>& source);
    static std::vector<std::shared_ptr<InlineStyle>> GetInlinesClone(
        const std::vector<std::shared_ptr<InlineStyle>>& source);
    void ReformatInlineTextStyles(const TextStyle& style, std::int32_t from, std::int32_t to);
    void SplitTextStyle(const InlineStyle& run, const TextStyle& style, std::int32_t from, std::int32_t to);
    void AddStyle(const TextStyle& style, std::int32_t start, std::int32_t length);
    void RemoveStyle(const InlineStyle& run);
    void SortInlineStyleAttributes();
    void MergeDuplicateStyles();

    // ---- Sizing and behaviour
    void SetTextBehavior(Ostrel::TextBehavior behavior, bool refresh, bool resetFill);
    void UpdateSizeFromText(bool skipInvalidate);
    void CalculateSizeInternal(bool skipInvalidate);
    void CalculateHeightInternal(bool skipInvalidate);
    void ResizeAndTryInvalidate(ResizeReasons reasons, float width, float height);
    void UpdateTextBehavior(const SizeChange& change);
    static int GetTextSizeChangeType(const SizeChange& change);
    void ShiftPosition(const SizeChange& change);

    // ---- Refresh
    Blocker& RefreshBlocker() { return m_refreshBlocker; }
    Task<> RefreshAsync(bool updateSize);
    Task<> ForceRefreshAsync(bool updateSize);
    Task<> InitTextLayout();
    // A layout of a snapshot of the layer; the caller owns it.
    Task<std::shared_ptr<Text::TextLayout>> BuildTextLayout();
    void BuildMultiPath(std::shared_ptr<Text::TextDrawing> drawing);
    void PostRefresh(bool updateSize, bool skipInvalidate);
    Task<std::int32_t> GetTextLayerLengthAsync(float width, float height);
    void OnImageOrVariableUpdated() override;
    // No layout run is going on or waiting.
    bool IsLayoutIdle() const { return m_layoutBottleneck.IsIdle(); }
    // The laid-out text; none before the first layout and after it was dropped.
    const std::shared_ptr<Text::TextDrawing>& TextDrawing() const { return m_textDrawing; }
    // Layout runs started so far (diagnostics and tests).
    int LayoutRuns() const { return m_layoutRuns; }

    // ---- Drawing and outline
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;
    void DrawHover(gfx::SKCanvas& canvas, Paint& paint);
    void Clip(gfx::SKCanvas& canvas, gfx::SKClipOperation operation) override;
    bool ContainsPoint(bool boxOnly, Vector2 point, float tolerance) override;
    Ostrel::Paths::VazPathBasic ComputeCombinedPath() override;
    bool IsPathDraw() const;
    bool IsMultiPath() const;
    void EnsureMultiPath();
    bool IsActuallyDrawnOnPath(std::shared_ptr<PathLayer>* pathLayer = nullptr) const;
    std::optional<gfx::SKPath> GetPathOnPath(PathLayer& pathLayer, const Text::TextLayout& layout);
    void RefreshDrawOnPathState();
    void OnPathBelowChanged() override { RefreshDrawOnPathState(); }
    // The outline of the drawing when one is built; null while none is or while it is being built.
    std::shared_ptr<const Paths::MultiPath> Outline() const;
    // An outline build for the current drawing is under way.
    bool IsOutlinePending() const;

    // ---- Cloning
    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

    // IFontTextLayer
    std::vector<std::shared_ptr<TextStyle>> FontTextStyles() override;
    void RefreshAfterFontChange() override;

    // The accent colour of the box drawn while the text editor has the layer (the theme's accent blue).
    static constexpr gfx::SKColor EditingBoxColor{0xFF0D99FFu};

protected:
    void OnTransformChanged(bool moveOnly) override;
    void OnSizeChanged(const SizeChange& change) override;
    void OnParentChanged(bool silent) override;
    void Dispose(bool disposing) override;
    void ResizeForArrange(ResizeReasons reasons, float width, float height) override;

private:
    struct LayoutSnapshot;
    friend struct TextLayerAccess;

    std::shared_ptr<TextLayer> Self();
    std::shared_ptr<InlineStyle> NewRun(std::int32_t start, std::int32_t length, const TextStyle& style);
    std::shared_ptr<TextStyle> NewStyle(const TextStyle& style);
    void RemoveMarkers(std::u16string& buffer);
    void AddMarkers(std::u16string& buffer, ListMarkerType type, ListMarkerType appliedType);
    void AfterRefresh(bool updateSize);
    void DrawAsMultiPath(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context);
    void DrawOnUnderlyingPath(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session,
                              const RenderContext& context, PathLayer& pathLayer);
    gfx::SKPoint PathOffset(const PathLayer& pathLayer) const;
    // The glyph outline of a layout, cut to clip when it is taller (on a worker).
    static std::shared_ptr<const Paths::MultiPath> BuildOutline(const Text::TextLayout& layout, float verticalOffset,
                                                                std::optional<gfx::SKRect> clip);
    std::optional<gfx::SKRect> OutlineClip() const;
    bool IsOnScreen() const;

    std::u16string m_text;
    std::shared_ptr<TextStyle> m_baseTextStyle;
    std::vector<std::shared_ptr<InlineStyle>> m_inlines;
    Ostrel::TextBehavior m_textBehavior = Ostrel::TextBehavior::Flexible;
    std::uint8_t m_maxLines = 0;
    ListMarkerType m_appliedListMarkerType = ListMarkerType::None;
    std::shared_ptr<Text::TextDrawing> m_textDrawing;
    Blocker m_refreshBlocker;
    Bottlenecker m_layoutBottleneck;
    Event<const std::u16string&, const std::u16string&, std::int32_t> m_textChanged;
    int m_layoutRuns = 0;
};

} // namespace Ostrel::Vaz
