#include "render/ViewPortPaddingManager.h"

#include <cmath>

#include "render/ViewPort.h"

namespace Ostrel::Rendering {

namespace {
constexpr float Tolerance = 1e-10f;
} // namespace

ViewPortPaddingManager::ViewPortPaddingManager(std::shared_ptr<Rendering::ViewPort> viewPort)
    : m_viewPort(std::move(viewPort)) {}

void ViewPortPaddingManager::Change(bool& field, bool value) {
    if (field == value) return;
    field = value;
    Update();
}

void ViewPortPaddingManager::Change(float& field, float value) {
    // A NaN compares unequal to everything and so always counts as a change.
    if (std::fabs(field - value) < Tolerance) return;
    field = value;
    Update();
}

void ViewPortPaddingManager::SetIsRtl(bool value) { Change(m_isRtl, value); }
void ViewPortPaddingManager::SetShowRulers(bool value) { Change(m_showRulers, value); }
void ViewPortPaddingManager::SetInspectorsEnabledInSettings(bool value) {
    Change(m_inspectorsEnabledInSettings, value);
}
void ViewPortPaddingManager::SetShowLeftPanel(bool value) { Change(m_showLeftPanel, value); }
void ViewPortPaddingManager::SetShowToolBar(bool value) { Change(m_showToolBar, value); }
void ViewPortPaddingManager::SetShowInspectorsPanel(bool value) { Change(m_showInspectorsPanel, value); }
void ViewPortPaddingManager::SetPresentationMode(bool value) { Change(m_presentationMode, value); }
void ViewPortPaddingManager::SetSmallSideBar(bool value) { Change(m_smallSideBar, value); }
void ViewPortPaddingManager::SetTopPadding(float value) { Change(m_topPadding, value); }
void ViewPortPaddingManager::SetLeftPanelWidth(float value) { Change(m_leftPanelWidth, value); }

void ViewPortPaddingManager::Update() {
    if (!m_viewPort) return;
    if (m_presentationMode) {
        m_viewPort->SetPadding(Maths::Thickness(0, 0, 0, 0));
        return;
    }
    float rulers = m_showRulers ? RulerSize : 0;
    m_sideBarWidth = rulers + (m_smallSideBar ? SideBarWidthSmall : SideBarWidthNormal);
    float nearSide = m_sideBarWidth + (m_showLeftPanel ? m_leftPanelWidth : 0) + (m_showToolBar ? ToolBarWidth : 0);
    float farSide = m_showInspectorsPanel && m_inspectorsEnabledInSettings ? InspectorsPanelWidth : 0;
    float top = m_topPadding + rulers;
    if (m_isRtl)
        m_viewPort->SetPadding(Maths::Thickness(farSide, top, nearSide, 0));
    else
        m_viewPort->SetPadding(Maths::Thickness(nearSide, top, farSide, 0));
}

} // namespace Ostrel::Rendering
