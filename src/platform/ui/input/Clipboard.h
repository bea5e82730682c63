// The clipboard text controls cut, copy and paste through: an interface the platform implements (the
// window system's clipboard) and registers at start-up, and an in-memory one that is the default without a
// window system and the stand-in of tests.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Ostrel::UI {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // The text on the clipboard; none when it holds no text (or cannot be read).
    virtual std::optional<std::string> GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void Clear() = 0;
};

// Holds its text in the process.
class InMemoryClipboard final : public IClipboard {
public:
    std::optional<std::string> GetText() override { return m_text; }
    void SetText(const std::string& text) override { m_text = text; }
    void Clear() override { m_text.reset(); }

private:
    std::optional<std::string> m_text;
};

class Clipboard {
public:
    // The registered clipboard, else a process-wide in-memory one. UI thread.
    static std::shared_ptr<IClipboard> Current();
    // Null restores the in-memory default (emptied).
    static void SetCurrent(std::shared_ptr<IClipboard> clipboard);
};

} // namespace Ostrel::UI
