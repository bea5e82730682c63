#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gfx/SKColor.h"
#include "gfx/SKRect.h"

namespace Ostrel::Vaz {

// The kinds of layout grid a frame carries. Stored forms tag them "GRID", "COLS" and "ROWS".
enum class GridLayoutType : std::uint8_t { Grid = 0, Columns = 1, Rows = 2 };

enum class LayoutHorizontalAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Stretch = 3 };
enum class LayoutVerticalAlignment : std::uint8_t { Top = 0, Middle = 1, Bottom = 2, Stretch = 3 };

// One layout grid of a frame: a square grid, columns or rows. Plain data edited in place by the
// inspectors and the undo handlers; lengths are whole document units, colours ARGB.
class LayoutGrid {
public:
    using List = std::vector<std::shared_ptr<LayoutGrid>>;

    static constexpr gfx::SKColor DefaultColor{0x19FF0000u};

    virtual ~LayoutGrid() = default;

    virtual GridLayoutType Type() const = 0;
    // A new instance with every field copied, IsOpen included.
    virtual std::shared_ptr<LayoutGrid> Clone() const = 0;
    // Same kind and equal fields; IsOpen is not compared.
    virtual bool Equals(const LayoutGrid& other) const = 0;
    // Agrees with Equals.
    virtual std::size_t GetHashCode() const = 0;
    bool operator==(const LayoutGrid& other) const { return Equals(other); }

    // The four-letter code of a kind in stored forms, and back (none for an unknown code).
    static std::string_view TypeCode(GridLayoutType type);
    static std::optional<GridLayoutType> FromTypeCode(std::string_view code);

    // The one shared empty list (a frame without grids).
    static const std::shared_ptr<const List>& EmptyList();
    // A new list of clones of each grid, or the shared empty list when there are none.
    static std::shared_ptr<const List> CloneList(const List& grids);

    bool IsEnabled = true;
    // The grid's editor popup is open; transient, never stored or compared.
    bool IsOpen = false;
    gfx::SKColor Color = DefaultColor;

protected:
    LayoutGrid() = default;
    LayoutGrid(const LayoutGrid&) = default;
    LayoutGrid& operator=(const LayoutGrid&) = default;
};

// A square grid: lines every Size units in both directions.
class Grid final : public LayoutGrid {
public:
    // Where the lines of a grid lie in a frame: x of the vertical lines, y of the horizontal ones.
    struct LinePositions {
        std::vector<float> X;
        std::vector<float> Y;
    };

    GridLayoutType Type() const override { return GridLayoutType::Grid; }
    std::shared_ptr<LayoutGrid> Clone() const override { return std::make_shared<Grid>(*this); }
    bool Equals(const LayoutGrid& other) const override;
    std::size_t GetHashCode() const override;

    // Lines at 0, Size, 2·Size, ... up to and including the frame's width (height); none when Size < 1.
    LinePositions Lines(float width, float height) const;

    std::int32_t Size = 10;
    // Stored and compared with the grid; the drawing does not use it.
    std::int32_t ThickTimes = 10;
};

// Vertical column stripes spanning the frame's height.
class Columns final : public LayoutGrid {
public:
    GridLayoutType Type() const override { return GridLayoutType::Columns; }
    std::shared_ptr<LayoutGrid> Clone() const override { return std::make_shared<Columns>(*this); }
    bool Equals(const LayoutGrid& other) const override;
    std::size_t GetHashCode() const override;
    // Copies every field, IsOpen included (undo updates the live object in place).
    void ApplyPropertiesFrom(const Columns& other) { *this = other; }

    // The entry the inspector adds: 12 stretched columns, gutter 20, width 60.
    static std::shared_ptr<Columns> MakeDefault();

    // The stripes in a frame of the given size, in the frame's own space: left, centred and right columns
    // are clipped to the frame and those outside it left out; stretched ones are not clipped. Empty when
    // Count is 0 or a stretched column would have no width.
    std::vector<gfx::SKRect> Rects(float width, float height) const;

    // Margin from the left edge, the right edge or both (by Align); unused when centred.
    std::int32_t Offset = 0;
    std::int32_t Count = 0;
    std::int32_t Gutter = 0;
    // Unused when stretched.
    std::int32_t Width = 0;
    LayoutHorizontalAlignment Align = LayoutHorizontalAlignment::Left;
};

// Horizontal row stripes spanning the frame's width; the columns' rules on the vertical axis.
class Rows final : public LayoutGrid {
public:
    GridLayoutType Type() const override { return GridLayoutType::Rows; }
    std::shared_ptr<LayoutGrid> Clone() const override { return std::make_shared<Rows>(*this); }
    bool Equals(const LayoutGrid& other) const override;
    std::size_t GetHashCode() const override;
    void ApplyPropertiesFrom(const Rows& other) { *this = other; }

    // The entry the inspector adds: 5 stretched rows, gutter 20, height 40.
    static std::shared_ptr<Rows> MakeDefault();

    std::vector<gfx::SKRect> Rects(float width, float height) const;

    std::int32_t Gutter = 0;
    std::int32_t Height = 0;
    // Margin from the top, the bottom or both (by Align); unused when centred.
    std::int32_t Offset = 0;
    std::int32_t Count = 0;
    LayoutVerticalAlignment Align = LayoutVerticalAlignment::Top;
};

} // namespace Ostrel::Vaz
