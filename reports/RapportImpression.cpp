/*
 * Lays the report out on landscape pages: the legend table and the graph share the first page, and
 * the two listings run side by side on the pages after it. imprimeRapport drives the work and
 * counts the pages before it prints, because each footer is given the total. The helpers share the
 * printer's current position: printing a text leaves it on the next line, and the next row starts
 * from there.
 */
#include "reports/RapportImpression.h"

#include "core/Translate.h"
#include "platform/VbColor.h"
#include "store/Impression.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMarge = 1000;
// The screen's green: the bright one barely read on white paper.
constexpr int32_t kVert = VbColor::rgb(0, 128, 0);
constexpr int32_t kRouge = VbColor::rgb(255, 0, 0);

double basDePage(const Printer &p)
{
    return p.ScaleHeight() + p.ScaleTop() - 1440;
}

void prepare(Printer &p)
{
    p.setOrientation(Printer::kLandscape);
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    p.setForeColor(0);
    p.setFontBold(false);
}

// Puts the colour back to black and the weight back to plain afterwards, so callers pass them only
// for text that differs.
void texteEn(Printer &p, double x, double y, const QString &texte, int32_t couleur = 0, bool gras = false)
{
    p.setCurrentX(x);
    p.setCurrentY(y);
    p.setForeColor(couleur);
    p.setFontBold(gras);
    p.Print(texte);
    p.setForeColor(0);
    p.setFontBold(false);
}

void legende(Printer &p, const ContenuImpressionRapport &c)
{
    // Columns stand 30 character widths apart: with the default width of 90 the four start at
    // 1000, 3700, 6400 and 9100.
    const double C = 30 * c.largeurX;
    p.Print();
    texteEn(p, kMarge, p.CurrentY(), c.titre);
    const double yEntete = p.CurrentY();
    texteEn(p, kMarge + C, yEntete, QStringLiteral("Min"));
    texteEn(p, kMarge + 2 * C, yEntete, Msg(284));
    texteEn(p, kMarge + 3 * C, yEntete, Msg(285));
    for (const LigneLegende &l : c.lignes) {
        const double y = p.CurrentY();
        texteEn(p, kMarge, y, l.libelle);
        double bas = p.CurrentY();
        texteEn(p, kMarge + C, y, texteCelluleLegende(l.min, c.total, l.serieCumulee), kVert);
        texteEn(p, kMarge + 2 * C, y, l.moyenne, 0, true);
        texteEn(p, kMarge + 3 * C, y, texteCelluleLegende(l.max, c.total, l.serieCumulee), kRouge);
        bas = std::max(bas, p.CurrentY());
        p.setCurrentY(bas);
    }
}

void entetesListing(Printer &p, const ContenuImpressionRapport &c)
{
    texteEn(p, kMarge, kMarge, c.enteteKilometrage, kRouge);
    texteEn(p, kMarge + 30 * c.largeurX, kMarge, c.enteteDepenses, kRouge);
}

} // namespace

QString texteCelluleLegende(const CelluleLegende &cellule, bool total, bool serieCumulee)
{
    const QString vehicule = total ? QString() : Msg(287) + cellule.vehicule;
    // Without a date only a running series still prints its value and vehicle, and not when total
    // is set.
    if (!cellule.date.isEmpty())
        return cellule.valeur + Msg(286) + cellule.date + vehicule;
    if (!total && serieCumulee)
        return cellule.valeur + vehicule;
    return {};
}

int lignesParPage(Printer &p)
{
    prepare(p);
    const double h = p.TextHeight(QStringLiteral("X"));
    // After the headings' line, a line that reaches the bottom limit ends the page.
    return std::max(1, static_cast<int>(std::ceil((basDePage(p) - kMarge) / h)) - 1);
}

int16_t pagesRapport(Printer &p, const ContenuImpressionRapport &c)
{
    int pages = c.legende || c.graphique ? 1 : 0;
    if (c.listing && !c.lstKilometrage.isEmpty()) {
        const int parPage = lignesParPage(p);
        // Rounds up: 95 lines at 46 a page give (95 + 45) / 46 = 3 pages.
        pages += (static_cast<int>(c.lstKilometrage.size()) + parPage - 1) / parPage;
    }
    return static_cast<int16_t>(pages);
}

void imprimeRapport(Printer &p, const ContenuImpressionRapport &c, const std::function<void()> &graphique)
{
    const int16_t total = pagesRapport(p, c);
    prepare(p);
    const float B = static_cast<float>(basDePage(p));
    int16_t page = 1;
    p.setCurrentX(kMarge);
    p.setCurrentY(kMarge);
    bool pageEnCours = false;
    if (c.legende) {
        legende(p, c);
        pageEnCours = true;
    }
    if (c.graphique) {
        p.setCurrentY(kMarge);
        graphique();
        // The drawing callback may have changed font and colour, so they are set again for the
        // footer.
        prepare(p);
        pageEnCours = true;
    }
    if (pageEnCours)
        printBasPage(static_cast<float>(kMarge), B, page, total, p);
    if (c.listing && !c.lstKilometrage.isEmpty()) {
        const int parPage = lignesParPage(p);
        const int L = static_cast<int>(c.lstKilometrage.size());
        for (int debut = 0; debut < L; debut += parPage) {
            // A listing printed alone uses the job's first page; a new one is begun only after a
            // page already filled.
            if (pageEnCours)
                p.NewPage();
            pageEnCours = true;
            entetesListing(p, c);
            for (int i = debut; i < std::min(L, debut + parPage); ++i) {
                const double y = p.CurrentY();
                texteEn(p, kMarge, y, QString::number(i + 1) + QStringLiteral(" - ") + c.lstKilometrage.at(i));
                // The distance list sets the number of rows; a shorter expense list leaves its
                // column blank.
                texteEn(p, kMarge + 30 * c.largeurX, y, i < c.lstDepenses.size() ? c.lstDepenses.at(i) : QString());
            }
            printBasPage(static_cast<float>(kMarge), B, page, total, p);
        }
    }
    if (p.jobOpen())
        p.EndDoc();
}
