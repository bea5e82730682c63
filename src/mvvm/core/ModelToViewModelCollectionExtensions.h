#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "mvvm/core/ReadonlyObservableCollectionBase.h"

namespace Ostrel {

// Walks over trees of rows: TTreeItem is a tree row (ModelWithChildsViewModelBase) whose Childs() are
// again TTreeItem rows. Walks are lazy, depth first and pre-order (a parent before its children,
// siblings in list order) over Childs, not over sorted views; they read the lists as they go, and each
// begin() starts a new walk.
class ModelToViewModelCollectionExtensions {
public:
    template <class TTreeItem>
    class TreeRange {
    public:
        using Rows = ReadonlyObservableCollectionBase<std::shared_ptr<TTreeItem>>;

        class iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = std::shared_ptr<TTreeItem>;
            using difference_type = std::ptrdiff_t;
            using pointer = const value_type*;
            using reference = const value_type&;

            iterator() = default;
            iterator(const Rows* rows, bool selectedOnly) : m_selectedOnly(selectedOnly) {
                m_frames.push_back(Frame{rows, nullptr, 0});
                Settle();
                SkipUnselected();
            }

            reference operator*() const { return m_current; }
            pointer operator->() const { return &m_current; }
            iterator& operator++() {
                Step();
                SkipUnselected();
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const iterator& a, const iterator& b) {
                return a.m_frames.empty() && b.m_frames.empty();
            }

        private:
            struct Frame {
                const Rows* rows;
                std::shared_ptr<const Rows> keepAlive;
                int index;
            };

            // Moves to the first frame position that holds a row, popping finished lists.
            void Settle() {
                while (!m_frames.empty()) {
                    Frame& top = m_frames.back();
                    if (top.index < top.rows->Count()) {
                        m_current = (*top.rows)[top.index];
                        return;
                    }
                    m_frames.pop_back();
                    if (!m_frames.empty()) ++m_frames.back().index;
                }
                m_current = nullptr;
            }

            void Step() {
                std::shared_ptr<const Rows> childs = m_current ? m_current->Childs() : nullptr;
                if (childs && childs->Count() > 0)
                    m_frames.push_back(Frame{childs.get(), childs, 0});
                else
                    ++m_frames.back().index;
                Settle();
            }

            void SkipUnselected() {
                while (m_selectedOnly && !m_frames.empty() && !m_current->IsSelected()) Step();
            }

            std::vector<Frame> m_frames;
            std::shared_ptr<TTreeItem> m_current;
            bool m_selectedOnly = false;
        };

        TreeRange(const Rows& rows, bool selectedOnly) : m_rows(&rows), m_selectedOnly(selectedOnly) {}
        iterator begin() const { return iterator(m_rows, m_selectedOnly); }
        iterator end() const { return iterator(); }

    private:
        const Rows* m_rows;
        bool m_selectedOnly;
    };

    // Every row of the tree.
    template <class TTreeItem>
    static TreeRange<TTreeItem> GetAllItems(const ReadonlyObservableCollectionBase<std::shared_ptr<TTreeItem>>& rows) {
        return TreeRange<TTreeItem>(rows, false);
    }

    // The rows whose IsSelected is true, in the order of GetAllItems.
    template <class TTreeItem>
    static TreeRange<TTreeItem> GetSelectedItems(
        const ReadonlyObservableCollectionBase<std::shared_ptr<TTreeItem>>& rows) {
        return TreeRange<TTreeItem>(rows, true);
    }

    // Unselects every row ("IsSelected" is raised only by rows that were selected).
    template <class TTreeItem>
    static void ResetSelectionAll(const ReadonlyObservableCollectionBase<std::shared_ptr<TTreeItem>>& rows) {
        for (const auto& row : GetAllItems(rows)) row->SetIsSelected(false);
    }
};

} // namespace Ostrel
