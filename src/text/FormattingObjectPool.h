#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/FormattingBufferHelper.h"

namespace Ostrel::Text {

class TextRun;
class UnshapedTextRun;
class TextLine;

// The temporary lists of the formatter, pooled per thread: renting and returning take no locks. A renter
// returns its lists when done (errors included) and keeps no reference afterwards.
class FormattingObjectPool {
public:
    static constexpr int MaxPooledLists = 16;

    template <class T>
    class ListPool {
    public:
        using RentedList = std::vector<T>;

        // The last pooled list, or a new empty one.
        std::unique_ptr<RentedList> Rent() {
            if (m_count == 0) return std::make_unique<RentedList>();
            return std::move(m_lists[--m_count]);
        }

        // Clears the list (releasing its storage when it grew too large), pools it while fewer than 16 are
        // pooled, and empties the caller's pointer. Nothing for none.
        void Return(std::unique_ptr<RentedList>& list) {
            if (!list) return;
            FormattingBufferHelper::ClearThenResetIfTooLarge(*list);
            if (m_count < MaxPooledLists) m_lists[m_count++] = std::move(list);
            list.reset();
        }

        std::int32_t PooledCount() const { return m_count; }

        // A rented list that goes back to the pool when the scope ends.
        class Lease {
        public:
            explicit Lease(ListPool& pool) : m_pool(&pool), m_list(pool.Rent()) {}
            Lease(Lease&& other) noexcept : m_pool(other.m_pool), m_list(std::move(other.m_list)) {}
            Lease& operator=(Lease&&) = delete;
            ~Lease() { m_pool->Return(m_list); }

            RentedList& operator*() const { return *m_list; }
            RentedList* operator->() const { return m_list.get(); }

        private:
            ListPool* m_pool;
            std::unique_ptr<RentedList> m_list;
        };
        Lease RentLease() { return Lease(*this); }

    private:
        std::array<std::unique_ptr<RentedList>, MaxPooledLists> m_lists;
        std::int32_t m_count = 0;
    };

    // The pool of the calling thread, made on first use there.
    static FormattingObjectPool& Instance();

    ListPool<std::shared_ptr<TextRun>> TextRunLists;
    ListPool<std::shared_ptr<UnshapedTextRun>> UnshapedTextRunLists;
    ListPool<std::shared_ptr<TextLine>> TextLineLists;
};

} // namespace Ostrel::Text
