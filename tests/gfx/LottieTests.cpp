#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gfx/SkottieAnimation.h"
#include "gfx/SkottieInvalidationController.h"
#include "gfx/lottie/TimeLimit.h"

using namespace gfx;

namespace {

const std::filesystem::path kLottie = std::filesystem::path(OSTREL_TEST_DATA) / "lottie";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

SkottieAnimation::Ptr LoadSquare() {
    std::string error;
    auto animation = SkottieAnimation::MakeFromFile(kLottie / "moving-square.json", &error);
    EXPECT_TRUE(animation) << error;
    return animation;
}

// Premultiplied BGRA of opaque red.
bool IsRed(const SKBitmap& b, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(b.GetPixels()) + size_t(y) * b.RowBytes() + size_t(x) * 4;
    return p[0] == 0 && p[1] == 0 && p[2] == 255 && p[3] == 255;
}
bool IsClear(const SKBitmap& b, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(b.GetPixels()) + size_t(y) * b.RowBytes() + size_t(x) * 4;
    return p[3] == 0;
}

} // namespace

TEST(LottieTest, ReadsTheHeaderOfAFile) {
    auto animation = LoadSquare();
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->Version(), "5.7.4");
    EXPECT_EQ(animation->Size(), SKSize(100, 50));
    EXPECT_DOUBLE_EQ(animation->Fps(), 30);
    EXPECT_DOUBLE_EQ(animation->InPoint(), 0);
    EXPECT_DOUBLE_EQ(animation->OutPoint(), 30);
    EXPECT_EQ(animation->FrameCount(), 30);
    EXPECT_DOUBLE_EQ(animation->Duration(), 1.0);
}

TEST(LottieTest, FirstAndLastFramesShowTheSquareAtEachEnd) {
    auto animation = LoadSquare();
    ASSERT_TRUE(animation);
    const SKBitmap first = animation->Render();
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first.ColorType(), SKColorType::Bgra8888);
    EXPECT_TRUE(IsRed(first, 15, 25));
    EXPECT_TRUE(IsClear(first, 85, 25));

    animation->SeekFrameTime(animation->Duration()); // past the end: the last frame stays
    EXPECT_EQ(animation->CurrentFrame(), 29);
    const SKBitmap last = animation->Render();
    EXPECT_TRUE(IsClear(last, 15, 25));
    EXPECT_TRUE(IsRed(last, 85, 25));
}

TEST(LottieTest, RendersScaledToTheBufferKeepingTheAspectRatio) {
    auto animation = LoadSquare();
    ASSERT_TRUE(animation);
    const SKBitmap big = animation->Render(200, 100);
    ASSERT_EQ(big.Width(), 200);
    EXPECT_TRUE(IsRed(big, 12, 32)); // the square spans 10..50 at twice the size
    EXPECT_TRUE(IsRed(big, 48, 68));
    EXPECT_TRUE(IsClear(big, 55, 50));

    // A square buffer letterboxes the 2:1 animation: the top quarter stays empty.
    const SKBitmap square = animation->Render(100, 100);
    EXPECT_TRUE(IsClear(square, 15, 10));
    EXPECT_TRUE(IsRed(square, 15, 50));

    std::vector<uint8_t> pixels(10 * 10 * 4);
    EXPECT_FALSE(animation->Render(pixels.data(), 10, 10, 39)) << "row length below width * 4";
    EXPECT_FALSE(animation->Render(pixels.data(), 0, 10, 40));
    EXPECT_TRUE(animation->Render(0, 0).IsNull());
}

TEST(LottieTest, SeekingReportsChangedFramesToTheController) {
    auto animation = LoadSquare();
    ASSERT_TRUE(animation);
    SkottieInvalidationController controller;
    controller.Begin();
    animation->SeekFrame(0, &controller);
    EXPECT_FALSE(controller.HasChanges()) << "already at frame 0";
    animation->Seek(0.5, &controller);
    EXPECT_EQ(animation->CurrentFrame(), 15);
    EXPECT_TRUE(controller.HasChanges());
    EXPECT_EQ(controller.Bounds(), SKRect(0, 0, 100, 50));
    controller.Reset();
    EXPECT_FALSE(controller.HasChanges());
}

