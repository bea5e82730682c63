#include "platform/ui/styling/Resources.h"

#include "platform/base/Exceptions.h"
#include "platform/ui/core/UiLog.h"
#include "platform/ui/styling/Style.h"
#include "platform/ui/tree/StyledElement.h"

#include <unordered_set>

namespace Ostrel::UI {

// ---- ResourceDictionary

void ResourceDictionary::Add(std::string key, Value value) {
    m_entries[std::move(key)] = Entry{std::move(value), nullptr};
    NotifyResourcesChanged();
}

void ResourceDictionary::AddDeferred(std::string key, std::function<Value()> make) {
    m_entries[std::move(key)] = Entry{Value(), std::move(make)};
    NotifyResourcesChanged();
}

bool ResourceDictionary::Remove(std::string_view key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return false;
    m_entries.erase(it);
    NotifyResourcesChanged();
    return true;
}

bool ResourceDictionary::ContainsKey(std::string_view key) const { return m_entries.find(key) != m_entries.end(); }

void ResourceDictionary::AddMerged(Ptr dictionary) {
    if (!dictionary) throw ArgumentNullException("dictionary");
    m_merged.push_back(std::move(dictionary));
    NotifyResourcesChanged();
}

ResourceDictionary& ResourceDictionary::ThemeDictionary(const ThemeVariant& variant) {
    auto& slot = m_themes[variant.Key()];
    if (!slot) slot = std::make_shared<ResourceDictionary>();
    return *slot;
}

void ResourceDictionary::SetThemeDictionary(const ThemeVariant& variant, Ptr dictionary) {
    m_themes[variant.Key()] = std::move(dictionary);
    NotifyResourcesChanged();
}

bool ResourceDictionary::TryGetResource(std::string_view key, const ThemeVariant& variant, Value& value) const {
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        auto& entry = const_cast<Entry&>(it->second);
        if (entry.make) {
            // Built once and shared by every later lookup.
            auto make = std::move(entry.make);
            entry.make = nullptr;
            entry.value = make();
        }
        value = entry.value;
        return true;
    }
    if (!m_themes.empty()) {
        auto it = m_themes.find(variant.Key());
        if (it != m_themes.end() && it->second->TryGetResource(key, variant, value)) return true;
    }
    for (auto it = m_merged.rbegin(); it != m_merged.rend(); ++it) {
        if ((*it)->TryGetResource(key, variant, value)) return true;
    }
    return false;
}

// ---- Lookup from an element

bool TryFindResource(const StyledElement* element, std::string_view key, const ThemeVariant& variant, Value& value) {
    for (const StyledElement* e = element; e; e = Detail::StyleParent(*e)) {
        if (const ResourceDictionary* own = e->TryResources(); own && own->TryGetResource(key, variant, value))
            return true;
        if (const Styles* styles = e->TryStyles(); styles && styles->TryGetResource(key, variant, value)) return true;
    }
    auto& application = Application::Current();
    if (application.Resources().TryGetResource(key, variant, value)) return true;
    return application.GetStyles().TryGetResource(key, variant, value);
}

bool TryFindResource(const StyledElement* element, std::string_view key, Value& value) {
    ThemeVariant variant = element ? element->ActualThemeVariant() : Application::Current().ActualThemeVariant();
    return TryFindResource(element, key, variant, value);
}

// ---- References

namespace {

class DynamicResourceLink;

std::unordered_set<DynamicResourceLink*>& LiveDynamicLinks() {
    static auto* links = new std::unordered_set<DynamicResourceLink*>();
    return *links;
}

class DynamicResourceLink final : public IMarkupLink {
public:
    DynamicResourceLink(StyledElement& target, std::string key, IMarkupValue::Sink sink)
        : m_target(&target), m_key(std::move(key)), m_sink(std::move(sink)) {
        LiveDynamicLinks().insert(this);
        // Keys of the tree above are found once the element is in it.
        m_attached =
            target.AttachedToLogicalTree().Subscribe([this](const LogicalTreeAttachmentEventArgs&) { Refresh(); });
        Refresh();
    }
    ~DynamicResourceLink() override { LiveDynamicLinks().erase(this); }

