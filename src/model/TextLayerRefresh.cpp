// Laying a text layer's text out in the background, and its size following the laid-out text.
#include <cmath>
#include <limits>

#include "app/logging/Logger.h"
#include "app/threading/GlThread.h"
#include "fonts/FontFace.h"
#include "model/GroupBase.h"
#include "model/IDoc.h"
#include "model/ILayoutService.h"
#include "model/ILayoutStrategy.h"
#include "model/IRenderServiceBase.h"
#include "model/MultiPath.h"
#include "model/NodeRenderingExtensions.h"
#include "model/PathLayer.h"
#include "model/Pca.h"
#include "model/TextLayer.h"
#include "model/layout/AutoLayoutStrategy.h"
#include "platform/base/Exceptions.h"
#include "platform/base/WorkerPool.h"
#include "style/TextStyle.h"
#include "text/FormattedTextSource.h"
#include "text/TextDrawing.h"
#include "text/TextLayout.h"
#include "text/TextTaskLauncher.h"

namespace Ostrel::Vaz {

namespace {

constexpr float TlrUnbounded = std::numeric_limits<float>::infinity();

// Loads the face's glyph typeface on a worker when it is not loaded yet; a failure faults the task.
Task<> TlrEnsureGlyphTypeface(std::shared_ptr<IFontFace> face) {
    auto fontFace = std::dynamic_pointer_cast<Fonts::FontFace>(face);
    if (!fontFace || fontFace->GlyphTypeface()) co_return;
    Task<> load = RunAsync(WorkerPool::Shared(), [fontFace] { fontFace->EnsureGlyphTypeface(); });
    co_await load;
}

// Width rounding of a flexible text: a fraction below 0.05 is cut, anything more rounds up.
float TlrRoundWidth(float w) { return w - std::floor(w) < 0.05f ? std::floor(w) : std::ceil(w); }
float TlrRoundHeight(float h) { return h - std::floor(h) < 0.25f ? std::floor(h) : std::ceil(h); }

} // namespace

// ---- Refresh

Task<> TextLayer::RefreshAsync(bool updateSize) {
    if (m_refreshBlocker.IsBlocked()) co_return;
    auto self = Self();
    std::weak_ptr<TextLayer> weak = self;
    Task<> run = m_layoutBottleneck.Invoke([weak]() -> Task<> {
        auto layer = weak.lock();
        if (!layer) return Task<>::CompletedTask();
        return layer->InitTextLayout();
    });
    co_await run;
    AfterRefresh(updateSize);
}

Task<> TextLayer::ForceRefreshAsync(bool updateSize) {
    auto self = Self();
    Task<> run = InitTextLayout();
    co_await run;
    AfterRefresh(updateSize);
}

void TextLayer::AfterRefresh(bool updateSize) {
    bool skipInvalidate = false;
    if (auto doc = Document())
        if (auto* layout = doc->LayoutService()) skipInvalidate = layout->Blocker().IsBlocked();
    std::weak_ptr<TextLayer> weak = Self();
    GlThread::PushOrRun([weak, updateSize, skipInvalidate] {
        auto layer = weak.lock();
        if (!layer) return;
        // a size is only taken from the last of several runs
        layer->PostRefresh(updateSize && layer->IsLayoutIdle(), skipInvalidate);
    });
}

void TextLayer::PostRefresh(bool updateSize, bool skipInvalidate) {
    if (updateSize) UpdateSizeFromText(skipInvalidate);
    SetDirty();
    OnLayerChanged(6);
}

Task<> TextLayer::InitTextLayout() {
    auto self = Self();
    ++m_layoutRuns;
    try {
        TryFixInlines(true);
        Task<std::shared_ptr<Ostrel::Text::TextLayout>> build = BuildTextLayout();
        std::shared_ptr<Ostrel::Text::TextLayout> layout = co_await build;
        const bool editing = IsTextEditing();
        std::optional<gfx::SKRect> clip;
        if (m_textBehavior == Ostrel::TextBehavior::Fixed && !editing && ClipContent())
            clip = gfx::SKRect{0, 0, Width(), Height()};
        auto drawing = std::make_shared<Ostrel::Text::TextDrawing>(*layout, clip, VerticalAlignment(), Height());
        if (!editing && IsMultiPath()) {
            std::shared_ptr<PathLayer> pathLayer;
            if (DrawOnPath() && IsActuallyDrawnOnPath(&pathLayer)) {
                auto path = GetPathOnPath(*pathLayer, *layout);
                drawing->SetMultiPath(path ? std::make_shared<const Paths::MultiPath>(std::move(*path)) : nullptr);
                drawing->SetIsOnPath(true);
            } else {
                float offset = drawing->VerticalOffset();
                auto outlineClip = OutlineClip();
                Task<std::shared_ptr<const Paths::MultiPath>> outline =
                    RunAsync(WorkerPool::Shared(),
                             [layout, offset, outlineClip] { return BuildOutline(*layout, offset, outlineClip); });
                drawing->SetMultiPath(co_await outline);
            }
        }
        auto old = std::exchange(m_textDrawing, drawing);
        if (old) old->Dispose();
        layout->Dispose();
        SetDirty();
    } catch (const std::exception& e) {
        // the drawing stays as it was; the next request lays the text out again
        Logger::Log(std::string("Text layout failed: ") + e.what(), LogStatus::Fail);
        throw;
    }
}

Task<std::shared_ptr<Ostrel::Text::TextLayout>> TextLayer::BuildTextLayout() {
    auto self = Self();
    // Snapshot: later changes of the layer do not reach this layout.
    const bool truncating = Truncate() && !IsTextEditing();
    float availableWidth = TlrUnbounded;
    float availableHeight = TlrUnbounded;
    std::int32_t maxLines = truncating ? m_maxLines : 0;
    switch (m_textBehavior) {
        case Ostrel::TextBehavior::Flexible: {
            const Layer* parent = ParentLayer();
            bool layoutOwner = (IsLayoutLayer() && LayoutStrategy()) ||
                               (parent && parent->IsLayoutLayer() && parent->LayoutStrategy());
            if (layoutOwner && HasMinMaxSize()) {
                gfx::SKSize limited = ApplyMinMax(true, availableWidth, availableHeight);
                availableWidth = limited.width;
                availableHeight = limited.height;
            }
            break;
        }
        case Ostrel::TextBehavior::AutoHeight: availableWidth = Width(); break;
        case Ostrel::TextBehavior::Fixed:
            availableWidth = Width();
            if (truncating) availableHeight = Height();
            maxLines = 0;
            break;
    }
    const float minWidth = HasLayoutProperties() ? LayoutProperties().MinWidth : 0;
    auto style = Ostrel::Text::FormattedTextSource::CopyStyle(*m_baseTextStyle);
    auto text = std::make_shared<const std::u16string>(m_text);
    auto runs = GetInlinesClone(m_inlines);
    for (const auto& run : runs) run->Style()->Detach();
    std::vector<std::shared_ptr<IFontFace>> faces;
    for (const auto& run : runs) faces.push_back(run->Style()->FontFace());
    faces.push_back(m_baseTextStyle->FontFace());

    for (const auto& face : faces) {
        Task<> loaded = TlrEnsureGlyphTypeface(face);
        co_await loaded;
    }
    std::vector<std::shared_ptr<const InlineStyle>> inlines(runs.begin(), runs.end());
    auto make = [text, style, inlines = std::move(inlines), truncating, maxLines, minWidth, availableWidth,
                 availableHeight]() {
        auto source = std::make_shared<Ostrel::Text::FormattedTextSource>(text, style, inlines);
        return std::make_shared<Ostrel::Text::TextLayout>(source, style, truncating, maxLines, minWidth, availableWidth,
                                                          availableHeight);
    };
    Task<std::shared_ptr<Ostrel::Text::TextLayout>> laid =
        Ostrel::Text::TextTaskLauncher::Run(std::move(make), std::int32_t(text->size()));
    co_return co_await laid;
}

Task<std::int32_t> TextLayer::GetTextLayerLengthAsync(float width, float height) {
    auto self = Self();
    auto face = m_baseTextStyle->FontFace();
    Task<> loaded = TlrEnsureGlyphTypeface(face);
    co_await loaded;
    float perPoint = face && face->LineSpacingPerSize() ? *face->LineSpacingPerSize() : 1.2f;
    float characterWidth = perPoint * m_baseTextStyle->FontSize() * 0.5f;
    Task<float> lineHeightTask = m_baseTextStyle->GetLineHeightAsync();
    float lineHeight = co_await lineHeightTask;
    float lines = std::max(1.0f, std::nearbyint(height / lineHeight));
    float perLine = width / (characterWidth + m_baseTextStyle->Kerning());
    co_return std::int32_t(std::ceil(lines * perLine));
}

bool TextLayer::IsOnScreen() const {
    auto doc = Document();
    auto* render = doc ? doc->RenderService() : nullptr;
    return render && NodeRenderingExtensions::IsOnScreen(*this, render->VisibleArea());
}

void TextLayer::OnImageOrVariableUpdated() {
    if (IsOnScreen()) {
        (void)RefreshAsync(true);
    } else if (m_textDrawing) {
        m_textDrawing->Dispose();
        m_textDrawing.reset();
    }
    StyledLayer::OnImageOrVariableUpdated();
}

// ---- Sizing and behaviour

void TextLayer::UpdateSizeFromText(bool skipInvalidate) {
    switch (m_textBehavior) {
        case Ostrel::TextBehavior::Flexible: CalculateSizeInternal(skipInvalidate); break;
        case Ostrel::TextBehavior::AutoHeight: CalculateHeightInternal(skipInvalidate); break;
        case Ostrel::TextBehavior::Fixed: {
            if (skipInvalidate) break;
            const Layer* parent = ParentLayer();
            const auto* strategy = parent && parent->IsLayoutLayer()
                                       ? dynamic_cast<const AutoLayoutStrategy*>(parent->LayoutStrategy())
                                       : nullptr;
            if (strategy && strategy->IsTextBaselineAlignment()) InvalidateMeasure();
            break;
        }
    }
}

void TextLayer::CalculateSizeInternal(bool skipInvalidate) {
    if (!m_textDrawing) return;
    const gfx::SKRect& r = m_textDrawing->Bounds();
    float width = TlrRoundWidth(r.Width());
    float height = TlrRoundHeight(r.Height());
    if (width == TlrRoundWidth(Width()) && height == TlrRoundHeight(Height())) return;
    Resize(ResizeReasons::TextRefresh, width, height);
    if (!skipInvalidate && CanLayout()) InvalidateMeasure();
}

void TextLayer::CalculateHeightInternal(bool skipInvalidate) {
    if (!m_textDrawing) return;
    const gfx::SKRect& r = m_textDrawing->Bounds();
    float height = r.bottom - r.top;
    if (Height() == height) return;
    Resize(ResizeReasons::TextRefresh, Width(), height);
    if (!skipInvalidate && CanLayout()) InvalidateMeasure();
}

void TextLayer::ResizeAndTryInvalidate(ResizeReasons reasons, float width, float height) {
    if (width == Width() && height == Height()) return;
    Resize(reasons, width, height);
    if (!HasLayerFlag(LayerFlags::IsUserResizing) && CanLayout()) InvalidateMeasure();
}

int TextLayer::GetTextSizeChangeType(const SizeChange& change) {
    bool width = std::fabs(change.OldSize.width - change.NewSize.width) >= 0.0001f;
    bool height = std::fabs(change.OldSize.height - change.NewSize.height) >= 0.0001f;
    return width && height ? 3 : height ? 2 : width ? 1 : 0;
}

void TextLayer::UpdateTextBehavior(const SizeChange& change) {
    if (HasAny(change.Reason, ResizeReasons::AutoLayout | ResizeReasons::TextRefresh | ResizeReasons::Scale |
                                  ResizeReasons::GroupBoundsUpdate))
        return;
    Ostrel::TextBehavior behavior = m_textBehavior;
    switch (GetTextSizeChangeType(change)) {
        case 1:
            if (behavior == Ostrel::TextBehavior::Flexible) behavior = Ostrel::TextBehavior::AutoHeight;
            break;
        case 2:
        case 3: {
            if (behavior == Ostrel::TextBehavior::Fixed) break;
            bool inGroup = false;
            for (const Layer* p = ParentLayer(); p && !inGroup; p = p->ParentLayer())
                inGroup = dynamic_cast<const GroupBase*>(p) != nullptr;
            if (inGroup && !HasLayerFlag(LayerFlags::IsUserResizing)) break;
            behavior = Ostrel::TextBehavior::Fixed;
            break;
        }
        default: break;
    }
    SetTextBehavior(behavior, false, true);
}

void TextLayer::SetTextBehavior(Ostrel::TextBehavior behavior, bool refresh, bool resetFill) {
    if (behavior == m_textBehavior) return;
    m_textBehavior = behavior;
    if (behavior == Ostrel::TextBehavior::Flexible || behavior == Ostrel::TextBehavior::AutoHeight)
        SetVerticalAlignment(TextVerticalAlignment::Top);
    if (resetFill && CanLayout()) {
        SetLayerFlag(LayerFlags::LayoutStretch, false);
        SetLayerFlag(LayerFlags::LayoutGrowStretch, false);
    }
    auto notify = [](const std::shared_ptr<TextLayer>& layer) {
        if (!layer->HasLayerFlag(LayerFlags::IsUserResizing)) layer->RaisePropertyChanged(Pca::TextBehavior());
    };
    if (!refresh) {
        notify(Self());
        return;
    }
    auto self = Self();
    Task<> refreshed = RefreshAsync(true);
    refreshed.OnCompleted([self, notify] { notify(self); });
}

void TextLayer::ShiftPosition(const SizeChange& change) {
    float f = 0;
    switch (HorizontalAlignment()) {
        case TextHorizontalAlignment::Right: f = 1; break;
        case TextHorizontalAlignment::Center: f = 0.5f; break;
        default: break;
    }
    float d = (change.NewSize.width - change.OldSize.width) * f;
    if (d == 0) return;
    const Maths::Matrix& m = Transform();
    SetPos(m.TransX() - m.ScaleX() * d, m.TransY() - m.SkewY() * d);
}

void TextLayer::OnSizeChanged(const SizeChange& change) {
    StyledLayer::OnSizeChanged(change);
    if (HasAny(change.Reason, ResizeReasons::StateRestore | ResizeReasons::Initialization | ResizeReasons::Silent |
                                  ResizeReasons::CloneFill))
        return;
    if (change.OldSize == change.NewSize) return;
    bool textRefresh = HasAny(change.Reason, ResizeReasons::TextRefresh);
    if (!textRefresh && !InsideInstance()) UpdateTextBehavior(change);
    if (textRefresh) {
        if (m_textBehavior == Ostrel::TextBehavior::Flexible) ShiftPosition(change);
    } else {
        bool updateSize =
            change.NewSize.width > 0 && change.NewSize.height > 0 && m_textBehavior == Ostrel::TextBehavior::AutoHeight;
        (void)RefreshAsync(updateSize);
    }
}

void TextLayer::ResizeForArrange(ResizeReasons reasons, float width, float height) {
    // the size hook lays the text out again for the new box
    Resize(reasons, width, height);
}

std::optional<float> TextLayer::FirstBaseline() const {
    if (!m_textDrawing || m_textDrawing->LineCount() == 0) return std::nullopt;
    const gfx::SKPath& baselines = m_textDrawing->Baselines();
    if (baselines.PointCount() == 0) return std::nullopt;
    return baselines.GetPoint(0).y;
}

} // namespace Ostrel::Vaz
