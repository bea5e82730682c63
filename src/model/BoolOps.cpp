#include "model/BoolOps.h"

#include <string>

#include "app/base/ITabsServiceBase.h"
#include "app/container/IoC.h"
#include "app/localization/LocKeyExtensions.h"
#include "app/logging/Logger.h"
#include "app/notifications/ActionToast.h"
#include "app/notifications/IToastService.h"
#include "app/threading/GlThread.h"
#include "gfx/SKOpBuilder.h"
#include "model/BoolOpsRevealService.h"
#include "model/GroupLayer.h"
#include "model/IDoc.h"
#include "model/Layer.h"

namespace Ostrel::Vaz::Paths {

namespace {

gfx::SKPath EmptyPath(gfx::SKPathFillType fillType) {
    gfx::SKPath path;
    path.SetFillType(fillType);
    return path;
}

BoolOp OpOf(const Layer& layer) { return layer.BooleanOperation(); }

void MarkFailed(BoolOpsStatus* status, const char* what) {
    if (status) status->Failed = true;
    Logger::Log(std::string("Boolean operation failed: ") + what, LogStatus::Fail);
}

// one ∘ other, or an empty path with fillType when the operation fails.
gfx::SKPath OpOrEmpty(const gfx::SKPath& one, const gfx::SKPath& other, gfx::SKPathOp op, gfx::SKPathFillType fillType,
                      BoolOpsStatus* status) {
    gfx::SKPath result;
    if (gfx::Op(one, other, op, result)) return result;
    MarkFailed(status, "path operation");
    return EmptyPath(fillType);
}

// Off the render thread while a threaded render pipe is in use; without a pipe the caller owns the model.
bool IsOffRenderThread() {
    std::shared_ptr<IPipe> pipe;
    try {
        pipe = GlThread::Pipe();
    } catch (const std::exception&) {
        return false;
    }
    return pipe && !pipe->CheckAccess();
}

std::string Format(std::string text, long long value) {
    const std::string placeholder = "{0}";
    if (size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), std::to_string(value));
    return text;
}

} // namespace

bool BoolOps::IsGroupParent(const Layer& layer) {
    const Layer* parent = layer.ParentLayer();
    if (!parent) return false;
    // The plain group unites its children; every other group (the boolean shape group, classes derived
    // from the plain group) applies their operations. The other layout layers are boxes (frames among
    // them) and unite.
    if (GroupLayer::IsExactly(*parent)) return true;
    return parent->IsLayoutLayer() && !dynamic_cast<const GroupBase*>(parent);
}

std::optional<gfx::SKPathOp> BoolOps::GetOp(const Layer& layer) { return GetOp(layer, IsGroupParent(layer)); }

std::optional<gfx::SKPathOp> BoolOps::GetOp(const Layer& layer, bool groupParent) {
    if (groupParent) return gfx::SKPathOp::Union;
    switch (OpOf(layer)) {
        case BoolOp::Union: return gfx::SKPathOp::Union;
        case BoolOp::Difference: return gfx::SKPathOp::Difference;
        case BoolOp::Intersect: return gfx::SKPathOp::Intersect;
        case BoolOp::Xor: return gfx::SKPathOp::Xor;
        default: return std::nullopt;
    }
}

bool BoolOps::AllClosed(LayerList layers) {
    for (const auto& layer : layers)
        if (layer->IsVisible() && !layer->CombinedWithBorders().IsClosed()) return false;
    return true;
}

bool BoolOps::AllEmptyBoolOp(LayerList layers) {
    if (layers.empty() || IsGroupParent(*layers[0])) return false;
    for (size_t i = 1; i < layers.size(); ++i)
        if (OpOf(*layers[i]) != BoolOp::None) return false;
    return true;
}

bool BoolOps::CanPerformPerfOptimizedAdd(LayerList layers) {
    if (layers.empty()) return true;
    if (IsGroupParent(*layers[0])) {
        for (const auto& layer : layers)
            if (layer->IsMask()) return false;
        return true;
    }
    for (const auto& layer : layers) {
        BoolOp op = OpOf(*layer);
        if ((op != BoolOp::None && op != BoolOp::Union) || !layer->CombinedWithBorders().IsClosed()) return false;
    }
    return true;
}

