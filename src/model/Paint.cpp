#include "model/Paint.h"

namespace Ostrel::Vaz {

Paint::Paint() {
    m_fill.SetIsAntialias(true);
    m_stroke.SetIsAntialias(true);
    m_stroke.SetStyle(gfx::SKPaintStyle::Stroke);
    m_stroke.SetStrokeWidth(1);
}

void Paint::FullClear() {
    for (gfx::SKPaint* paint : {&m_fill, &m_stroke}) {
        paint->SetShader(nullptr);
        paint->SetPathEffect(nullptr);
        paint->SetColorFilter(nullptr);
        paint->SetImageFilter(nullptr);
        paint->SetMaskFilter(nullptr);
    }
}

} // namespace Ostrel::Vaz
