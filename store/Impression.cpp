/*
 * Turns the main window's column orders into column positions on paper, prints title rows and page
 * footers there, and runs whole print jobs. The grids and orders come through the shared
 * impressionLink, read afresh on each call. slotAffiche drops hidden slots, colonnesImprimees
 * scales the others to the page, and the title row follows the positions it gives. Layout and
 * title errors are thrown to the caller, to be reported by imprimeJob when it runs the printing,
 * whereas the footer traps its own.
 */
#include "store/Impression.h"

#include "core/GLError.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "platform/FlexGrid.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "store/Tables.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kRouge = 255;
constexpr int32_t kNoir = 0;
constexpr double kTaillePied = 6;
constexpr double kHautPage = 1000;
constexpr int16_t kPremierChamp = 10000;

} // namespace

GrilleImprimee grilleImprimeePlein()
{
    GrilleImprimee g{impressionLink.MSFlexGridCarnet, {}};
    // Calling an empty std::function would throw; without it the order stays empty and no column
    // is printed.
    if (impressionLink.ColPlein)
        g.colonnes = impressionLink.ColPlein();
    return g;
}

GrilleImprimee grilleImprimeeReparation()
{
    GrilleImprimee g{impressionLink.MSFlexGridReparation, {}};
    if (impressionLink.ColDepense)
        g.colonnes = impressionLink.ColDepense();
    return g;
}

bool slotAffiche(int16_t slot)
{
    if (slot >= 1 && slot <= 1000)
        return true;
    // Slot 10003 is extra field 3. Slot 10000 gives 0 and slots 1001 to 9999 a negative number,
    // all refused before GLLesChamps is indexed.
    const int champ = slot - kPremierChamp;
    return champ >= 1 && champ <= NbMaxChamps && GLLesChamps[champ].id > 0;
}

int32_t largeurImprimee(const Printer &p, double left)
{
    return static_cast<int32_t>(std::nearbyint(p.Width() - 2 * left));
}

std::vector<ColonneImprimee> colonnesImprimees(const GrilleImprimee &grille, int32_t largeur, double left)
{
    std::vector<ColonneImprimee> colonnes;
    if (!grille.grille)
        return colonnes;
    double somme = 0;
    int colonne = 0;
    for (int i = 0; i < static_cast<int>(grille.colonnes.size()); ++i) {
        const int16_t slot = grille.colonnes[i];
        // A hidden slot uses up no grid column: in the order 5, 0, 7, slot 7 has position 2 but
        // grid column 1.
        if (!slotAffiche(slot))
            continue;
        // A slot the grid has no column for (an order read before the grid
        // was set up) prints nothing rather than another column's data.
        if (colonne >= grille.grille->Cols())
            break;
        ColonneImprimee c;
        c.position = i;
        c.colonne = colonne++;
        c.slot = slot;
        c.largeur = grille.grille->ColWidth(c.colonne);
        somme += c.largeur;
        colonnes.push_back(c);
    }
    if (colonnes.empty())
        return colonnes;
    if (somme == 0)
        throw VbError(VbErr::kDivisionByZero);
    double x = left;
    for (ColonneImprimee &c : colonnes) {
        // Computed in 64 bits but held to the 32-bit range, even if the final width would fit:
        // 10000 x 300000 = 3000000000 raises an overflow.
        const int64_t produit = static_cast<int64_t>(largeur) * static_cast<int64_t>(c.largeur);
        if (produit > std::numeric_limits<int32_t>::max() || produit < std::numeric_limits<int32_t>::min())
            throw VbError(VbErr::kOverflow);
        c.x = x;
        // With a page width of 8000, left at 500 and screen widths 1000 and 3000, the columns get
        // 2000 at 500 and 6000 at 2500.
        c.largeur = static_cast<double>(produit) / somme;
        x += c.largeur;
    }
    return colonnes;
}

QString titreColonne(int16_t slot)
{
    if (slot > kPremierChamp)
        return GLLesChamps[slot - kPremierChamp].nom.trimmed();
    return Msg(slot);
}

