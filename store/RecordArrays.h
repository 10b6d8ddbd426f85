#pragma once

#include "platform/VbError.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A fixed table with the bounds the records declare (slots 1..20, rows 0..38).
// An index outside them raises the run-time error 9, as the original did, so
// the callers' error reports see it instead of memory being overrun.
template <typename T, int Lo, int Hi> class BoundedArray
{
public:
    static constexpr int lbound() { return Lo; }
    static constexpr int ubound() { return Hi; }

    T &operator[](int i) { return m_items[offset(i)]; }
    const T &operator[](int i) const { return m_items[offset(i)]; }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    friend bool operator==(const BoundedArray &, const BoundedArray &) = default;

private:
    static std::size_t offset(int i)
    {
        if (i < Lo || i > Hi)
            throw VbError(VbErr::kSubscriptOutOfRange);
        return static_cast<std::size_t>(i - Lo);
    }

    std::array<T, Hi - Lo + 1> m_items{};
};

// The standard allocator, except that a thread may size a table without
// building its new rows (RangsDifferes): the threads reading a large file then
// each build the rows they fill, instead of one thread building them all
// before any can be read. Every deferred row must be built before the table
// is used again, destroyed included.
template <typename T> class AllocateurTable : public std::allocator<T>
{
public:
    using value_type = T;
    template <typename U> struct rebind
    {
        using other = AllocateurTable<U>;
    };
    AllocateurTable() = default;
    template <typename U> AllocateurTable(const AllocateurTable<U> &) noexcept {}

    template <typename U, typename... Args> void construct(U *p, Args &&...args)
    {
        if constexpr (sizeof...(Args) == 0)
            if (differe)
                return;
        std::construct_at(p, std::forward<Args>(args)...);
    }

private:
    template <typename> friend class RangsDifferes;
    static inline thread_local bool differe = false;
};

// While it lives, tables of T resized on this thread leave their new rows unbuilt.
template <typename T> class RangsDifferes
{
public:
    RangsDifferes() { AllocateurTable<T>::differe = true; }
    ~RangsDifferes() { AllocateurTable<T>::differe = false; }
    RangsDifferes(const RangsDifferes &) = delete;
    RangsDifferes &operator=(const RangsDifferes &) = delete;
};

template <typename T> using Table = std::vector<T, AllocateurTable<T>>;

// A growable table indexed from 0, as the original's dynamic arrays: ubound()
// is the last index and redimPreserve() resizes it keeping what it holds.
// Indexing is checked like BoundedArray's.
template <typename T> class GrowableArray : public Table<T>
{
public:
    using Table<T>::Table;

    T &operator[](int i) { return Table<T>::operator[](offset(i)); }
    const T &operator[](int i) const { return Table<T>::operator[](offset(i)); }

    int ubound() const { return static_cast<int>(this->size()) - 1; }
    void redimPreserve(int ubound) { this->resize(static_cast<std::size_t>(std::max(ubound + 1, 0))); }

private:
    std::size_t offset(int i) const
    {
        if (i < 0 || static_cast<std::size_t>(i) >= this->size())
            throw VbError(VbErr::kSubscriptOutOfRange);
        return static_cast<std::size_t>(i);
    }
};
