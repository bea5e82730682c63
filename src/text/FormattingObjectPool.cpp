#include "text/FormattingObjectPool.h"

namespace Ostrel::Text {

FormattingObjectPool& FormattingObjectPool::Instance() {
    thread_local FormattingObjectPool pool;
    return pool;
}

} // namespace Ostrel::Text
