#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "model/BoxLayer.h"
#include "model/LayoutGrids.h"
#include "model/Rulers.h"
#include "platform/base/EnumFlags.h"
#include "style/Forward.h"

namespace Ostrel {
class IClock;
class TextStyle;
} // namespace Ostrel

namespace Ostrel::Text {
class TextLine;
}

namespace Ostrel::Vaz {

class ComponentLayer;
class IGroupLayout;
struct OverlaySettings;

// The switches of a frame, stored by the document formats under their own keys.
enum class FrameFlags : std::uint16_t {
    None = 0,
    // The frame is a starting point of a prototype.
    FlowHome = 0x0001,
    // Set on every new frame; nothing in the model reads it.
    Initial = 0x0002,
    // Exports paint the background colour.
    IncludeBackgroundColorInExport = 0x0004,
    // Components: the component comes from another library.
    ForeignComponent = 0x0010,
    // Components: instances paint the background.
    IncludeBackgroundColorInInstance = 0x0020,
    // Components: a predefined component.
    Predefined = 0x0040,
    // The frame is a prototype overlay.
    IsOverlay = 0x0080,
    // The title label is being built.
    TitleBuilding = 0x0100,
    // The canvas overlays draw the title label.
    ShowTitle = 0x0200,
    // The title label is built and current.
    TitleReady = 0x0400,
};

OSTREL_ENUM_FLAGS(FrameFlags)

// A frame (artboard): the box users draw on a page to hold a screen, with a background colour (optionally
// following a colour variable), layout grids, rulers with guides and prototype settings. Components derive
// from it. Render thread only.
class FrameLayer : public BoxLayer {
public:
    static constexpr std::string_view DefaultName = "Frame";
    static constexpr Vaz::FrameFlags DefaultFrameFlags =
        Vaz::FrameFlags::Initial | Vaz::FrameFlags::IncludeBackgroundColorInExport | Vaz::FrameFlags::ShowTitle;
    static constexpr gfx::SKColor DefaultBackgroundColor{0xFFFFFFFFu};

    // Named "Frame", clipping its content, ignoring masks, with an opaque white background colour (not
    // shown until HasBackground is set).
    explicit FrameLayer(std::weak_ptr<IDoc> document);
    ~FrameLayer() override;
    using Layer::Dispose;
    using Layer::Draw;

    // The group layout record of imported files; kept, cloned and written back, not applied.
    const std::shared_ptr<IGroupLayout>& GroupLayout() const { return m_groupLayout; }
    void SetGroupLayout(std::shared_ptr<IGroupLayout> value) { m_groupLayout = std::move(value); }

    // The layout grids; the shared empty list when there are none.
    const std::shared_ptr<const LayoutGrid::List>& Layouts() const { return m_layouts; }
    // Null stores the shared empty list.
    void SetLayouts(std::shared_ptr<const LayoutGrid::List> value);

    Vaz::Rulers& Rulers() { return m_rulers; }
    const Vaz::Rulers& Rulers() const { return m_rulers; }

    // The colour variable the background follows, or none.
    const std::shared_ptr<Ostrel::ColorVariable>& ColorVariable() const { return m_colorVariable; }
    // Nothing for the same variable. Otherwise follows the new one (taking its value as the background
    // colour); none keeps the last colour. Requests no redraw itself.
    void SetColorVariable(std::shared_ptr<Ostrel::ColorVariable> variable);

    // How the frame opens as a prototype overlay, and its backdrop; kept for the file formats.
    const std::shared_ptr<Vaz::OverlaySettings>& OverlaySettings() const { return m_overlaySettings; }
    void SetOverlaySettings(std::shared_ptr<Vaz::OverlaySettings> value) { m_overlaySettings = std::move(value); }
    const std::shared_ptr<VazStyle>& OverlayStyle() const { return m_overlayStyle; }
    void SetOverlayStyle(std::shared_ptr<VazStyle> value) { m_overlayStyle = std::move(value); }
    std::uint8_t OverlayInteraction() const { return m_overlayInteraction; }
    void SetOverlayInteraction(std::uint8_t value) { m_overlayInteraction = value; }

    // The raw switch word, for readers and writers.
    Vaz::FrameFlags FrameFlags() const { return m_frameFlags; }
    void SetFrameFlags(Vaz::FrameFlags value) { m_frameFlags = value; }
    bool HasFrameFlag(Vaz::FrameFlags bit) const;
    void SetFrameFlag(Vaz::FrameFlags bit, bool value);

