#pragma once

#include "model/ILayersCollection.h"

namespace Ostrel::Vaz {

// The children list of every layer that cannot have children: always empty, read-only, shared by all
// of them. Reading or changing an item fails with NotSupportedException; Clear and Dispose do nothing.
class EmptyLayersCollection final : public ILayersCollection {
public:
    static EmptyLayersCollection& Instance();

    int Count() const override { return 0; }
    bool IsReadOnly() const override { return true; }
    const std::shared_ptr<Layer>& At(int index) const override;
    void SetAt(int index, std::shared_ptr<Layer> layer) override;
    int IndexOf(const Layer&) const override { return -1; }
    bool Contains(const Layer&) const override { return false; }
    void Add(std::shared_ptr<Layer> layer) override;
    void Insert(int index, std::shared_ptr<Layer> layer) override;
    bool Remove(const Layer&) override { return false; }
    void RemoveAt(int index) override;
    void Clear() override {}
    void CopyTo(Items& array, int index) const override;
    void Move(int oldIndex, int newIndex) override;
    void AddRange(const Items& layers) override;
    void AddRangeSilent(const Items& layers) override;
    void AddSilent(std::shared_ptr<Layer> layer) override;
    void AddKeepTransform(std::shared_ptr<Layer> layer) override;
    void AddSilentKeepTransform(std::shared_ptr<Layer> layer) override;
    void InsertSilent(int index, std::shared_ptr<Layer> layer) override;
    void InsertKeepTransform(int index, std::shared_ptr<Layer> layer) override;
    void Dispose() override {}
    INotifyCollectionChanged* Notifications() override { return nullptr; }
    INodesCollection& AsNodes() override;

private:
    EmptyLayersCollection() = default;
};

} // namespace Ostrel::Vaz
