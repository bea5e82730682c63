// Small real stand-ins for what a style talks to: its owner, a document image and the render pipe.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/threading/GlThread.h"
#include "platform/base/Guid.h"
#include "style/ColorVariable.h"
#include "style/ICachedImage.h"
#include "style/IStyleParent.h"

namespace StyleTest {

struct CountingParent : Ostrel::IStyleParent {
    int Updates = 0;
    void OnImageOrVariableUpdated() override { ++Updates; }
};

// An image that loads when the test says so.
class ManualImage : public Ostrel::ICachedImage {
public:
    ManualImage(int width, int height) : m_width(width), m_height(height) {}
    bool IsLoaded() const override { return m_loaded; }
    int PixelWidth() const override { return m_width; }
    int PixelHeight() const override { return m_height; }
    Ostrel::Task<> Loaded() const override { return m_source.Task(); }
    std::string ToString() const override { return "image.png"; }

    void FinishLoading() {
        m_loaded = true;
        m_source.SetResult();
    }
    void FailLoading() { m_source.SetException(std::make_exception_ptr(std::runtime_error("decode"))); }

private:
    int m_width;
    int m_height;
    bool m_loaded = false;
    Ostrel::TaskCompletionSource<> m_source;
};

// A render pipe whose queued actions run when the test drains it.
class QueuePipe : public Ostrel::IPipe {
public:
    bool CheckAccess() const override { return true; }
    void Enqueue(std::shared_ptr<Ostrel::IPipeAction>) override {}
    Ostrel::Event<Ostrel::IPipe&, std::exception_ptr>& UnhandledException() override { return m_unhandled; }
    void Add(std::function<void()> action) override { Queue.push_back(std::move(action)); }

    int Drain() {
        auto actions = std::move(Queue);
        Queue.clear();
        for (auto& a : actions) a();
        return static_cast<int>(actions.size());
    }

    std::vector<std::function<void()>> Queue;

private:
    Ostrel::Event<Ostrel::IPipe&, std::exception_ptr> m_unhandled;
};

// Installs a QueuePipe as the render pipe for one test.
struct ScopedPipe {
    std::shared_ptr<QueuePipe> Pipe = std::make_shared<QueuePipe>();
    ScopedPipe() { Ostrel::GlThread::SetPipe(Pipe); }
    ~ScopedPipe() { Ostrel::GlThread::SetPipe(nullptr); }
};

// A colour variable named "v" with a fresh id and the colour.
inline std::shared_ptr<Ostrel::ColorVariable> Var(uint32_t color) {
    return Ostrel::ColorVariable::Create(Ostrel::Guid::NewGuid(), "v", gfx::SKColor(color));
}

} // namespace StyleTest
