#pragma once

// What every bench prints: for each figure, min and median at each size, the
// cost per record and the 32k/1k ratio of that cost, with its goal; then the
// ratios between figures. Every ratio is taken from the mins: a median caught
// by a passing load on the machine would make it say anything.

#include "bench/Chrono.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Before the application: the offscreen platform on a user's screen, large
// enough that no window warns about it, whatever the shell had set.
inline void ecranHorsEcran()
{
    setenv("QT_QPA_PLATFORM", "offscreen:configfile=" ODOMIA_ECRAN_BENCH, 1);
}

class Tableau
{
public:
    static constexpr int kPetit = 1000;
    static constexpr int kGrand = 32000;

    // A figure at size n (kPetit or kGrand) over records records; goal, when
    // given, is printed beside it ("< 100 ms").
    void note(const std::string &quoi, int n, int records, chrono_bench::Mesure m, const std::string &but = {})
    {
        Ligne &l = ligne(quoi);
        l.parTaille[n] = m;
        l.enregistrements[n] = records;
        if (!but.empty())
            l.but = but;
        std::fprintf(stderr, "  %-40s n=%-6d min %9.2f ms  median %9.2f ms\n", quoi.c_str(), n, m.min, m.median);
    }

    // A ratio of two figures, printed at each size with its limit (none: 0).
    void ratio(const std::string &nom, const std::string &a, const std::string &b, double limite)
    {
        m_ratios.push_back({nom, a, b, limite});
    }

    // The min of a figure at size n, in ms.
    double min(const std::string &quoi, int n) const
    {
        for (const Ligne &l : m_lignes)
            if (l.quoi == quoi && l.parTaille.count(n))
                return l.parTaille.at(n).min;
        return 0;
    }

    void imprime() const
    {
        std::printf("%-40s %9s %9s %9s %9s %9s %9s %7s  %s\n", "what the user does", "1k min", "1k med", "32k min",
                    "32k med", "1k us/r", "32k us/r", "32k/1k", "goal");
        for (const Ligne &l : m_lignes) {
            std::printf("%-40s", l.quoi.c_str());
            for (const int n : {kPetit, kGrand}) {
                const auto m = l.parTaille.find(n);
                if (m != l.parTaille.end())
                    std::printf(" %9.2f %9.2f", m->second.min, m->second.median);
                else
                    std::printf(" %9s %9s", "", "");
            }
            const auto un = l.parTaille.find(kPetit);
            const auto grand = l.parTaille.find(kGrand);
            if (un != l.parTaille.end() && grand != l.parTaille.end() && un->second.min > 0) {
                const double a = un->second.min * 1000 / l.enregistrements.at(kPetit);
                const double b = grand->second.min * 1000 / l.enregistrements.at(kGrand);
                std::printf(" %9.3f %9.3f %7.2f", a, b, b / a);
            } else {
                std::printf(" %9s %9s %7s", "", "", "");
            }
            std::printf("  %s\n", l.but.c_str());
        }
        for (const Rapport &r : m_ratios) {
            std::printf("%-40s", r.nom.c_str());
            for (const int n : {kPetit, kGrand}) {
                const double b = min(r.b, n);
                std::printf("  %s %5.2f", n == kPetit ? "1k" : "32k", b > 0 ? min(r.a, n) / b : 0.0);
            }
            if (r.limite > 0)
                std::printf("  (from mins; limit %.1f)\n", r.limite);
            else
                std::printf("  (from mins)\n");
        }
    }

private:
    struct Ligne
    {
        std::string quoi;
        std::map<int, chrono_bench::Mesure> parTaille;
        std::map<int, int> enregistrements;
        std::string but;
    };
    struct Rapport
    {
        std::string nom, a, b;
        double limite;
    };

    Ligne &ligne(const std::string &quoi)
    {
        const auto it = std::find_if(m_lignes.begin(), m_lignes.end(), [&](const Ligne &l) { return l.quoi == quoi; });
        if (it != m_lignes.end())
            return *it;
        m_lignes.push_back({quoi, {}, {}, {}});
        return m_lignes.back();
    }

    std::vector<Ligne> m_lignes;
    std::vector<Rapport> m_ratios;
};

} // namespace bench