float printEnteteGrille(Printer &p, const GrilleImprimee &grille, float left, float top)
{
    const std::vector<ColonneImprimee> colonnes = colonnesImprimees(grille, largeurImprimee(p, left), left);
    p.setForeColor(kRouge);
    for (const ColonneImprimee &c : colonnes) {
        // Printing a title moves the current position, so both coordinates are set again to keep
        // the titles on one row.
        p.setCurrentY(top);
        p.setCurrentX(c.x);
        p.Print(titreColonne(c.slot));
    }
    p.setForeColor(kNoir);
    return static_cast<float>(p.CurrentY());
}

float printEnteteGrillePlein(float left, float top, Printer &p)
{
    return printEnteteGrille(p, grilleImprimeePlein(), left, top);
}

float printEnteteGrilleReparation(float left, float top, Printer &p)
{
    return printEnteteGrille(p, grilleImprimeeReparation(), left, top);
}

QString texteBasPage(int16_t page, int16_t total)
{
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QString commun = Msg(483) +
                           UserLocale::get().toString(maintenant.date(), QStringLiteral("dddd dd MMMM yyyy")) +
                           Msg(486) + maintenant.time().toString(QStringLiteral("hh:mm:ss")) + Msg(484) +
                           QStringLiteral("ODOMIA") + u' ' + Msg(485) + versionProgramme();
    if (total < 1)
        return commun;
    return Msg(481) + QString::number(page) + u'/' + QString::number(total) + Msg(482) + GLNomBase + commun;
}

int16_t printBasPage(float left, float y, int16_t &page, int16_t total, Printer &p)
{
    // Stays 0 if a step below throws; page is raised last, so a failed footer leaves it as it was.
    int16_t suivante = 0;
    GLTrap(QStringLiteral("printBasPage"), [&] {
        p.setForeColor(kNoir);
        const QString ligne = texteBasPage(page, total);
        p.setCurrentY(y);
        p.Print();
        p.setCurrentX(left);
        const double taille = p.FontSize();
        p.setFontSize(kTaillePied);
        try {
            p.Print(ligne);
        } catch (...) {
            // The size is put back on failure too, or what the caller prints next would come out
            // at 6 points.
            p.setFontSize(taille);
            throw;
        }
        p.setFontSize(taille);
        if (page == std::numeric_limits<int16_t>::max())
            throw VbError(VbErr::kOverflow);
        suivante = ++page;
    });
    return suivante;
}

void printLigne(float bottom, const QString &text, Printer &p)
{
    p.Print(text);
    // Compared in single precision, as the limit is given.
    if (static_cast<float>(p.CurrentY()) >= bottom) {
        // A throwaway number: with total 0 the footer doesn't show it, and its raised value is
        // dropped.
        int16_t page = 0;
        printBasPage(1000, bottom, page, 0, p);
        p.NewPage();
        p.setCurrentY(kHautPage);
    }
}

bool imprimeJob(const QString &label, Printer &p, const std::function<void()> &impression, SurErreur surErreur)
{
    try {
        impression();
        // Sending is part of the job, so an error here takes the same path as one raised while
        // printing.
        if (p.jobOpen())
            p.EndDoc();
        return true;
    } catch (const std::exception &e) {
        if (p.jobOpen() && surErreur == SurErreur::Abandonne)
            p.KillDoc();
        else if (p.jobOpen())
            try {
                // A VbError raised while sending is dropped, so that the first error is the one
                // reported.
                p.EndDoc();
            } catch (const VbError &) {
            }
        // The cast keeps the original error number, by which a cancel is recognised; other
        // exceptions are converted.
        const auto *vb = dynamic_cast<const VbError *>(&e);
        const VbError erreur = vb ? *vb : toVbError(e);
        if (erreur.number() != VbErr::kCancel)
            GLAfficheErreur(erreur, label);
    }
    return false;
}
