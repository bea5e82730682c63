#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Selection.h"
#include "undo/IUndoDoc.h"
#include "undo/PostActionStates.h"

namespace Ostrel::Vaz {
class Layer;
class ShapeLayer;
} // namespace Ostrel::Vaz

namespace Ostrel::OpCommands {

using Undo::LayerList;
using Vaz::HasAll;
using Vaz::HasAny;
using Vaz::Pick;

// The names new layers take.
struct DefaultNodeNames {
    static constexpr const char* Group = "Group";
    static constexpr const char* Frame = "Frame";
    static constexpr const char* Mask = "Mask";
    static constexpr const char* Vector = "Vector";
    static constexpr const char* Path = "Path";
};

class CommandHelpers {
public:
    CommandHelpers() = delete;

    // The parent layers of the layers, distinct and non-null, in first-seen order.
    static LayerList Parents(const LayerList& layers);
    // Distinct, non-null, in first-seen order.
    static LayerList Distinct(const LayerList& layers);
    // Bottom-most first by tree position (a descendant before its ancestor).
    static LayerList BottomMostFirst(const LayerList& layers);
    // Top-most first by tree position.
    static LayerList TopMostFirst(const LayerList& layers);
    // Widens a list of layers about to leave their parents: a group or boolean group whose children are
    // all in the list goes in their place (at the front), and so on upwards.
    static LayerList WidenByEmptyGroups(LayerList layers);
    // Gives a new boolean group or flattened result the style of the first layer with a visible fill or
    // border (then of the first styled layer below them); a text source without fills lends its colour.
    static void ApplyStyleToShape(Vaz::Layer& shape, const LayerList& layers);
    // The layer's index among its parent's children (-1 without a parent).
    static int IndexInParent(const Vaz::Layer& layer);
    // The selection of the document, resolved to live layers.
    static LayerList Selection(Undo::IUndoDoc& doc);
    // What the layers are, with the document's view-only and export-only states: the flags every
    // can-execute test reads.
    static Pick Flags(Undo::IUndoDoc& doc, const LayerList& layers);
    static Pick SelectionFlags(Undo::IUndoDoc& doc) { return Flags(doc, doc.SelectedLayers()); }
    // The layers of the document whose prototype links lead to one of the frames among the layers, without
    // repeats, in tree order.
    static LayerList LinksTo(Undo::IUndoDoc& doc, const LayerList& layers);
    // Removes the prototype links of the layers.
    static void ClearLinks(const LayerList& layers);
    // Whether the layer is a mask or ignores masks.
    static void RaiseHasAppliedMasksOfSiblings(Vaz::Layer& layer);
};

} // namespace Ostrel::OpCommands
