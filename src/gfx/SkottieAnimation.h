#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "gfx/SKBitmap.h"
#include "gfx/SKData.h"
#include "gfx/SKSize.h"

namespace gfx {

class SkottieInvalidationController;

namespace lottie {
struct Player;
}

// A Lottie (Bodymovin JSON) vector animation: parsed once, then seeked and rendered frame by frame into
// premultiplied BGRA pixels. Calls are safe from any thread (seek and render are serialised). Corrupt
// or unsupported data gives null from the factories, with the reason in error when asked; it never
// crashes the process.
//
// Times: the animation runs from its in point to its out point (in frames) at Fps() frames per second.
// Frames given to SeekFrame count from the in point; rendering shows whole frames.
class SkottieAnimation {
public:
    using Ptr = std::shared_ptr<SkottieAnimation>;

    // Parses animation JSON. External image assets are read from resourceFolder; an asset path that
    // leaves that folder is refused.
    static Ptr Make(std::string_view json, const std::filesystem::path& resourceFolder = {},
                    std::string* error = nullptr);
    static Ptr Make(const SKData& json, const std::filesystem::path& resourceFolder = {},
                    std::string* error = nullptr) {
        return Make(json.AsStringView(), resourceFolder, error);
    }
    // Reads and parses a file; its folder is the resource folder.
    static Ptr MakeFromFile(const std::filesystem::path& path, std::string* error = nullptr);

    ~SkottieAnimation();
    SkottieAnimation(const SkottieAnimation&) = delete;
    SkottieAnimation& operator=(const SkottieAnimation&) = delete;

    // The format version the file states ("v"); empty when absent.
    const std::string& Version() const { return m_version; }
    // (OutPoint - InPoint) / Fps, in seconds.
    double Duration() const { return (m_outPoint - m_inPoint) / m_fps; }
    double Fps() const { return m_fps; }
    double InPoint() const { return m_inPoint; }
    double OutPoint() const { return m_outPoint; }
    // Number of whole frames from the in point to the out point.
    int FrameCount() const { return m_frameCount; }
    // The animation's own size in pixels.
    SKSize Size() const { return m_size; }
    float Width() const { return m_size.width; }
    float Height() const { return m_size.height; }

    // Moves to a point given as a fraction of the duration (0 start, 1 end).
    void Seek(double t, SkottieInvalidationController* controller = nullptr);
    // Moves to a frame counted from the in point (fractions allowed; clamped to the animation).
    void SeekFrame(double frame, SkottieInvalidationController* controller = nullptr);
    // Moves to a time in seconds from the start (clamped to the animation).
    void SeekFrameTime(double seconds, SkottieInvalidationController* controller = nullptr);
    // The whole frame shown now, counted from the in point.
    int CurrentFrame() const;

    // Renders the current frame into width x height premultiplied BGRA pixels (rowBytes apart, at
    // least width * 4 and a multiple of 4), scaled to fit and centred, on a transparent background.
    // False, with nothing written, for an empty size or bad row length, and when the player does not
    // finish the frame within its time limit: the animation then stays broken and every later call
    // returns false at once. Loading (Make) is held to the same limit.
    bool Render(void* pixels, int width, int height, size_t rowBytes) const;
    // The current frame in a new bitmap (Bgra8888, premultiplied); a null bitmap for an empty size.
    SKBitmap Render(int width, int height) const;
    // The current frame at the animation's own size.
    SKBitmap Render() const;

private:
    SkottieAnimation() = default;

    std::shared_ptr<lottie::Player> m_player;
    std::string m_version;
    double m_fps = 30;
    double m_inPoint = 0;
    double m_outPoint = 0;
    int m_frameCount = 0;
    SKSize m_size;
    mutable std::mutex m_mutex;
    int m_frame = 0;                // guarded by m_mutex
    mutable bool m_stalled = false; // guarded by m_mutex
};

} // namespace gfx
