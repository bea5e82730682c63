// Resource dictionaries, resource references and the registry of sheets and dictionaries by resource path.
#pragma once

#include "platform/ui/core/Value.h"
#include "platform/ui/styling/MarkupValue.h"
#include "platform/ui/styling/ThemeVariant.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::UI {

class Styles;
class StyledElement;

// Keyed values, with dictionaries merged in and dictionaries per theme variant. A lookup tries the own
// entries, then the dictionary of the active theme variant, then the merged dictionaries, last first.
// Deferred entries are built on first lookup and then shared by every user. UI thread only.
class ResourceDictionary {
public:
    using Ptr = std::shared_ptr<ResourceDictionary>;

    void Add(std::string key, Value value);
    // Built once, on first lookup.
    void AddDeferred(std::string key, std::function<Value()> make);
    bool Remove(std::string_view key);
    bool ContainsKey(std::string_view key) const;
    std::size_t Count() const { return m_entries.size(); }

    std::vector<Ptr>& MergedDictionaries() { return m_merged; }
    void AddMerged(Ptr dictionary);
    // The dictionary of a theme variant (made when missing).
    ResourceDictionary& ThemeDictionary(const ThemeVariant& variant);
    void SetThemeDictionary(const ThemeVariant& variant, Ptr dictionary);

    // Finds key; false when no entry has it (an undefined key is no error).
    bool TryGetResource(std::string_view key, const ThemeVariant& variant, Value& value) const;

private:
    struct Entry {
        Value value;
        std::function<Value()> make; // set while a deferred entry is still unbuilt
    };
    std::map<std::string, Entry, std::less<>> m_entries;
    std::vector<Ptr> m_merged;
    std::map<std::string, Ptr> m_themes;
};

// Looks a key up from an element: its own resources and its styles' resources, then each ancestor's, then
// the application's resources and sheets. False when undefined.
bool TryFindResource(const StyledElement* element, std::string_view key, Value& value);
bool TryFindResource(const StyledElement* element, std::string_view key, const ThemeVariant& variant, Value& value);

// Every dynamic reference looks its key up again (after a theme switch or a change of any dictionary).
void NotifyResourcesChanged();

// {DynamicResource Key}: follows the key through theme switches and dictionary changes; an undefined key
// gives no value (the property keeps what else applies).
MarkupValuePtr DynamicResource(std::string key);
// {StaticResource Key}: looked up once, when set.
MarkupValuePtr StaticResource(std::string key);

// Sheets and dictionaries by resource path ("avares://Ostrel.Theme/Styles/Buttons.axaml"): each is a
// function registered at start-up and built once, on first load.
class ResourceRegistry {
public:
    static void RegisterStyles(std::string path, std::function<std::shared_ptr<Styles>()> make);
    static void RegisterDictionary(std::string path, std::function<ResourceDictionary::Ptr()> make);
    // The built sheet; a KeyNotFoundException for a path never registered.
    static std::shared_ptr<Styles> LoadStyles(std::string_view path);
    static ResourceDictionary::Ptr LoadDictionary(std::string_view path);
    static bool Contains(std::string_view path);
};

} // namespace Ostrel::UI