TEST(LottieTest, FramesCountFromTheInPoint) {
    // The same square, its timeline moved to frames 10..40.
    std::string json = ReadText(kLottie / "moving-square.json");
    for (auto [from, to] : {std::pair<std::string, std::string>{"\"ip\":0,\"op\":30", "\"ip\":10,\"op\":40"},
                            {"\"t\":0,", "\"t\":10,"},
                            {"\"t\":29}", "\"t\":39}"}}) {
        for (size_t at; (at = json.find(from)) != std::string::npos;) json.replace(at, from.size(), to);
    }
    std::string error;
    auto animation = SkottieAnimation::Make(json, {}, &error);
    ASSERT_TRUE(animation) << error;
    EXPECT_EQ(animation->FrameCount(), 30);
    EXPECT_TRUE(IsRed(animation->Render(), 15, 25));
    animation->SeekFrame(29);
    EXPECT_TRUE(IsRed(animation->Render(), 85, 25));
}

TEST(LottieTest, RefusesBrokenAnimationsWithAReason) {
    const std::string square = ReadText(kLottie / "moving-square.json");
    auto replaced = [&square](std::string_view from, std::string_view to) {
        std::string s = square;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const struct {
        const char* name;
        std::string json;
        const char* reason;
    } cases[] = {
        {"truncated", ReadText(kLottie / "truncated.json"), "invalid JSON"},
        {"not JSON", "GIF89a\x01\x02", "invalid JSON"},
        {"trailing garbage", square + "}", "invalid JSON"},
        {"an array", "[1, 2, 3]", "not an object"},
        {"no layers", replaced("\"layers\":", "\"layerz\":"), "no layers"},
        {"zero width", replaced("\"w\":100", "\"w\":0"), "size"},
        {"huge height", replaced("\"h\":50", "\"h\":1e9"), "size"},
        {"no frame rate", replaced("\"fr\":30", "\"fr\":\"fast\""), "frame rate"},
        {"out before in", replaced("\"op\":30,\"w\"", "\"op\":-5,\"w\""), "in and out"},
        {"asset outside the folder",
         replaced("\"assets\":[]", R"("assets":[{"id":"i","w":1,"h":1,"u":"../../","p":"secret.png","e":0}])"),
         "leaves the resource folder"},
        {"absolute asset", replaced("\"assets\":[]", R"("assets":[{"id":"i","w":1,"h":1,"u":"/etc/","p":"x.png"}])"),
         "leaves the resource folder"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SkottieAnimation::Make(c.json, kLottie, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }

    std::string error;
    EXPECT_FALSE(SkottieAnimation::MakeFromFile(kLottie / "truncated.json", &error));
    EXPECT_NE(error.find("invalid JSON"), std::string::npos) << error;
    EXPECT_FALSE(SkottieAnimation::MakeFromFile(kLottie / "missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

namespace {

const std::string kRect = R"({"ty":"rc","d":1,"s":{"a":0,"k":[20,20]},"p":{"a":0,"k":[50,50]},"r":{"a":0,"k":0}})";
const std::string kFill = R"({"ty":"fl","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1})";

std::string ShapeLayer(const std::string& shapes) {
    return R"({"ty":4,"ind":1,"ip":0,"op":30,"st":0,"ks":{},"shapes":)" + shapes + "}";
}
std::string PrecompLayer(const std::string& id) {
    return R"({"ty":0,"refId":")" + id + R"(","ip":0,"op":30,"st":0,"ks":{},"w":100,"h":100})";
}
std::string Animation(const std::string& layers, const std::string& assets = "[]") {
    return R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":100,"h":100,"assets":)" + assets + R"(,"layers":[)" + layers +
           "]}";
}
std::string Repeated(const std::string& copies) {
    return ShapeLayer("[" + kRect + "," + kFill + R"(,{"ty":"rp","c":)" + copies +
                      R"(,"o":{"a":0,"k":0},"tr":{"p":{"a":0,"k":[1,0]},"a":{"a":0,"k":[0,0]},)" +
                      R"("s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},"so":{"a":0,"k":100},"eo":{"a":0,"k":100}}}])");
}

std::string Replaced(std::string s, std::string_view from, std::string_view to) {
    return s.replace(s.find(from), from.size(), to);
}

// Restores the player's time limit after a test that shortens it.
struct ShortTimeLimit {
    std::chrono::milliseconds saved = lottie::PlayerTimeLimit();
    explicit ShortTimeLimit(std::chrono::milliseconds limit) { lottie::SetPlayerTimeLimit(limit); }
    ~ShortTimeLimit() { lottie::SetPlayerTimeLimit(saved); }
};

} // namespace

