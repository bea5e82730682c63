#pragma once

#include <memory>

namespace Ostrel::Rendering {
class IRenderDocument;
}

namespace Ostrel {

// A document built in memory for the "-sampleDocument" start: one page with frames, groups, shapes,
// paths, gradients, shadows, blurs, borders and masks, so that the canvas has something to show before
// documents are read from files.
std::shared_ptr<Rendering::IRenderDocument> BuildSampleDocument();

} // namespace Ostrel
