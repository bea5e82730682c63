// A toast service that records what is shown and fixed texts, installed for the length of a test: what
// the oversize rule of boolean combinations reports through.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/container/GeneratedTypeFactory.h"
#include "app/container/IoC.h"
#include "app/container/PicoContainer.h"
#include "app/localization/ILocalizationService.h"
#include "app/localization/LocKeyExtensions.h"
#include "app/notifications/IToastService.h"

namespace Ostrel::Vaz::Testing {

class RecordingToasts : public IToastService {
public:
    void Show(std::shared_ptr<Toast> toast) override { shown.push_back(std::move(toast)); }
    void Skip() override {}
    std::shared_ptr<Toast> CurrentToast() const override { return nullptr; }
    Event<>& ToastChanged() override { return changed; }
    bool IsPointerOver() const override { return false; }
    void SetIsPointerOver(bool) override {}

    std::vector<std::shared_ptr<Toast>> shown;
    Event<> changed;
};

class FixedTexts : public ILocalizationService {
public:
    std::string GetString(LocKey key) const override {
        return key == LocKey::Error_HugeBoolOperation ? "Too many layers: {0}." : "Select";
    }
    void SetCulture(const std::string&) override {}
    void ResetToSystemCulture() override {}
    bool IsRTL() const override { return false; }
    std::string CurrentCultureCode() const override { return "en-US"; }
    OstrelEvent<>& CultureChanged() override { return changed; }
    OstrelEvent<> changed;
};

// Installs the recording toasts in a global container and the fixed texts while it lives.
class ScopedToasts {
public:
    ScopedToasts() {
        auto container = std::make_shared<PicoContainer>(
            std::make_shared<const GeneratedTypeFactory>(std::vector<GeneratedTypeFactory::RowSource>{}));
        container->Register<IToastService>(toasts);
        IoC::SetContainer(container);
        LocKeyExtensions::SetService(std::make_shared<FixedTexts>());
    }
    ~ScopedToasts() {
        LocKeyExtensions::SetService(nullptr);
        IoC::SetContainer(nullptr);
    }
    ScopedToasts(const ScopedToasts&) = delete;
    ScopedToasts& operator=(const ScopedToasts&) = delete;

    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
};

} // namespace Ostrel::Vaz::Testing
