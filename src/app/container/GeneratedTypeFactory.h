// The composition root: the one table that knows how to construct every injectable class, as a builder per
// concrete class that resolves the constructor's arguments from a container and calls the constructor.
// Each area contributes the rows of its own classes through a row source, so that this area never
// includes a higher area's headers. The table is filled in the constructor and never changes afterwards;
// builders may run on any thread at the same time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "app/container/PicoContainer.h"

namespace Ostrel {

class GeneratedTypeFactory {
public:
    // Makes a new object of the row's class with `container` as the source of its dependencies.
    using Builder = std::function<std::shared_ptr<void>(PicoContainer& container)>;
    // Adds rows to a factory under construction (each area's registration function).
    using RowSource = std::function<void(GeneratedTypeFactory& factory)>;

    // Adds a source to the process-wide list that the default constructor reads. Start-up adds every
    // area's source before it builds the factory; a factory built earlier does not see later sources.
    static void AddRowSource(RowSource source);

    // Fills the table with the application host's own rows (AddAppRows), then from the process-wide list
    // of row sources, in the order they were added.
    GeneratedTypeFactory();
    // Fills the table from `sources` only.
    explicit GeneratedTypeFactory(const std::vector<RowSource>& sources);

    GeneratedTypeFactory(const GeneratedTypeFactory&) = delete;
    GeneratedTypeFactory& operator=(const GeneratedTypeFactory&) = delete;

    // Row for the concrete class T whose builder resolves each of Deps with Get, in the order listed, and
    // passes them, in that order, to T's constructor. Only while the factory is being constructed;
    // InvalidOperationException for a second row of the same class or after construction.
    template <class T, class... Deps>
    void Row() {
        AddRow(typeid(T), [](PicoContainer& container) -> std::shared_ptr<void> {
            // A braced list resolves the arguments strictly left to right.
            std::tuple<std::shared_ptr<Deps>...> arguments{container.Get<Deps>()...};
            return std::apply([](auto&... a) { return std::make_shared<T>(std::move(a)...); }, arguments);
        });
    }

    // Row for T with a builder of its own, for a constructor that needs more than services.
    template <class T>
    void Row(std::function<std::shared_ptr<T>(PicoContainer&)> build) {
        AddRow(typeid(T), [build = std::move(build)](PicoContainer& container) -> std::shared_ptr<void> {
            return build(container);
        });
    }

    // The builder for exactly `type`, or null when the table has no row for it.
    const Builder* Find(std::type_index type) const;
    std::size_t RowCount() const { return m_rows.size(); }

private:
    void AddRow(std::type_index type, Builder builder);

    std::unordered_map<std::type_index, Builder> m_rows;
    bool m_sealed = false;
};

} // namespace Ostrel