long long BoolOps::TotalNodes(LayerList layers) {
    long long total = 0;
    for (const auto& layer : layers) total += layer->NodesCount();
    return total;
}

VazPathBasic BoolOps::AddPair(const VazPathBasic& a, const VazPathBasic& b, gfx::SKPathFillType fillType) {
    gfx::SKPath path = a.SkPath();
    path.SetFillType(fillType);
    path.AddPath(b.SkPath(), gfx::SKPathAddMode::Append);
    return VazPathBasic(std::move(path), a.IsClosed() && b.IsClosed(), true);
}

VazPathBasic BoolOps::AddAll(LayerList layers, gfx::SKPathFillType fillType, bool isClosed) {
    gfx::SKPath path = EmptyPath(fillType);
    for (const auto& layer : layers)
        if (layer->IsVisible()) path.AddPath(layer->CombinedWithBorders().SkPath(), gfx::SKPathAddMode::Append);
    return VazPathBasic(std::move(path), isClosed, true);
}

VazPathBasic BoolOps::EvaluatePair(Layer& a, Layer& b, gfx::SKPathFillType fillType, BoolOpsStatus* status) {
    VazPathBasic pa = a.CombinedWithBorders();
    VazPathBasic pb = b.CombinedWithBorders();
    if (IsGroupParent(a)) {
        if (a.IsMask() && !b.IgnoreMask()) {
            if (a.MaskType() == MaskType::Vector) return pa;
            if (pb.SkPath().IsEmpty()) return VazPathBasic::Empty();
            return VazPathBasic(OpOrEmpty(pa.SkPath(), pb.SkPath(), gfx::SKPathOp::Intersect, fillType, status), true,
                                true);
        }
        return AddPair(pa, pb, fillType);
    }
    std::optional<gfx::SKPathOp> op = GetOp(b, false);
    if (!op) return AddPair(pa, pb, fillType);
    const bool curved = pb.SkPath().SegmentMasks() != gfx::SKPathSegmentMask::Line;
    if (pb.IsClosed() || (!pb.IsLine() && curved))
        return VazPathBasic(OpOrEmpty(pa.SkPath(), pb.SkPath(), *op, fillType, status), true, true);
    // An open polyline or a line only joins the shape.
    return AddPair(pa, pb, fillType);
}

bool BoolOps::ApplyMaskToChunkAndUnionToResult(const gfx::SKPath& chunk, const gfx::SKPath& mask, gfx::SKPath& result,
                                               MaskType maskType) {
    gfx::SKPath outline = mask;
    if (maskType != MaskType::Vector) {
        if (chunk.IsEmpty()) return true;
        if (!gfx::Op(chunk, mask, gfx::SKPathOp::Intersect, outline)) return false;
    }
    return gfx::Op(result, outline, gfx::SKPathOp::Union, result);
}

VazPathBasic BoolOps::AddAllWithMasks(LayerList layers, gfx::SKPathFillType fillType, bool isClosed,
                                      BoolOpsStatus* status) {
    gfx::SKPath result = EmptyPath(fillType);
    gfx::SKPath chunk = EmptyPath(fillType);
    std::optional<gfx::SKPath> mask;
    MaskType maskType = MaskType::Vector;

    // A failed union keeps what was gathered before it.
    auto unite = [&](gfx::SKPath& into, const gfx::SKPath& path) {
        if (!gfx::Op(into, path, gfx::SKPathOp::Union, into)) MarkFailed(status, "union with masks");
    };
    auto finishChunk = [&] {
        if (!ApplyMaskToChunkAndUnionToResult(chunk, *mask, result, maskType)) MarkFailed(status, "mask");
        chunk = EmptyPath(fillType);
    };

    for (const auto& layer : layers) {
        if (!layer->IsVisible()) continue;
        VazPathBasic outline = layer->CombinedWithBorders();
        if (layer->IgnoreMask()) {
            if (mask) finishChunk();
            if (layer->IsMask()) {
                mask = outline.SkPath();
                maskType = layer->MaskType();
            } else {
                unite(chunk, outline.SkPath());
                mask.reset();
            }
        } else if (layer->IsMask()) {
            if (mask) finishChunk();
            mask = outline.SkPath();
            maskType = layer->MaskType();
        } else {
            unite(chunk, outline.SkPath());
        }
    }
    if (mask)
        finishChunk();
    else if (!chunk.IsEmpty())
        unite(result, chunk);
    return VazPathBasic(std::move(result), isClosed, true);
}

