// Private: what styling keeps per element.
#pragma once

#include "platform/base/Event.h"
#include "platform/ui/core/ValueFrame.h"
#include "platform/ui/styling/Style.h"
#include "platform/ui/templates/DataTemplate.h"
#include "platform/ui/tree/StyledElement.h"

#include <map>
#include <memory>
#include <vector>

namespace Ostrel::UI {

struct StyleInstance {
    std::shared_ptr<const Style> style;
    std::shared_ptr<ValueFrame> frame;
    std::vector<std::unique_ptr<IMarkupLink>> links;
    std::vector<Subscription> subscriptions;
};

// A style whose selector can start or stop matching the element: its frame exists only while it matches.
struct StyleCandidate {
    std::shared_ptr<const Style> style;
    const Selector* selector = nullptr;
    std::uint32_t order = 0;
    bool watchesProperties = false;
    std::unique_ptr<StyleInstance> instance;
};

// One sheet in play for an element: its index and the frame order of its first rule.
struct StyleSource {
    std::shared_ptr<const StyleIndex> index;
    std::uint32_t firstOrder = 0;
};

struct StyledElement::StylingData {
    std::unique_ptr<Styles> styles;
    Subscription stylesChanged;
    // The sheets that reach the element (application first, own last) and the style classes their rules
    // were looked up for; a class added later brings in the rules that need it.
    std::vector<StyleSource> sources;
    std::vector<std::string> lookedUpClasses;
    bool watchingProperties = false;
    bool watchingAncestors = false;
    // Set on an ancestor whose classes some element below it looks at.
    bool notifiesDescendants = false;
    Subscription descendantNotifier;
    std::unique_ptr<ResourceDictionary> resources;
    std::vector<std::unique_ptr<StyleInstance>> instances;
    std::vector<StyleCandidate> candidates;
    // What makes the candidates match again: classes of the element and its ancestors, its properties.
    std::vector<Subscription> candidateWatch;
    // Markup values set on the element itself, per property and priority.
    std::map<std::pair<const Property*, BindingPriority>, std::unique_ptr<IMarkupLink>> links;
    LazyEvent<> actualThemeVariantChanged;
    std::vector<std::shared_ptr<IDataTemplate>> dataTemplates;
    // The visual-tree handlers of the element's behaviours.
    std::shared_ptr<void> behaviorHandlers;
};

} // namespace Ostrel::UI
