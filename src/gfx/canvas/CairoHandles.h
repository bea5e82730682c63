// Owners for Cairo objects: each holds one reference and drops it when it goes, so an exception between
// making and releasing a Cairo object cannot leak it. Private to gfx.
#pragma once

#include <memory>

#include <cairo.h>

namespace gfx::canvas {

namespace detail {

template <auto Release>
struct CairoRelease {
    template <typename T>
    void operator()(T* handle) const noexcept {
        Release(handle);
    }
};

} // namespace detail

using CairoContext = std::unique_ptr<cairo_t, detail::CairoRelease<cairo_destroy>>;
using CairoSurface = std::unique_ptr<cairo_surface_t, detail::CairoRelease<cairo_surface_destroy>>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, detail::CairoRelease<cairo_pattern_destroy>>;
using CairoPath = std::unique_ptr<cairo_path_t, detail::CairoRelease<cairo_path_destroy>>;

// A second owner of an object someone else holds too.
inline CairoContext ShareContext(cairo_t* cr) { return CairoContext(cairo_reference(cr)); }
inline CairoSurface ShareSurface(cairo_surface_t* surface) { return CairoSurface(cairo_surface_reference(surface)); }
inline CairoPattern SharePattern(cairo_pattern_t* pattern) { return CairoPattern(cairo_pattern_reference(pattern)); }

// cairo_save on construction, cairo_restore when it goes, whatever way the scope is left.
class CairoSavedState {
public:
    explicit CairoSavedState(cairo_t* cr) : m_cr(cr) { cairo_save(cr); }
    ~CairoSavedState() { cairo_restore(m_cr); }
    CairoSavedState(const CairoSavedState&) = delete;
    CairoSavedState& operator=(const CairoSavedState&) = delete;

private:
    cairo_t* m_cr;
};

} // namespace gfx::canvas