std::optional<gfx::SKPath> BoolOps::TryResolveWithOpBuilder(LayerList layers, gfx::SKPathFillType fillType) {
    if (IsOffRenderThread()) return std::nullopt;
    gfx::SKOpBuilder builder;
    bool first = true;
    for (const auto& layer : layers) {
        if (!layer->IsVisible()) continue;
        const VazPathBasic outline = layer->CombinedWithBorders();
        const gfx::SKPath& path = outline.SkPath();
        if (first) {
            builder.Add(path, gfx::SKPathOp::Union);
            first = false;
            continue;
        }
        std::optional<gfx::SKPathOp> op = GetOp(*layer);
        if (!op) op = fillType != gfx::SKPathFillType::Winding ? gfx::SKPathOp::Xor : gfx::SKPathOp::Union;
        builder.Add(path, *op);
    }
    gfx::SKPath result;
    if (!builder.Resolve(result)) return std::nullopt;
    return result;
}

VazPathBasic BoolOps::ResolveWithPathOps(LayerList layers, gfx::SKPathFillType fillType, BoolOpsStatus* status) {
    gfx::SKPath result = EmptyPath(fillType);
    bool first = true;
    bool previousClosed = false;
    bool appendNext = false;
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = *layers[i];
        if (!layer.IsVisible()) continue;
        VazPathBasic outline = layer.CombinedWithBorders();
        const gfx::SKPath& path = outline.SkPath();
        if (first) {
            first = false;
            if (outline.IsClosed())
                result = OpOrEmpty(EmptyPath(fillType), path, gfx::SKPathOp::Xor, fillType, status);
            else
                result.AddPath(path, gfx::SKPathAddMode::Append);
            previousClosed = outline.IsClosed();
            continue;
        }
        const BoolOp op = OpOf(layer);
        // A line between two closed shapes is left out; the shape after it joins unchanged when it unites.
        if (outline.IsLine() && i + 1 < layers.size() && op == BoolOp::Union &&
            layers[i + 1]->CombinedWithBorders().IsClosed()) {
            appendNext = OpOf(*layers[i + 1]) == BoolOp::Union;
            previousClosed = false;
            continue;
        }
        if ((!outline.IsClosed() && outline.IsLine()) || op == BoolOp::None || appendNext) {
            result.AddPath(path, gfx::SKPathAddMode::Append);
            appendNext = false;
        } else {
            gfx::SKPathOp skOp = gfx::SKPathOp::Union;
            switch (op) {
                case BoolOp::Difference: skOp = gfx::SKPathOp::Difference; break;
                case BoolOp::Intersect: skOp = gfx::SKPathOp::Intersect; break;
                case BoolOp::Xor: skOp = gfx::SKPathOp::Xor; break;
                default: break;
            }
            gfx::SKPath other = path;
            if (!previousClosed) {
                // Nothing closed lies below to cut: keep the accumulated shape as it is.
                if (skOp == gfx::SKPathOp::Union) {
                    skOp = gfx::SKPathOp::Xor;
                } else if (skOp != gfx::SKPathOp::Xor) {
                    skOp = gfx::SKPathOp::Difference;
                    other = gfx::SKPath();
                }
            }
            result = OpOrEmpty(result, other, skOp, fillType, status);
        }
        previousClosed = outline.IsClosed();
    }
    const bool isClosed = layers.empty() || layers.back()->CombinedWithBorders().IsClosed();
    return VazPathBasic(std::move(result), isClosed, true);
}

