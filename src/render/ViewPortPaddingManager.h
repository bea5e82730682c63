#pragma once

#include <memory>

namespace Ostrel::Rendering {

class ViewPort;

// Works out from the panels shown which part of the canvas they cover and writes it into the canvas view
// port's Padding. Each setter updates the padding only when its value changed (floats: by 1e-10 or more).
// Lives with the canvas; render thread.
class ViewPortPaddingManager {
public:
    // Widths of the fixed canvas furniture, in device-independent units.
    static constexpr float RulerSize = 16;
    static constexpr float SideBarWidthNormal = 88;
    static constexpr float SideBarWidthSmall = 44;
    static constexpr float ToolBarWidth = 44;
    static constexpr float InspectorsPanelWidth = 248;

    explicit ViewPortPaddingManager(std::shared_ptr<Rendering::ViewPort> viewPort);

    const std::shared_ptr<Rendering::ViewPort>& ViewPort() const { return m_viewPort; }

    float LeftPanelWidth() const { return m_leftPanelWidth; }
    float TopPadding() const { return m_topPadding; }
    // Rulers plus the side bar, as of the last Update.
    float SideBarWidth() const { return m_sideBarWidth; }
    bool ShowRulers() const { return m_showRulers; }
    bool ShowInspectorsPanel() const { return m_showInspectorsPanel; }
    bool PresentationMode() const { return m_presentationMode; }
    bool InspectorsEnabledInSettings() const { return m_inspectorsEnabledInSettings; }
    bool IsRtl() const { return m_isRtl; }
    bool ShowLeftPanel() const { return m_showLeftPanel; }
    bool ShowToolBar() const { return m_showToolBar; }
    bool SmallSideBar() const { return m_smallSideBar; }

    void SetIsRtl(bool value);
    void SetShowRulers(bool value);
    void SetInspectorsEnabledInSettings(bool value);
    void SetShowLeftPanel(bool value);
    void SetShowToolBar(bool value);
    void SetShowInspectorsPanel(bool value);
    void SetPresentationMode(bool value);
    void SetSmallSideBar(bool value);
    void SetTopPadding(float value);
    void SetLeftPanelWidth(float value);

    // Writes the view port's Padding from the current switches: the side bar, left panel and toolbar on
    // the near side, the inspectors on the far side (mirrored right to left), rulers and TopPadding on top;
    // nothing at all in presentation mode.
    void Update();

private:
    void Change(bool& field, bool value);
    void Change(float& field, float value);

    std::shared_ptr<Rendering::ViewPort> m_viewPort;
    float m_leftPanelWidth = 0;
    float m_topPadding = 0;
    float m_sideBarWidth = 0;
    bool m_showRulers = false;
    bool m_showInspectorsPanel = true;
    bool m_presentationMode = false;
    bool m_inspectorsEnabledInSettings = true;
    bool m_isRtl = false;
    bool m_showLeftPanel = false;
    bool m_showToolBar = false;
    bool m_smallSideBar = false;
};

} // namespace Ostrel::Rendering
