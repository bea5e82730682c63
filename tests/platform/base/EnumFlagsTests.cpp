#include <gtest/gtest.h>

#include <cstdint>

#include "platform/base/EnumFlags.h"

namespace Ostrel::Testing {
namespace {

enum class NarrowFlags : std::uint8_t { None = 0, A = 0x01, B = 0x02, High = 0x80 };
OSTREL_ENUM_FLAGS(NarrowFlags)

// The complement stays within the underlying type, so clearing one bit keeps every other bit.
static_assert(~NarrowFlags::A == static_cast<NarrowFlags>(0xFE));
static_assert(((NarrowFlags::A | NarrowFlags::High) & ~NarrowFlags::A) == NarrowFlags::High);
static_assert((NarrowFlags::A ^ NarrowFlags::B ^ NarrowFlags::A) == NarrowFlags::B);

TEST(EnumFlags, AssignmentFormsChangeTheOperand) {
    NarrowFlags flags = NarrowFlags::None;
    flags |= NarrowFlags::A | NarrowFlags::B;
    flags &= ~NarrowFlags::B;
    EXPECT_EQ(flags, NarrowFlags::A);
    flags ^= NarrowFlags::High;
    EXPECT_EQ(flags, NarrowFlags::A | NarrowFlags::High);
}

} // namespace
} // namespace Ostrel::Testing
