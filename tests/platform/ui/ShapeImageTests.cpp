// Shapes (box shapes filling their box, outline shapes stretched into it) and images scaled by Stretch and
// StretchDirection.
#include "UiTestSupport.h"

#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/Shapes.h"

#include <functional>
#include <limits>

namespace Ostrel::UI::Testing {

class ShapeImageTest : public UiTest {};

TEST_F(ShapeImageTest, OutlineShapesMeasureAndStretchTheirCoordinates) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        UI::Stretch stretch;
        Size available;
        Size desired;
    };
    // A path whose outline spans (10,10)-(30,20).
    const std::vector<Case> cases = {
        {"none keeps the origin's offset", Stretch::None, Size(100, 100), Size(30, 20)},
        {"fill takes the space", Stretch::Fill, Size(100, 50), Size(100, 50)},
        {"fill without a limit keeps the size", Stretch::Fill, Size(inf, inf), Size(20, 10)},
        {"uniform fits the narrower way", Stretch::Uniform, Size(100, 100), Size(100, 50)},
        {"uniform to fill covers", Stretch::UniformToFill, Size(100, 100), Size(200, 100)},
        {"uniform with one limit", Stretch::Uniform, Size(inf, 30), Size(60, 30)},
    };
    for (const auto& c : cases) {
        auto path = std::make_shared<Shapes::Path>();
        path->SetData("M10,10 L30,10 L30,20 Z");
        path->SetStretch(c.stretch);
        path->Measure(c.available);
        EXPECT_EQ(path->DesiredSize(), c.desired) << c.what;
    }
    auto path = std::make_shared<Shapes::Path>();
    EXPECT_THROW(path->SetData("M10,10 L"), FormatException);
}

TEST_F(ShapeImageTest, ShapesDrawWhereTheirGeometrySays) {
    auto panel = std::make_shared<Canvas>();
    auto place = [&](std::shared_ptr<Control> c, double x, double y, double w = 0, double h = 0) {
        c->SetValue(Canvas::LeftProperty, x);
        c->SetValue(Canvas::TopProperty, y);
        if (w > 0) c->SetValue(Layoutable::WidthProperty, w);
        if (h > 0) c->SetValue(Layoutable::HeightProperty, h);
        panel->Children().Add(c);
    };
    auto rect = std::make_shared<Shapes::Rectangle>();
    rect->SetFill(Brush(0xFFFF0000));
    rect->SetStroke(Brush(0xFF0000FF));
    rect->SetStrokeThickness(2);
    place(rect, 0, 0, 40, 20);
    auto ellipse = std::make_shared<Shapes::Ellipse>();
    ellipse->SetFill(Brush(0xFF00FF00));
    place(ellipse, 50, 0, 40, 20);
    auto triangle = std::make_shared<Shapes::Polygon>();
    triangle->SetPoints({Point(0, 0), Point(20, 0), Point(0, 20)});
    triangle->SetFill(Brush(0xFF000000));
    place(triangle, 100, 0);
    auto line = std::make_shared<Shapes::Line>();
    line->SetValue(Shapes::Line::StartPointProperty, Point(0, 5));
    line->SetValue(Shapes::Line::EndPointProperty, Point(30, 5));
    line->SetStroke(Brush(0xFFFF00FF));
    line->SetStrokeThickness(2);
    place(line, 0, 40);
    MakeWindow();
    GetWindow().SetBackground(Brush(0xFFFFFFFF));
    Show(panel);
    auto frame = m_platform.CaptureFrame(GetWindow());
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t colour;
    };
    for (const auto& p : std::vector<Probe>{
             {"rectangle fill", 20, 10, 0xFFFF0000},
             {"rectangle stroke inside the box", 0, 10, 0xFF0000FF},
             {"ellipse centre", 70, 10, 0xFF00FF00},
             {"ellipse leaves its corners", 51, 1, 0xFFFFFFFF},
             {"polygon inside", 103, 3, 0xFF000000},
             {"polygon outside its diagonal", 117, 17, 0xFFFFFFFF},
             {"line", 15, 45, 0xFFFF00FF},
             {"below the line", 15, 48, 0xFFFFFFFF},
         })
        EXPECT_EQ(PixelAt(*frame, p.x, p.y), p.colour) << p.what;
    EXPECT_EQ(triangle->Bounds().GetSize(), Size(20, 20));
}

TEST_F(ShapeImageTest, ImagesScaleByStretchAndDirection) {
    gfx::SKImageInfo info(20, 10, gfx::SKColorType::Rgba8888, gfx::SKAlphaType::Unpremul);
    std::vector<std::uint8_t> pixels(20 * 10 * 4, 255);
    auto bitmap = std::make_shared<Bitmap>(gfx::SKImage::FromPixels(info, pixels.data(), 80));
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        Stretch stretch;
        StretchDirection direction;
        Size available;
        Size desired;
    };
    for (const auto& c : std::vector<Case>{
             {"natural size without limits", Stretch::Uniform, StretchDirection::Both, Size(inf, inf), Size(20, 10)},
             {"uniform up", Stretch::Uniform, StretchDirection::Both, Size(100, 100), Size(100, 50)},
             {"uniform down", Stretch::Uniform, StretchDirection::Both, Size(10, 100), Size(10, 5)},
             {"down only never grows", Stretch::Uniform, StretchDirection::DownOnly, Size(100, 100), Size(20, 10)},
             {"up only never shrinks", Stretch::Uniform, StretchDirection::UpOnly, Size(10, 100), Size(20, 10)},
             {"fill", Stretch::Fill, StretchDirection::Both, Size(30, 40), Size(30, 40)},
             {"none", Stretch::None, StretchDirection::Both, Size(5, 5), Size(20, 10)},
         }) {
        auto image = std::make_shared<Image>();
        image->SetSource(bitmap);
        image->SetStretch(c.stretch);
        image->SetStretchDirection(c.direction);
        image->Measure(c.available);
        EXPECT_EQ(image->DesiredSize(), c.desired) << c.what;
    }
    auto empty = std::make_shared<Image>();
    empty->Measure(Size(100, 100));
    EXPECT_EQ(empty->DesiredSize(), Size()) << "no source";
}

} // namespace Ostrel::UI::Testing
