// Writing a page's layer list into JSON text and reading it back, for the layer record tests.
#pragma once

#include <memory>
#include <string>

#include "formats/native/reading/IVariableResolver.h"
#include "model/ILayersCollection.h"
#include "model/PageLayer.h"
#include "platform/base/Guid.h"

namespace Ostrel::Formats::Testing {

// A stable id made from one number, and its 22-character form, so that expected texts can name it.
Guid IdOf(std::uint8_t n);
std::string Short(std::uint8_t n);

// {"layers":[...]} for the page's children ({} when it has none).
std::string WriteLayerList(const Vaz::Layer& parent);
// A new page holding the layers of {"layers":[...]}, colour variables resolved by `variables` (a fresh set
// of test variables when none); throws what the reader throws.
std::shared_ptr<Vaz::PageLayer> ReadLayerList(const std::string& json,
                                              std::shared_ptr<IVariableResolver> variables = nullptr);

} // namespace Ostrel::Formats::Testing
