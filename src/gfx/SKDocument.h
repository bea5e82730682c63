#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "gfx/SKRect.h"

namespace gfx {

class SKCanvas;

// A multi-page vector document (PDF). Pages are drawn one at a time: BeginPage hands out a canvas in
// points (1/72 inch) that lives until EndPage. Paths, clips, images and linear and radial gradients stay
// vector; pixel work (image and colour filters on layers, sweep gradients) is embedded as images at one
// pixel per point, and mask filters are left out. Not synchronised.
class SKDocument {
public:
    using Ptr = std::shared_ptr<SKDocument>;

    // Writes to a file; null when it cannot be created.
    static Ptr CreatePdf(const std::string& path);
    // Writes to a stream, which must outlive the document.
    static Ptr CreatePdf(std::ostream& stream);

    ~SKDocument();
    SKDocument(const SKDocument&) = delete;
    SKDocument& operator=(const SKDocument&) = delete;

    // A new page of width × height points (ending one still open); null after Close, or for a size that
    // is not positive.
    SKCanvas* BeginPage(float width, float height, const SKRect* contentRect = nullptr);
    void EndPage();
    // Ends the open page and finishes the file. False when writing failed (or the document has no page).
    bool Close();
    // Stops without finishing the file.
    void Abort();
    int PageCount() const { return m_pages; }

    struct Impl;
    explicit SKDocument(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> m_impl;
    int m_pages = 0;
};

} // namespace gfx