    bool FlowHome() const { return HasFrameFlag(Vaz::FrameFlags::FlowHome); }
    void SetFlowHome(bool value) { SetFrameFlag(Vaz::FrameFlags::FlowHome, value); }
    bool IncludeBackgroundColorInExport() const {
        return HasFrameFlag(Vaz::FrameFlags::IncludeBackgroundColorInExport);
    }
    void SetIncludeBackgroundColorInExport(bool value) {
        SetFrameFlag(Vaz::FrameFlags::IncludeBackgroundColorInExport, value);
    }
    bool IncludeBackgroundColorInInstance() const {
        return HasFrameFlag(Vaz::FrameFlags::IncludeBackgroundColorInInstance);
    }
    void SetIncludeBackgroundColorInInstance(bool value) {
        SetFrameFlag(Vaz::FrameFlags::IncludeBackgroundColorInInstance, value);
    }
    bool IsOverlay() const { return HasFrameFlag(Vaz::FrameFlags::IsOverlay); }
    void SetIsOverlay(bool value) { SetFrameFlag(Vaz::FrameFlags::IsOverlay, value); }
    bool ShowTitle() const { return HasFrameFlag(Vaz::FrameFlags::ShowTitle); }
    void SetShowTitle(bool value) { SetFrameFlag(Vaz::FrameFlags::ShowTitle, value); }

    // Painted below the fills when HasBackground is set.
    gfx::SKColor BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(gfx::SKColor value) { m_backgroundColor = value; }
    bool HasBackground() const { return HasLayerFlag(LayerFlags::HasBackground); }
    void SetHasBackground(bool value) { SetLayerFlag(LayerFlags::HasBackground, value); }

    // The frame has a look of its own: corner radii, blur, opacity below 1, a blend mode, a visible fill
    // or border, or any shadow or inner shadow.
    bool IsStyledFrame() const;

    // Only an empty frame is hit by a click on its area; one with content is selected through its title
    // or its children. The node's hit-test bit is kept but not consulted.
    bool IsHitTestable() const override;

    // The background colour (unless this is an export that leaves it out), then the box drawing.
    void Draw(gfx::SKCanvas& canvas, Paint& paint, IDrawingSession& session, const RenderContext& context) override;

    // A new component of the same document made from this frame: its geometry, flags, background, rulers,
    // style, export options, grids, layout strategy and clones of its children (ids kept), under a new
    // component id. The frame itself does not change; its id, info, group layout and title stay behind.
    std::shared_ptr<ComponentLayer> ConvertToComponent();

    // ---- Title label (drawn by the canvas overlays; the frame only keeps it)
    // The formatted title; starts a build when there is none or it is out of date, so it may be none until
    // that build completes.
    std::shared_ptr<Text::TextLine> Title();
    // Formats the name (or "Frame" for a blank one) in the background; nothing while a build runs.
    void BuildLine();
    // Marks the title out of date and drops it a second later unless it was replaced meanwhile.
    void ResetTitle();
    // Whether a document-space point hits the title label, for the view's zoom and render scale.
    bool IsHitsLabel(float x, float y, float zoom, float renderScale = 1);
    // The label's text style (the canvas overlays' title properties), and the clock of the delayed drop.
    static std::shared_ptr<TextStyle> TitleTextStyle();
    static void SetTitleTextStyle(std::shared_ptr<TextStyle> style);
    static IClock& TitleClock();
    static void SetTitleClock(IClock* clock);

    std::shared_ptr<Layer> CloneConstruct(const std::shared_ptr<IDoc>& document) override;
    // The box copy, then the background, its variable, the prototype settings, rulers, group layout and
    // clones of the layout grids onto a frame. The overlay settings, style, switch and interaction stay.
    void CloneFill(Layer& target, bool keepIds, bool forInstance) override;

protected:
    // The box behaviour, then the children follow by their resizing constraints (not for a restore,
    // a set-up, a silent or cloning resize, or a fit to the content).
    void OnSizeChanged(const SizeChange& change) override;
    // Raises "Name", resets the title and redraws.
    void OnNameChanged(const std::string& newName, const std::string& oldName) override;
    // Resets the title, then the box disposal.
    void Dispose(bool disposing) override;

private:
    void OnColorVariableValueChanged();
    void DrawBackground(gfx::SKCanvas& canvas, Paint& paint);

    std::shared_ptr<IGroupLayout> m_groupLayout;
    std::shared_ptr<const LayoutGrid::List> m_layouts;
    Vaz::Rulers m_rulers;
    std::shared_ptr<Ostrel::ColorVariable> m_colorVariable;
    Subscription m_variableSubscription;
    std::shared_ptr<Vaz::OverlaySettings> m_overlaySettings;
    std::shared_ptr<VazStyle> m_overlayStyle;
    Vaz::FrameFlags m_frameFlags = DefaultFrameFlags;
    std::shared_ptr<Text::TextLine> m_title;
    std::uint8_t m_overlayInteraction = 0;
    gfx::SKColor m_backgroundColor = DefaultBackgroundColor;
};

} // namespace Ostrel::Vaz
