#pragma once

namespace Ostrel {

class GeneratedTypeFactory;

// Rows of the application host's own injectable classes. The default GeneratedTypeFactory adds them
// before the rows of the areas above.
void AddAppRows(GeneratedTypeFactory& factory);

} // namespace Ostrel