TEST(LottieTest, RefusesWhatWouldExhaustThePlayerBeforeItSeesIt) {
    // Twenty precompositions deep, each showing the next twenty times: 20^5 layers from a small file.
    std::string wide = "[";
    for (int level = 0; level < 5; ++level) {
        std::string layers;
        for (int i = 0; i < 20; ++i)
            layers += std::string(i ? "," : "") + PrecompLayer("p" + std::to_string(level + 1));
        wide +=
            std::string(level ? "," : "") + R"({"id":"p)" + std::to_string(level) + R"(","layers":[)" + layers + "]}";
    }
    wide += R"(,{"id":"p5","layers":[)" + ShapeLayer("[" + kRect + "," + kFill + "]") + "]}]";
    const std::string star = R"({"ty":"sr","sy":2,"d":1,"pt":{"a":0,"k":1e8},"p":{"a":0,"k":[50,50]},)"
                             R"("r":{"a":0,"k":0},"or":{"a":0,"k":40},"os":{"a":0,"k":0}})";
    const struct {
        const char* name;
        std::string json;
        const char* reason;
    } cases[] = {
        {"deeply nested array", std::string(200000, '['), "nest deeper"},
        {"deeply nested member",
         Animation(ShapeLayer("[]")).insert(1, R"("x":)" + std::string(200, '[') + std::string(200, ']') + ","),
         "nest deeper"},
        {"repeater making a billion copies", Animation(Repeated(R"({"a":0,"k":1e9})")), "too large"},
        {"repeater animating to a billion copies",
         Animation(Repeated(R"({"a":1,"k":[{"t":0,"s":[1]},{"t":29,"s":[1e9]}]})")), "too large"},
        {"precomposition showing itself",
         Animation(PrecompLayer("a"), R"([{"id":"a","layers":[)" + PrecompLayer("a") + "]}]"), "contains itself"},
        {"wide tree of precompositions", Animation(PrecompLayer("p0"), wide), "too large"},
        {"star with a hundred million points", Animation(ShapeLayer("[" + star + "," + kFill + "]")), "star"},
        {"ten billion frames", Replaced(Animation(ShapeLayer("[]")), "\"op\":30,\"w\"", "\"op\":1e10,\"w\""),
         "in and out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SkottieAnimation::Make(c.json, {}, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // Within the bounds the same forms play.
    std::string error;
    auto repeated = SkottieAnimation::Make(Animation(Repeated(R"({"a":0,"k":5})")), {}, &error);
    ASSERT_TRUE(repeated) << error;
    EXPECT_FALSE(repeated->Render().IsNull());
    EXPECT_TRUE(SkottieAnimation::Make(Animation(
        PrecompLayer("a"), R"([{"id":"a","layers":[)" + ShapeLayer("[" + kRect + "," + kFill + "]") + "]}]")));
}

TEST(LottieTest, AFrameThePlayerCannotFinishDoesNotHoldTheCaller) {
    // A dashed outline of an ellipse a billion pixels wide: the player would dash it for hours.
    const std::string endless = Animation(
        ShapeLayer(R"([{"ty":"el","d":1,"s":{"a":0,"k":[1e9,1e9]},"p":{"a":0,"k":[50,50]}},)"
                   R"({"ty":"st","c":{"a":0,"k":[0,0,1,1]},"o":{"a":0,"k":100},"w":{"a":0,"k":3},)"
                   R"("lc":1,"lj":1,"ml":4,"d":[{"n":"d","v":{"a":0,"k":0.5}},{"n":"g","v":{"a":0,"k":0.5}}]}])"));
    ShortTimeLimit limit(std::chrono::milliseconds(300));
    std::string error;
    auto animation = SkottieAnimation::Make(endless, {}, &error);
    ASSERT_TRUE(animation) << error;
    EXPECT_TRUE(animation->Render(50, 50).IsNull());
    EXPECT_TRUE(animation->Render(50, 50).IsNull()); // given up on: refused at once
    animation.reset();
    // Other animations still play.
    auto square = LoadSquare();
    ASSERT_TRUE(square);
    EXPECT_TRUE(IsRed(square->Render(), 15, 25));
}
