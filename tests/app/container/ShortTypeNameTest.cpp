#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeindex>

#include "app/container/TypeName.h"

namespace Ostrel::Testing {
namespace {
struct ISettingsService {};
template <class T>
struct Box {};
} // namespace

struct Outer {
    struct Inner {};
};

TEST(ShortTypeNameTest, DropsNamespacesAndEnclosingClasses) {
    const std::pair<std::type_index, std::string> cases[] = {
        {typeid(ISettingsService), "ISettingsService"},
        {typeid(Outer::Inner), "Inner"},
        {typeid(int), "int"},
        {typeid(Box<Outer::Inner>), "Box<Ostrel::Testing::Outer::Inner>"},
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(ShortTypeName(type), name);
}

} // namespace Ostrel::Testing