    void Refresh() {
        Value value;
        if (TryFindResource(m_target, m_key, value)) {
            m_sink(value);
        } else {
            m_sink(Value::Unset());
        }
    }

private:
    StyledElement* m_target;
    std::string m_key;
    IMarkupValue::Sink m_sink;
    Subscription m_attached;
};

class DynamicResourceValue final : public IMarkupValue {
public:
    explicit DynamicResourceValue(std::string key) : m_key(std::move(key)) {}
    std::unique_ptr<IMarkupLink> Link(StyledElement& target, const Property&, Sink sink) override {
        return std::make_unique<DynamicResourceLink>(target, m_key, std::move(sink));
    }

private:
    std::string m_key;
};

class StaticResourceValue final : public IMarkupValue {
public:
    explicit StaticResourceValue(std::string key) : m_key(std::move(key)) {}
    std::unique_ptr<IMarkupLink> Link(StyledElement& target, const Property& property, Sink sink) override {
        Value value;
        if (TryFindResource(&target, m_key, value)) {
            sink(value);
        } else {
            UiLog::Write(LogLevel::Warning, LogArea::Resources,
                         "Static resource '" + m_key + "' for " + property.FullName() + " was not found.");
        }
        return nullptr;
    }

private:
    std::string m_key;
};

bool g_refreshing = false;

} // namespace

void NotifyResourcesChanged() {
    if (g_refreshing) return;
    g_refreshing = true;
    try {
        // A refresh may make or drop links (a template setter rebuilding parts): walk a copy, skipping gone ones.
        std::vector<DynamicResourceLink*> links(LiveDynamicLinks().begin(), LiveDynamicLinks().end());
        for (auto* link : links) {
            if (LiveDynamicLinks().count(link)) link->Refresh();
        }
    } catch (...) {
        g_refreshing = false;
        throw;
    }
    g_refreshing = false;
}

MarkupValuePtr DynamicResource(std::string key) { return std::make_shared<DynamicResourceValue>(std::move(key)); }
MarkupValuePtr StaticResource(std::string key) { return std::make_shared<StaticResourceValue>(std::move(key)); }

// ---- Registry

namespace {

struct ResourceRegistryData {
    std::map<std::string, std::function<std::shared_ptr<Styles>()>, std::less<>> styleMakers;
    std::map<std::string, std::shared_ptr<Styles>, std::less<>> styles;
    std::map<std::string, std::function<ResourceDictionary::Ptr()>, std::less<>> dictionaryMakers;
    std::map<std::string, ResourceDictionary::Ptr, std::less<>> dictionaries;
};

ResourceRegistryData& GetResourceRegistry() {
    static auto* data = new ResourceRegistryData();
    return *data;
}

} // namespace

void ResourceRegistry::RegisterStyles(std::string path, std::function<std::shared_ptr<Styles>()> make) {
    auto& data = GetResourceRegistry();
    data.styles.erase(path);
    data.styleMakers[std::move(path)] = std::move(make);
}

void ResourceRegistry::RegisterDictionary(std::string path, std::function<ResourceDictionary::Ptr()> make) {
    auto& data = GetResourceRegistry();
    data.dictionaries.erase(path);
    data.dictionaryMakers[std::move(path)] = std::move(make);
}

std::shared_ptr<Styles> ResourceRegistry::LoadStyles(std::string_view path) {
    auto& data = GetResourceRegistry();
    if (auto it = data.styles.find(path); it != data.styles.end()) return it->second;
    auto maker = data.styleMakers.find(path);
    if (maker == data.styleMakers.end())
        throw KeyNotFoundException("No style sheet is registered as '" + std::string(path) + "'.");
    auto built = maker->second();
    data.styles.emplace(std::string(path), built);
    return built;
}

ResourceDictionary::Ptr ResourceRegistry::LoadDictionary(std::string_view path) {
    auto& data = GetResourceRegistry();
    if (auto it = data.dictionaries.find(path); it != data.dictionaries.end()) return it->second;
    auto maker = data.dictionaryMakers.find(path);
    if (maker == data.dictionaryMakers.end())
        throw KeyNotFoundException("No resource dictionary is registered as '" + std::string(path) + "'.");
    auto built = maker->second();
    data.dictionaries.emplace(std::string(path), built);
    return built;
}

bool ResourceRegistry::Contains(std::string_view path) {
    auto& data = GetResourceRegistry();
    return data.styleMakers.find(path) != data.styleMakers.end() ||
           data.dictionaryMakers.find(path) != data.dictionaryMakers.end();
}

} // namespace Ostrel::UI
