#include "gfx/SKPicture.h"

#include "gfx/SKCanvas.h"

namespace gfx {

void SKPicture::Playback(SKCanvas& canvas) const {
    int count = canvas.Save();
    SKMatrix base = canvas.TotalMatrix();
    for (const Op& op : m_ops) op(canvas, base);
    canvas.RestoreToCount(count);
}

} // namespace gfx