std::optional<VazPathBasic> BoolOps::Evaluate(const std::vector<std::shared_ptr<Layer>>* layerList,
                                              gfx::SKPathFillType fillType, BoolOpsStatus* status) {
    if (!layerList) return std::nullopt;
    BoolOpsStatus own;
    BoolOpsStatus& st = status ? *status : own;
    st = {};
    LayerList layers(*layerList);
    switch (layers.size()) {
        case 0: return VazPathBasic::Empty();
        case 1: return layers[0]->IsVisible() ? layers[0]->CombinedWithBorders() : VazPathBasic::Empty();
        case 2: {
            Layer& a = *layers[0];
            Layer& b = *layers[1];
            if (!a.IsVisible() && !b.IsVisible()) return VazPathBasic::Empty();
            if (!a.IsVisible()) return b.CombinedWithBorders();
            if (!b.IsVisible()) return a.CombinedWithBorders();
            return EvaluatePair(a, b, fillType, &st);
        }
        default: break;
    }

    if (AllEmptyBoolOp(layers)) return AddAll(layers, fillType, AllClosed(layers));
    if (static_cast<int>(layers.size()) >= PerfOptimizedAddMinCount && CanPerformPerfOptimizedAdd(layers))
        return AddAll(layers, gfx::SKPathFillType::Winding, true);
    if (IsGroupParent(*layers[0])) return AddAllWithMasks(layers, fillType, AllClosed(layers), &st);

    const long long total = TotalNodes(layers);
    if (total > MaxNodes) {
        st.Oversize = true;
        ShowOversizeNotice(layers[0], total);
        return VazPathBasic::Empty();
    }

    bool allClosedShapes = true;
    for (const auto& layer : layers) {
        VazPathBasic outline = layer->CombinedWithBorders();
        if (!outline.IsClosed() || outline.IsLine()) {
            allClosedShapes = false;
            break;
        }
    }
    if (allClosedShapes) {
        if (std::optional<gfx::SKPath> resolved = TryResolveWithOpBuilder(layers, fillType))
            return VazPathBasic(std::move(*resolved), true, true);
    }
    return ResolveWithPathOps(layers, fillType, &st);
}

void BoolOps::ShowOversizeNotice(const std::shared_ptr<Layer>& first, long long count) {
    Logger::Log("Boolean operation over " + std::to_string(count) + " layers refused", LogStatus::Fail);
    std::shared_ptr<IToastService> toasts;
    std::string text;
    std::string actionText;
    try {
        toasts = IoC::TryGet<IToastService>();
        if (!toasts) return;
        text = Format(LocKeyExtensions::GetString(LocKey::Error_HugeBoolOperation), count);
        actionText = LocKeyExtensions::GetString(LocKey::Action_Select);
    } catch (const std::exception& e) {
        Logger::Log(e);
        return;
    }
    std::weak_ptr<Layer> weakFirst = first;
    auto select = [weakFirst] {
        std::shared_ptr<Layer> layer = weakFirst.lock();
        if (!layer || layer->IsDisposed()) return;
        Layer* parent = layer->ParentLayer();
        std::shared_ptr<IDoc> document = layer->Document();
        std::shared_ptr<ITabsServiceBase> tabs = IoC::TabsService();
        if (!parent || !document || !tabs) return;
        std::shared_ptr<Ostrel::IDocBase> current = tabs->SelectedTabDoc();
        if (current.get() != static_cast<Ostrel::IDocBase*>(document.get())) return;
        std::shared_ptr<IBoolOpsRevealService> reveal = IoC::TryGet<IBoolOpsRevealService>(*document);
        if (reveal) reveal->SelectAndReveal(std::static_pointer_cast<Layer>(parent->shared_from_this()));
    };
    toasts->Show(std::make_shared<ActionToast>(ToastIconType::Warning, std::move(text), std::move(actionText),
                                               std::move(select), 8, 20));
}

} // namespace Ostrel::Vaz::Paths
