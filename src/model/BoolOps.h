#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "geometry/VazPathBasic.h"
#include "gfx/PathOps.h"
#include "gfx/SKPath.h"
#include "model/BoolOp.h"
#include "model/LayerFlags.h"

namespace Ostrel::Vaz {
class Layer;
}

namespace Ostrel::Vaz::Paths {

using Ostrel::Paths::VazPathBasic;
using LayerList = std::span<const std::shared_ptr<Layer>>;

// What became of a combination beside its path. A refused or failed combination gives an empty or partial
// path for drawing; callers that store a result (turning layers into one path) must not store it.
struct BoolOpsStatus {
    // Some path operation failed and an empty path took its result's place.
    bool Failed = false;
    // The operands held more than 1000 layers: nothing was combined and the user was told.
    bool Oversize = false;

    bool Ok() const { return !Failed && !Oversize; }
};

// Combines the outlines (with borders) of sibling layers into one path by their boolean operations, in the
// space of their parent. The operation of a layer applies between it and everything below it (earlier in
// the list). Operands are read, never changed; render thread.
class BoolOps {
public:
    // Absent only without a list. status, when given, tells whether the result may be stored.
    static std::optional<VazPathBasic> Evaluate(const std::vector<std::shared_ptr<Layer>>* layers,
                                                gfx::SKPathFillType fillType, BoolOpsStatus* status = nullptr);

    // Two visible layers, a below b.
    static VazPathBasic EvaluatePair(Layer& a, Layer& b, gfx::SKPathFillType fillType, BoolOpsStatus* status = nullptr);
    // a's path with b's appended, under fillType; closed when both are.
    static VazPathBasic AddPair(const VazPathBasic& a, const VazPathBasic& b, gfx::SKPathFillType fillType);
    // Every visible outline appended in order.
    static VazPathBasic AddAll(LayerList layers, gfx::SKPathFillType fillType, bool isClosed);
    // Unites the layers, each mask clipping the layers above it up to one that ignores masks.
    static VazPathBasic AddAllWithMasks(LayerList layers, gfx::SKPathFillType fillType, bool isClosed,
                                        BoolOpsStatus* status = nullptr);
    // result united with the mask's outline (vector) or with the chunk clipped by it (alpha, luminance).
    // False when an operation failed; result then holds what was combined before the failure.
    static bool ApplyMaskToChunkAndUnionToResult(const gfx::SKPath& chunk, const gfx::SKPath& mask, gfx::SKPath& result,
                                                 MaskType maskType);
    // All operands at once through the op builder; none when it fails, or off the render thread while a
    // threaded render pipe is in use.
    static std::optional<gfx::SKPath> TryResolveWithOpBuilder(LayerList layers, gfx::SKPathFillType fillType);
    // The operands one by one with pairwise operations.
    static VazPathBasic ResolveWithPathOps(LayerList layers, gfx::SKPathFillType fillType,
                                           BoolOpsStatus* status = nullptr);

    // Every visible outline closed (true for none).
    static bool AllClosed(LayerList layers);
    // Not under a group parent, and every layer after the first has the operation None.
    static bool AllEmptyBoolOp(LayerList layers);
    // Under a group parent no mask; otherwise every outline closed and every operation None or Union.
    static bool CanPerformPerfOptimizedAdd(LayerList layers);
    // Union under a group parent, else the layer's own operation (none for None, Flatten and others).
    static std::optional<gfx::SKPathOp> GetOp(const Layer& layer);
    // The layer's parent unites its children honouring masks: exactly a plain group, or a box layer
    // (a layout layer that is not a group).
    static bool IsGroupParent(const Layer& layer);
    // Layers in the operands' subtrees, hidden ones included.
    static long long TotalNodes(LayerList layers);

    static constexpr int MaxNodes = 1000;
    static constexpr int PerfOptimizedAddMinCount = 33;

private:
    static std::optional<gfx::SKPathOp> GetOp(const Layer& layer, bool groupParent);
    static void ShowOversizeNotice(const std::shared_ptr<Layer>& first, long long count);
};

} // namespace Ostrel::Vaz::Paths
