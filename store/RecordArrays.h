#pragma once

#include "platform/VbError.h"

#include <algorithm>
#include <array>
#include <cstddef>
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

// A growable table indexed from 0, as the original's dynamic arrays: ubound()
// is the last index and redimPreserve() resizes it keeping what it holds.
// Indexing is checked like BoundedArray's.
template <typename T> class GrowableArray : public std::vector<T>
{
public:
    using std::vector<T>::vector;

    T &operator[](int i) { return std::vector<T>::operator[](offset(i)); }
    const T &operator[](int i) const { return std::vector<T>::operator[](offset(i)); }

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
