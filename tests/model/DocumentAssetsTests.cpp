// Document assets, library records and the items taken from libraries.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TextTestSupport.h"
#include "model/DocumentAssets.h"
#include "model/ForeignLibraryItems.h"
#include "platform/base/Exceptions.h"
#include "style/ColorVariable.h"
#include "style/SharedStyle.h"
#include "style/VazGradient.h"
#include "style/VazStyle.h"

namespace Ostrel::Vaz {
namespace {

// The root of an open workspace document, which knows its address.
class WorkspaceDocument : public Testing::TestDocument {
public:
    static std::shared_ptr<WorkspaceDocument> Make(std::string url) {
        auto doc = std::make_shared<WorkspaceDocument>();
        doc->url = std::move(url);
        doc->InitializeRoot();
        return doc;
    }
    std::string WorkspaceUrl() const override { return url; }
    std::string url;
};

TEST(DocumentAssetsTest, CloneKeepsTheIdOnlyWhenAsked) {
    VazColorAsset color(std::string("Brand"), gfx::SKColor(0xFF3F51B5u));
    for (bool keepId : {true, false}) {
        auto copy = color.Clone(keepId);
        EXPECT_EQ(copy->Name(), std::optional<std::string>("Brand"));
        EXPECT_EQ(copy->Color(), gfx::SKColor(0xFF3F51B5u));
        EXPECT_EQ(copy->Id() == color.Id(), keepId);
    }
    // Every asset is made with an id of its own.
    EXPECT_NE(VazColorAsset().Id(), VazColorAsset().Id());
    EXPECT_NE(VazGradientAsset().Id(), VazGradientAsset().Id());
}

TEST(DocumentAssetsTest, GradientCloneOwnsItsGradient) {
    VazGradientAsset source;
    source.SetName(std::string("Sky"));
    source.Gradient()->SetType(GradientType::Radial);
    source.Gradient()->SetStops({std::make_shared<VazGradientStop>(0.0f, gfx::SKColor(0xFF000000u)),
                                 std::make_shared<VazGradientStop>(1.0f, gfx::SKColor(0xFFFFFFFFu))});

    auto copy = source.Clone(true);
    EXPECT_EQ(copy->Id(), source.Id());
    EXPECT_EQ(copy->Name(), source.Name());
    ASSERT_NE(copy->Gradient(), source.Gradient());
    EXPECT_TRUE(copy->Gradient()->Equals(*source.Gradient()));

    // Editing the copy's gradient, its stops included, leaves the source's as it was.
    copy->Gradient()->SetType(GradientType::Linear);
    copy->Gradient()->Stops()[1]->SetColor(gfx::SKColor(0xFFFF0000u));
    EXPECT_EQ(source.Gradient()->Type(), GradientType::Radial);
    EXPECT_EQ(source.Gradient()->Stops()[1]->Color(), gfx::SKColor(0xFFFFFFFFu));

    EXPECT_THROW(source.SetGradient(nullptr), ArgumentNullException);
}

TEST(LibInfoTest, KnownByItsIdAlone) {
    Guid id = Guid::NewGuid();
    LibInfo a{"https://workspace/doc/1", "Icons", id};
    LibInfo renamed{"", "Icons (old)", id};
    LibInfo other{"https://workspace/doc/1", "Icons", Guid::NewGuid()};
    EXPECT_TRUE(LibInfoExtensions::Equals(a, renamed));
    EXPECT_EQ(LibInfoExtensions::Hash(a), LibInfoExtensions::Hash(renamed));
    EXPECT_FALSE(LibInfoExtensions::Equals(a, other));
    EXPECT_EQ(LibInfoExtensions::ToString(a), "https://workspace/doc/1Icons");
}

TEST(LibInfoTest, MadeFromAnOpenDocumentOrALoadedLibrary) {
    auto open = WorkspaceDocument::Make("https://workspace/doc/7");
    open->SetName("Design");
    LibInfo info = LibInfoExtensions::FromDocument(*open);
    EXPECT_EQ(info.Url, "https://workspace/doc/7");
    EXPECT_EQ(info.Name, "Design");
    EXPECT_EQ(info.Id, open->Id());

    // A library document loaded for its items has no address of its own.
    auto library = Testing::TestDocument::Make();
    library->SetName("Kit");
    info = LibInfoExtensions::FromDocument(*library);
    EXPECT_EQ(info.Url, "");
    EXPECT_EQ(info.Name, "Kit");
    EXPECT_EQ(info.Id, library->Id());
}

TEST(ForeignItemsTest, SharedStyleIsAForeignCopyOfTheDocument) {
    auto doc = Testing::TestDocument::Make();
    auto library = std::make_shared<const LibInfo>(LibInfo{"", "Kit", Guid::NewGuid()});
    auto source = SharedStyle::Create();
    source->SetId(Guid::NewGuid());
    source->SetName("Buttons / Primary");
    source->Style().SetOpacity(0.5f);

    ForeignSharedStyle foreign(library, *source, std::weak_ptr<IDocBase>(doc));
    const SharedStyle& copy = *foreign.Style();
    EXPECT_NE(&copy, source.get());
    EXPECT_EQ(foreign.Library(), library);
    EXPECT_EQ(copy.Id(), source->Id());
    EXPECT_EQ(copy.Name(), "Buttons / Primary");
    EXPECT_EQ(copy.Style().Opacity(), 0.5f);
    EXPECT_TRUE(copy.IsForeign());
    EXPECT_FALSE(source->IsForeign());
    EXPECT_EQ(copy.Doc().get(), static_cast<IDocBase*>(doc.get()));
    EXPECT_EQ(foreign.ToString(), source->ToString());

    foreign.Style()->Style().SetOpacity(1.0f);
    EXPECT_EQ(source->Style().Opacity(), 0.5f);
    EXPECT_THROW(ForeignSharedStyle(nullptr, *source, {}), ArgumentNullException);
}

TEST(ForeignItemsTest, VariablesEqualBySameLibraryAndEqualVariable) {
    Guid libraryId = Guid::NewGuid();
    Guid variableId = Guid::NewGuid();
    auto lib = std::make_shared<const LibInfo>(LibInfo{"", "Kit", libraryId});
    auto sameLibRenamed = std::make_shared<const LibInfo>(LibInfo{"https://x", "Kit 2", libraryId});
    auto otherLib = std::make_shared<const LibInfo>(LibInfo{"", "Kit", Guid::NewGuid()});
    auto variable = [&](gfx::SKColor value) { return ColorVariable::Create(variableId, "Primary", value); };

    ForeignVariable base(lib, variable(gfx::SKColor(0xFF3F51B5u)));
    struct Case {
        const char* name;
        ForeignVariable other;
        bool equal;
    };
    Case cases[] = {
        {"same library by id, equal variable", {sameLibRenamed, variable(gfx::SKColor(0xFF3F51B5u))}, true},
        {"same instance of the variable", {lib, base.Variable()}, true},
        {"another library", {otherLib, variable(gfx::SKColor(0xFF3F51B5u))}, false},
        {"another value", {lib, variable(gfx::SKColor(0xFF000000u))}, false},
        {"no library", {nullptr, variable(gfx::SKColor(0xFF3F51B5u))}, false},
        {"no variable", {lib, nullptr}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base == c.other, c.equal) << c.name;
        EXPECT_EQ(c.other == base, c.equal) << c.name;
        if (c.equal) {
            EXPECT_EQ(base.GetHashCode(), c.other.GetHashCode()) << c.name;
        }
    }
    EXPECT_TRUE(base == base);
}

} // namespace
} // namespace Ostrel::Vaz
