#pragma once

// Work on items 0 to n - 1 shared out by packets of items between the pool's
// threads and the thread that takes the results, which takes them in order
// and, when the next one is not done, does a packet nobody has taken yet
// itself rather than wait. Each thread keeps its number for whatever it needs
// of its own (the taking thread's is -1).

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

template <typename T> class Paquets : public std::enable_shared_from_this<Paquets<T>>
{
public:
    // Computes item i for the thread of the given number.
    using Calcul = std::function<T(int i, int fil)>;
    using Limite = std::optional<std::chrono::steady_clock::time_point>;

    // fils: the pool's threads that may share the work, at most.
    Paquets(int n, int parPaquet, int fils, Calcul calcul)
        : m_n(n), m_parPaquet(parPaquet), m_paquets((n + parPaquet - 1) / parPaquet),
          m_fils(std::max(0, std::min(fils, m_paquets - 1))), m_items(static_cast<std::size_t>(n)),
          m_faits(std::make_unique<std::atomic<bool>[]>(static_cast<std::size_t>(m_paquets))),
          m_calcul(std::move(calcul))
    {
    }
    Paquets(const Paquets &) = delete;
    Paquets &operator=(const Paquets &) = delete;
    ~Paquets() { arrete(); }

    // The threads the pool lends, at most one per packet after the first.
    static int filsDuPool() { return QThreadPool::globalInstance()->maxThreadCount() - 1; }
    int fils() const { return m_fils; }

    // Sets the pool's threads to work, once.
    void lance()
    {
        if (m_lance)
            return;
        m_lance = true;
        for (int k = 0; k < m_fils; ++k)
            QThreadPool::globalInstance()->start([soi = this->shared_from_this(), k] { soi->travaille(k); });
    }

    // Item i, computed here when no thread has taken its packet yet; none
    // when another thread is still at it at the deadline.
    T *prend(int i, Limite limite = {})
    {
        const auto paquet = static_cast<std::size_t>(i / m_parPaquet);
        while (!m_faits[paquet].load(std::memory_order_acquire)) {
            const int suivant = m_prochain.fetch_add(1);
            if (suivant < m_paquets) {
                calcule(suivant, -1);
                continue;
            }
            std::unique_lock verrou(m_verrou);
            const auto fait = [&] { return m_faits[paquet].load(std::memory_order_acquire); };
            if (!limite)
                m_fait.wait(verrou, fait);
            else if (!m_fait.wait_until(verrou, *limite, fait))
                return nullptr;
        }
        return &m_items[static_cast<std::size_t>(i)];
    }

    // No thread starts another packet; returns once none is at work. What
    // each pool thread needed of its own goes with it (see quitte).
    void arrete()
    {
        m_arret = true;
        std::unique_lock verrou(m_verrou);
        m_fait.wait(verrou, [&] { return m_actifs == 0; });
        m_termine = true;
    }

    // Called by a pool thread as it stops working, on that thread.
    std::function<void(int fil)> quitte;

private:
    void calcule(int paquet, int fil)
    {
        const int debut = paquet * m_parPaquet;
        const int fin = std::min(debut + m_parPaquet, m_n);
        for (int i = debut; i < fin; ++i)
            m_items[static_cast<std::size_t>(i)] = m_calcul(i, fil);
        {
            const std::lock_guard verrou(m_verrou);
            m_faits[static_cast<std::size_t>(paquet)].store(true, std::memory_order_release);
        }
        m_fait.notify_all();
    }

    void travaille(int fil)
    {
        {
            const std::lock_guard verrou(m_verrou);
            // Started after the work was stopped: nothing left to touch.
            if (m_arret || m_termine)
                return;
            ++m_actifs;
        }
        for (int paquet = 0; !m_arret && (paquet = m_prochain.fetch_add(1)) < m_paquets;)
            calcule(paquet, fil);
        if (quitte)
            quitte(fil);
        {
            const std::lock_guard verrou(m_verrou);
            --m_actifs;
        }
        m_fait.notify_all();
    }

    const int m_n;
    const int m_parPaquet;
    const int m_paquets;
    const int m_fils;
    std::vector<T> m_items;
    std::unique_ptr<std::atomic<bool>[]> m_faits;
    Calcul m_calcul;
    std::atomic<int> m_prochain{0};
    std::atomic<bool> m_arret{false};
    std::mutex m_verrou;
    std::condition_variable m_fait;
    int m_actifs = 0;
    bool m_lance = false;
    bool m_termine = false;
};
