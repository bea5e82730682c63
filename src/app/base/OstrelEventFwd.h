// Declares OstrelEvent for headers that only name it: OstrelEvent<> carries no argument, OstrelEvent<T> one T.
#pragma once

namespace Ostrel {

template <class T = void>
class OstrelEvent;

} // namespace Ostrel
