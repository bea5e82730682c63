#pragma once

#include <memory>

#include "undo/base/UndoOperation.h"

namespace Ostrel::Vaz {
class ComponentLayer;
class FrameLayer;
class InstanceLayer;
class Layer;
class PageLayer;
class TextLayer;
class DocumentLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::Undo {

// The snapshot factories: each takes one layer (and the operation being built, whose IsPerformed decides
// whether the layer is reported as a changed part of its component) and returns its state record, the
// overrides state of the layer's top instance, or null.
class MakeState {
public:
    MakeState() = delete;
    using StatePtr = UndoBase::StatePtr;
    using Op = UndoBase::UndoOperation;

    // ---- Tree, creation, deletion, pages
    // Null for a layer inside an instance, a page, or a layer without a layer parent.
    static StatePtr Tree(Vaz::Layer& layer, Op& op);
    static StatePtr Create(Vaz::Layer& layer, Op& op);
    static StatePtr CreateWithoutChilds(Vaz::Layer& layer, Op& op);
    static StatePtr Delete(Vaz::Layer& layer, Op& op);
    static StatePtr DeleteAndUnregister(Vaz::Layer& layer, Op& op);
    static StatePtr PageCreate(Vaz::PageLayer& page, bool select);
    static StatePtr PageCreateWithChildren(Vaz::PageLayer& page);
    static StatePtr PageMove(Vaz::PageLayer& page);
    static StatePtr PageDelete(Vaz::PageLayer& page);
    static StatePtr IsComponentPage(Vaz::PageLayer& page);

    // ---- Style
    static StatePtr Fills(Vaz::Layer& layer, Op& op);
    static StatePtr Borders(Vaz::Layer& layer, Op& op);
    static StatePtr BorderOptions(Vaz::Layer& layer, Op& op);
    static StatePtr Shadows(Vaz::Layer& layer, Op& op);
    static StatePtr InnerShadows(Vaz::Layer& layer, Op& op);
    static StatePtr Blur(Vaz::Layer& layer, Op& op);
    static StatePtr ImageFilters(Vaz::Layer& layer, Op& op);
    static StatePtr Tint(Vaz::Layer& layer, Op& op);
    static StatePtr Opacity(Vaz::Layer& layer, Op& op);
    static StatePtr BlendMode(Vaz::Layer& layer, Op& op);
    static StatePtr WindingRule(Vaz::Layer& layer, Op& op);
    static StatePtr HeadNozzle(Vaz::Layer& layer, Op& op);
    static StatePtr TailNozzle(Vaz::Layer& layer, Op& op);
    static StatePtr Style(Vaz::Layer& layer, Op& op);

    // ---- Masks
    static StatePtr Mask(Vaz::Layer& layer, Op& op);
    static StatePtr IgnoreMask(Vaz::Layer& layer, Op& op);
    static StatePtr MaskType(Vaz::Layer& layer, Op& op);

    // ---- Geometry
    static StatePtr Size(Vaz::Layer& layer, Op& op);
    static StatePtr RenderMatrix(Vaz::Layer& layer, Op& op);
    static StatePtr LockAspect(Vaz::Layer& layer, Op& op);
    static StatePtr Constraint(Vaz::Layer& layer, Op& op);
    static StatePtr Nudge(Vaz::DocumentLayer& root);

    // ---- Components
    static StatePtr ComponentId(Vaz::InstanceLayer& instance, Op& op);
    static StatePtr Overrides(Vaz::InstanceLayer& instance, Op& op);
    // The overrides state of the instance that owns the layer; null when there is none or the operation's
    // current list already holds one for that instance.
    static StatePtr TopInstanceOverrides(Vaz::Layer& layer, Op& op);
    static StatePtr InstanceScale(Vaz::InstanceLayer& instance, Op& op);
    static StatePtr BackgroundInInstance(Vaz::Layer& frame, Op& op);
    static StatePtr ComponentType(Vaz::ComponentLayer& component);

    // ---- Layer properties
    static StatePtr BoolOp(Vaz::Layer& layer, Op& op);
    static StatePtr Name(Vaz::Layer& layer, Op& op);

    // ---- Prototyping
    // The layer's single link as text; none without a link or with several.
    static StatePtr Link(Vaz::Layer& layer, Op& op);
    static StatePtr FlowHome(Vaz::FrameLayer& frame);
    static StatePtr PrototypingFixPosition(Vaz::Layer& layer);
    static StatePtr MaintainScrollPosition(Vaz::Layer& layer);

    // ---- Layout
    static StatePtr LayoutStrategy(Vaz::Layer& container, Op& op);
    // Every setting of the container's auto layout, one record each; empty without an auto layout.
    static UndoBase::StateList AutoLayoutSettings(Vaz::Layer& container, Op& op);
    static StatePtr LayoutStretch(Vaz::Layer& layer, Op& op);
    static StatePtr LayoutPosition(Vaz::Layer& layer, Op& op);
    static StatePtr LayoutMinMax(Vaz::Layer& layer, Op& op);
    static StatePtr Rulers(Vaz::FrameLayer& frame);
    static StatePtr GridLayout(Vaz::FrameLayer& frame);

    // ---- Text
    static StatePtr TextValue(Vaz::TextLayer& text, Op& op);
    static StatePtr TextBehavior(Vaz::TextLayer& text, Op& op);
    static StatePtr TextTruncate(Vaz::TextLayer& text, Op& op);
    static StatePtr TextMaxLines(Vaz::TextLayer& text, Op& op);
    static StatePtr DrawTextOnPath(Vaz::TextLayer& text, Op& op);
    static StatePtr TextWarpGlyphs(Vaz::TextLayer& text, Op& op);
};

} // namespace Ostrel::Undo
