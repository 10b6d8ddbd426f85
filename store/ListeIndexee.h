#pragma once

#include "platform/UserLocale.h"
#include "store/RecordArrays.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

// A growable reference table (the cities, the expense kinds) that keeps with
// its rows an index of their names, so that a lookup by name no longer walks
// and upper-cases every row: an import that brings thousands of new names
// stays linear.
//
// The rows stay as writable as in any table, and every way of writing them
// passes here: a row taken for writing is noted and looked at again before
// the next lookup, and a change of the whole table (an assignment, a sort
// through its iterators) rebuilds the index then. So the index never answers
// for a row that changed, whoever changed it. The one use it cannot see is a
// row reference kept across a lookup and written after it: take the row again.
//
// Names traits gives Cle (hashable), cle(row, locale), the key of a row, and
// memeCle(a, b), true when two rows have the same key without computing it.
// Keys hold upper-case forms of the user's locale: a change of locale
// rebuilds the index.
template <typename T, typename Names> class ListeIndexee : public GrowableArray<T>
{
    using Base = GrowableArray<T>;

public:
    using Cle = typename Names::Cle;
    using Base::Base;

    ListeIndexee &operator=(const Base &rows)
    {
        Base::operator=(rows);
        toutRevoir();
        return *this;
    }

    T &operator[](int i)
    {
        T &row = Base::operator[](i);
        note(i);
        return row;
    }
    const T &operator[](int i) const { return Base::operator[](i); }

    auto begin()
    {
        toutRevoir();
        return Base::begin();
    }
    auto end()
    {
        toutRevoir();
        return Base::end();
    }
    auto begin() const { return Base::begin(); }
    auto end() const { return Base::end(); }

    void assign(std::size_t n, const T &value)
    {
        Base::assign(n, value);
        toutRevoir();
    }
    void redimPreserve(int ubound) { resize(static_cast<std::size_t>(std::max(ubound + 1, 0))); }
    void resize(std::size_t n)
    {
        const int avant = static_cast<int>(this->size());
        Base::resize(n);
        suitTaille(avant);
    }
    void push_back(const T &row)
    {
        const int avant = static_cast<int>(this->size());
        Base::push_back(row);
        suitTaille(avant);
    }

    // Every other way of changing the rows would pass the index by.
    template <typename... A> void insert(A &&...) = delete;
    template <typename... A> void emplace(A &&...) = delete;
    template <typename... A> void emplace_back(A &&...) = delete;
    template <typename... A> void erase(A &&...) = delete;
    template <typename... A> T *data(A &&...) = delete;
    template <typename... A> T &at(A &&...) = delete;
    void pop_back() = delete;
    void clear() = delete;
    void swap(Base &) = delete;

    // The first row of 1..derniere whose key is the one faitCle gives for the
    // index's locale; 0 when none.
    template <typename FaitCle> int premiere(FaitCle faitCle, int derniere)
    {
        actualise();
        const auto trouve = m_lignes.constFind(faitCle(m_locale));
        if (trouve == m_lignes.cend() || trouve->empty() || trouve->front() > derniere)
            return 0;
        return trouve->front();
    }

private:
    void toutRevoir()
    {
        m_valide = false;
        m_notees.clear();
    }

    void note(int row)
    {
        if (!m_valide)
            return;
        // Past one note per row a rebuild costs less than the notes.
        if (m_notees.size() >= this->size())
            toutRevoir();
        else
            m_notees.push_back(row);
    }

    // Rows gone from the index, new empty rows into it.
    void suitTaille(int avant)
    {
        if (!m_valide)
            return;
        const int apres = static_cast<int>(this->size());
        for (int row = avant - 1; row >= apres && row >= 1; --row)
            retire(row);
        m_vus.resize(static_cast<std::size_t>(apres));
        m_cles.resize(static_cast<std::size_t>(apres));
        for (int row = std::max(avant, 1); row < apres; ++row)
            indexe(row);
    }

    void actualise()
    {
        const QLocale locale = UserLocale::get();
        if (!m_valide || locale != m_locale) {
            reconstruit(locale);
            return;
        }
        for (const int row : std::as_const(m_notees)) {
            if (row < 1 || row >= static_cast<int>(this->size()) || Names::memeCle(Base::operator[](row), m_vus[row]))
                continue;
            retire(row);
            indexe(row);
        }
        m_notees.clear();
    }

    void reconstruit(const QLocale &locale)
    {
        m_locale = locale;
        m_lignes.clear();
        m_vus.assign(this->size(), T{});
        m_cles.assign(this->size(), Cle{});
        for (int row = 1; row < static_cast<int>(this->size()); ++row)
            indexe(row);
        m_notees.clear();
        m_valide = true;
    }

    void indexe(int row)
    {
        const T &ligne = Base::operator[](row);
        m_vus[row] = ligne;
        m_cles[row] = Names::cle(ligne, m_locale);
        std::vector<int> &lignes = m_lignes[m_cles[row]];
        lignes.insert(std::lower_bound(lignes.begin(), lignes.end(), row), row);
    }

    void retire(int row)
    {
        const auto trouve = m_lignes.find(m_cles[row]);
        if (trouve == m_lignes.end())
            return;
        std::vector<int> &lignes = *trouve;
        const auto place = std::lower_bound(lignes.begin(), lignes.end(), row);
        if (place != lignes.end() && *place == row)
            lignes.erase(place);
        if (lignes.empty())
            m_lignes.erase(trouve);
    }

    bool m_valide = false;
    QLocale m_locale;
    // Row r as it was indexed, and its key (row 0 is never used).
    std::vector<T> m_vus;
    std::vector<Cle> m_cles;
    // The rows of each key, in increasing order.
    QHash<Cle, std::vector<int>> m_lignes;
    std::vector<int> m_notees;
};
