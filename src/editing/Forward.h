// Forward declarations of the editing area's types, for headers that only name them.
#pragma once

namespace Ostrel::Adorners {

class Adorner;
class AdornerQueries;
class AdornerTraverseExtensions;
class AdornersRoot;
class PreviewAdorner;

} // namespace Ostrel::Adorners
