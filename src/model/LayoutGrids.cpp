#include "model/LayoutGrids.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/base/HashCombine.h"

namespace Ostrel::Vaz {

namespace {

// The alignments of both axes share their values: start, centre, end, stretch.
enum class AxisAlign { Start = 0, Center = 1, End = 2, Stretch = 3 };

struct Span {
    float from;
    float to;
};

// The stripes of columns (or rows) along one axis of the given extent.
std::vector<Span> AxisStripes(AxisAlign align, float offset, int count, float gutter, float size, float extent) {
    std::vector<Span> spans;
    if (count == 0) return spans;
    auto addClipped = [&](float from, float to) {
        float a = std::max(from, 0.0f);
        float b = std::min(extent, to);
        if (b > 0 && a < extent) spans.push_back({a, b});
    };
    switch (align) {
        case AxisAlign::Start: {
            float x = offset;
            for (int i = 0; i < count && x < extent; ++i) {
                addClipped(x, x + size);
                x += size + gutter;
            }
            break;
        }
        case AxisAlign::Center: {
            float total = size * static_cast<float>(count) + gutter * static_cast<float>(count - 1);
            float x = extent / 2 - total / 2;
            for (int i = 0; i < count; ++i) {
                addClipped(x, x + size);
                x += size + gutter;
            }
            break;
        }
        case AxisAlign::End: {
            float r = extent - offset;
            for (int i = 0; i < count; ++i) {
                if (r + size < 0) break;
                addClipped(r - size, r);
                r -= size + gutter;
            }
            break;
        }
        case AxisAlign::Stretch: {
            float w = (extent - 2 * offset - gutter * static_cast<float>(count - 1)) / static_cast<float>(count);
            if (!(w > 0)) break;
            for (int i = 0; i < count; ++i) {
                float from = offset + static_cast<float>(i) * (w + gutter);
                spans.push_back({from, from + w});
            }
            break;
        }
    }
    return spans;
}

// 0, step, 2·step, ... up to and including extent.
std::vector<float> LineStops(float step, float extent) {
    std::vector<float> stops;
    if (!std::isfinite(extent) || extent < 0) return stops;
    auto count = static_cast<std::size_t>(std::floor(static_cast<double>(extent) / step)) + 1;
    stops.reserve(count);
    for (std::size_t i = 0; i < count; ++i) stops.push_back(static_cast<float>(static_cast<double>(i) * step));
    return stops;
}

} // namespace

std::string_view LayoutGrid::TypeCode(GridLayoutType type) {
    switch (type) {
        case GridLayoutType::Grid: return "GRID";
        case GridLayoutType::Columns: return "COLS";
        case GridLayoutType::Rows: return "ROWS";
    }
    return {};
}

std::optional<GridLayoutType> LayoutGrid::FromTypeCode(std::string_view code) {
    for (GridLayoutType type : {GridLayoutType::Grid, GridLayoutType::Columns, GridLayoutType::Rows})
        if (TypeCode(type) == code) return type;
    return std::nullopt;
}

const std::shared_ptr<const LayoutGrid::List>& LayoutGrid::EmptyList() {
    static const std::shared_ptr<const List> empty = std::make_shared<const List>();
    return empty;
}

std::shared_ptr<const LayoutGrid::List> LayoutGrid::CloneList(const List& grids) {
    if (grids.empty()) return EmptyList();
    List copies;
    copies.reserve(grids.size());
    for (const auto& grid : grids) copies.push_back(grid ? grid->Clone() : nullptr);
    return std::make_shared<const List>(std::move(copies));
}

bool Grid::Equals(const LayoutGrid& other) const {
    if (other.Type() != Type()) return false;
    const auto& o = static_cast<const Grid&>(other);
    return Size == o.Size && ThickTimes == o.ThickTimes && Color == o.Color && IsEnabled == o.IsEnabled;
}

std::size_t Grid::GetHashCode() const { return HashOf(Size, ThickTimes, Color.value, IsEnabled); }

Grid::LinePositions Grid::Lines(float width, float height) const {
    if (Size < 1) return {};
    float step = static_cast<float>(Size);
    return {LineStops(step, width), LineStops(step, height)};
}

bool Columns::Equals(const LayoutGrid& other) const {
    if (other.Type() != Type()) return false;
    const auto& o = static_cast<const Columns&>(other);
    return Align == o.Align && Offset == o.Offset && Count == o.Count && Gutter == o.Gutter && Width == o.Width &&
           Color == o.Color && IsEnabled == o.IsEnabled;
}

std::size_t Columns::GetHashCode() const {
    return HashOf(static_cast<int>(Align), Offset, Count, Gutter, Width, Color.value, IsEnabled);
}

std::shared_ptr<Columns> Columns::MakeDefault() {
    auto columns = std::make_shared<Columns>();
    columns->Offset = 0;
    columns->Count = 12;
    columns->Gutter = 20;
    columns->Width = 60;
    columns->IsEnabled = true;
    columns->Align = LayoutHorizontalAlignment::Stretch;
    return columns;
}

std::vector<gfx::SKRect> Columns::Rects(float width, float height) const {
    std::vector<gfx::SKRect> rects;
    for (const Span& s : AxisStripes(static_cast<AxisAlign>(Align), static_cast<float>(Offset), Count,
                                     static_cast<float>(Gutter), static_cast<float>(Width), width))
        rects.emplace_back(s.from, 0, s.to, height);
    return rects;
}

bool Rows::Equals(const LayoutGrid& other) const {
    if (other.Type() != Type()) return false;
    const auto& o = static_cast<const Rows&>(other);
    return Align == o.Align && Offset == o.Offset && Count == o.Count && Gutter == o.Gutter && Height == o.Height &&
           Color == o.Color && IsEnabled == o.IsEnabled;
}

std::size_t Rows::GetHashCode() const {
    return HashOf(static_cast<int>(Align), Offset, Count, Gutter, Height, Color.value, IsEnabled);
}

std::shared_ptr<Rows> Rows::MakeDefault() {
    auto rows = std::make_shared<Rows>();
    rows->Gutter = 20;
    rows->Height = 40;
    rows->Offset = 0;
    rows->Count = 5;
    rows->IsEnabled = true;
    rows->Align = LayoutVerticalAlignment::Stretch;
    return rows;
}

std::vector<gfx::SKRect> Rows::Rects(float width, float height) const {
    std::vector<gfx::SKRect> rects;
    for (const Span& s : AxisStripes(static_cast<AxisAlign>(Align), static_cast<float>(Offset), Count,
                                     static_cast<float>(Gutter), static_cast<float>(Height), height))
        rects.emplace_back(0, s.from, width, s.to);
    return rects;
}

} // namespace Ostrel::Vaz
