#pragma once

namespace Ostrel {

// Log feature tag of voice comments.
inline constexpr const char* AudioFeature = "Comments   ";

} // namespace Ostrel
