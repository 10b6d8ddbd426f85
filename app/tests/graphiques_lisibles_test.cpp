// Every graph and chart of the statistics and report windows drawn on the
// example file, for all its vehicles, one, and none, as the windows draw them
// on the screen and on paper: each text whole inside its picture (on paper
// inside the side margins), on no other text and no leader line, each value
// label centred on its grid line and each period label under its tick.
#include "OuvertureFenetre_test.h"

#include "platform/PictureBox.h"
#include "platform/Printer.h"
#include "platform/RecordingSurface.h"
#include "platform/VbColor.h"
#include "platform/testing/Contraste.h"
#include "reports/frmRapport.h"
#include "statistics/AxesGraphiques.h"
#include "statistics/GraphiquesStat.h"
#include "statistics/frmStatistiques.h"
#include "store/ListControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace {

// Less than this (twips, a fifteenth of a screen pixel) is the rounding of
// the measures, not a fault a reader sees.
constexpr double kJeu = 1;
// White has the same value in whichever order the three colour bytes are read.
constexpr int32_t kBlanc = 0xFFFFFF;

// A screen pixel, in twips.
constexpr double kPixel = 15;

// Weighs the channels by how bright the eye finds them: pure red gives 0.299 and is dark, pure
// green gives 0.587 and is not. The weights make the channel order matter, hence the conversion
// through VbColor.
bool sombre(int32_t couleur)
{
    const QColor c = VbColor::toQColor(couleur);
    return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF() < 0.5;
}

// Both boxes shrink by kJeu on each side, so an overlap of up to two twips passes. With one box
// ending at 100 and the next starting at 98, both edges move to 99 and merely touch; starting at
// 97 they cross.
bool croise(const QRectF &a, const QRectF &b)
{
    return a.adjusted(kJeu, kJeu, -kJeu, -kJeu).intersects(b.adjusted(kJeu, kJeu, -kJeu, -kJeu));
}

// Tells whether a line enters a box, with the same tolerance at the edges.
bool traverse(const QLineF &trait, const QRectF &boite)
{
    const QRectF r = boite.adjusted(kJeu, kJeu, -kJeu, -kJeu);
    // A line that lies wholly inside meets no side, so its ends are tested first.
    if (r.contains(trait.p1()) || r.contains(trait.p2()))
        return true;
    const QLineF bords[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF &bord : bords) {
        // Bounded means that the crossing lies on both segments. Lines that would meet only if
        // prolonged do not count.
        if (trait.intersects(bord, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

// What a reader would not read in one drawing.
QStringList defauts(const std::vector<DrawCall> &appels, const QRectF &cadre)
{
    // Works from the recorded calls alone, in twips: it sorts them by kind, then runs each check
    // and adds one message per fault. An empty list means that the drawing passed, and so does a
    // drawing without calls.
    QStringList r;
    // These point into appels, which must not change while they are in use. Dotted horizontal
    // lines are the value grid; the other lines, dotted vertical ones included, go to traits.
    std::vector<const DrawCall *> textes, traits, grille;
    // One circle is enough to treat the drawing as a pie.
    bool camembert = false;
    for (const DrawCall &c : appels) {
        camembert |= c.kind == DrawCall::Circle;
        if (c.kind == DrawCall::Text)
            textes.push_back(&c);
        else if (c.kind == DrawCall::Line && c.drawStyle == DrawSurface::kDot && c.trait.dy() == 0)
            grille.push_back(&c);
        else if (c.kind == DrawCall::Line)
            traits.push_back(&c);
    }
    // No slice or bar as white as the picture, no white name off its dark bar.
    std::vector<const DrawCall *> pleins;
    for (const DrawCall &c : appels) {
        // An outline without a solid fill is neither a white bar nor a ground for white text.
        const bool rempli =
            (c.kind == DrawCall::Circle || c.kind == DrawCall::Box) && c.fillStyle == DrawSurface::kFillSolid;
        if (rempli && c.fillColour == kBlanc)
            r << QStringLiteral("a slice or bar white on white");
        else if (rempli && c.kind == DrawCall::Box && sombre(c.fillColour))
            pleins.push_back(&c);
    }
    for (const DrawCall *t : textes) {
        // White text has to lie whole inside a single dark bar, give or take kJeu; half on one bar
        // and half on the next is a fault. Slices are not accepted as a ground.
        if (t->colour == kBlanc && std::none_of(pleins.begin(), pleins.end(), [&](const DrawCall *b) {
                return b->boite.adjusted(-kJeu, -kJeu, kJeu, kJeu).contains(t->boite);
            }))
            r << QStringLiteral("\"%1\" white off a dark bar").arg(t->text);
    }
    for (std::size_t i = 0; i < textes.size(); ++i) {
        const DrawCall &t = *textes[i];
        if (!cadre.adjusted(-kJeu, -kJeu, kJeu, kJeu).contains(t.boite))
            r << QStringLiteral("\"%1\" cut by the edge").arg(t.text);
        // Starting behind i compares each pair once and no text with itself.
        for (std::size_t j = i + 1; j < textes.size(); ++j) {
            if (croise(t.boite, textes[j]->boite))
                r << QStringLiteral("\"%1\" on \"%2\"").arg(t.text, textes[j]->text);
        }
        // A pie's ticks and leaders lead to their labels and cross none.
        for (const DrawCall *l : traits) {
            // Limited to pies, since in the other graphs the curves and axes may pass behind a
            // text.
            if (camembert && traverse(l->trait, t.boite))
                r << QStringLiteral("\"%1\" crossed by a leader").arg(t.text);
        }
    }
    // Each period label centred under its tick, or moved in against a side.
    const DrawCall *periode = nullptr;
    // This pass relies on the order of drawing: the first text after a dotted vertical line is
    // taken for that line's label. Drawing code that put another text in between would be measured
    // wrongly.
    for (const DrawCall &c : appels) {
        if (c.kind == DrawCall::Line && c.drawStyle == DrawSurface::kDot && c.trait.dx() == 0 && c.trait.dy() != 0) {
            periode = &c;
        } else if (c.kind == DrawCall::Text && periode) {
            // A label 400 wide that starts at 820 has its centre at 1020; under a tick at 1000 it
            // is 20 off and fails, while a start at 810 gives 10 and passes. Against a side of the
            // frame the shift is accepted.
            const double ecart = c.boite.center().x() - periode->trait.x1();
            const bool contreUnCote = c.boite.left() <= cadre.left() + kJeu || c.boite.right() >= cadre.right() - kJeu;
            if (std::abs(ecart) > kPixel && !contreUnCote)
                r << QStringLiteral("\"%1\" off its tick by %2 twips").arg(c.text).arg(ecart);
            // Forgotten after one label, so that later texts are not measured against the same
            // tick.
            periode = nullptr;
        }
    }
    // Value labels stand left of the axis, each line's labels centred on it.
    if (!grille.empty()) {
        // y grows downwards, so the bottom grid line has the largest y. The start values lie far
        // outside any drawing, and the first line replaces them.
        double axe = grille.front()->trait.x1(), bas = -1e9, haut = 1e9;
        for (const DrawCall *g : grille) {
            // Both ends are looked at because a line may be drawn from right to left; the axis is
            // the leftmost end.
            axe = std::min({axe, g->trait.x1(), g->trait.x2()});
            bas = std::max(bas, g->trait.y1());
            haut = std::min(haut, g->trait.y1());
        }
        std::map<const DrawCall *, QRectF> parLigne;
        std::map<const DrawCall *, QString> noms;
        for (const DrawCall *t : textes) {
            const double centre = t->boite.center().y();
            // Leaves out the texts that reach past the axis and those more than one text height
            // above or below the grid, such as a title.
            if (t->boite.right() > axe + kJeu || centre > bas + t->boite.height() || centre < haut - t->boite.height())
                continue;
            const DrawCall *proche = *std::min_element(grille.begin(), grille.end(), [&](auto a, auto b) {
                return std::abs(a->trait.y1() - centre) < std::abs(b->trait.y1() - centre);
            });
            // The labels of one line are joined into one box and judged together. Two texts at
            // 2900 to 3010 and 2990 to 3100 are each 45 off a line at 3000, but their union from
            // 2900 to 3100 is centred on it. The default empty rectangle adds nothing to the first
            // union.
            parLigne[proche] |= t->boite;
            noms[proche] += t->text + QLatin1Char(' ');
        }
        for (const auto &[ligne, boite] : parLigne) {
            // Half a screen pixel.
            if (std::abs(boite.center().y() - ligne->trait.y1()) > 8)
                r << QStringLiteral("\"%1\" off its line by %2 twips")
                         .arg(noms[ligne].trimmed())
                         .arg(boite.center().y() - ligne->trait.y1());
        }
    }
    return r;
}

// The printed statistics table: each row's minimum, average and maximum
// start where their column's head does, and every text reads on white paper.
QStringList defautsDuTableau(frmStatistiques &f, const std::vector<DrawCall> &appels)
{
    QStringList r;
    // The contrast is taken against white whatever the window's own background, because the table
    // is printed on paper.
    for (const DrawCall &c : appels) {
        if (c.kind == DrawCall::Text && contraste(c.colour, kBlanc) < kContrasteLisible)
            r << QStringLiteral("\"%1\" does not read on paper").arg(c.text);
    }
    // The one text t, on the line whose top is haut when it is given; none
    // when texts alike make it ambiguous.
    const auto texte = [&](const QString &t, std::optional<double> haut = {}) -> const DrawCall * {
        // The search goes on after the first match: a second one makes the answer null, and the
        // caller then leaves that cell unmeasured instead of comparing the wrong one.
        const DrawCall *trouve = nullptr;
        for (const DrawCall &c : appels) {
            if (c.kind != DrawCall::Text || c.text != t || (haut && std::abs(c.boite.top() - *haut) > kJeu))
                continue;
            if (trouve)
                return nullptr;
            trouve = &c;
        }
        return trouve;
    };
    using Cellule = std::function<QString(const frmStatistiques::LigneLabels &)>;
    // Pairs each head with the way its cells are put together from the window's labels: value and
    // date in brackets for the minimum and maximum, value alone for the average. The text has to
    // equal the printed one to be found.
    const std::pair<QString, Cellule> colonnes[] = {
        {Msg(341),
         [](const frmStatistiques::LigneLabels &l) {
             return l.min->text() + QStringLiteral(" (") + l.minDate->text() + QLatin1Char(')');
         }},
        {Msg(284), [](const frmStatistiques::LigneLabels &l) { return l.moy->text(); }},
        {Msg(285), [](const frmStatistiques::LigneLabels &l) {
             return l.max->text() + QStringLiteral(" (") + l.maxDate->text() + QLatin1Char(')');
         }}};
    for (const auto &[tete, cellule] : colonnes) {
        const DrawCall *t = texte(tete);
        if (!t) {
            r << QStringLiteral("no head \"%1\"").arg(tete);
            continue;
        }
        for (const auto *l : {&f.lblConso, &f.lblPrix, &f.lblLitre, &f.lblDist, &f.lblMontant, &f.lblTheorie}) {
            // The row's name fixes the height first, since the same value may stand in several
            // rows.
            const DrawCall *nom = texte(l->nom->text());
            const DrawCall *c = nom ? texte(cellule(*l), nom->boite.top()) : nullptr;
            if (c && std::abs(c->boite.left() - t->boite.left()) > kJeu)
                r << QStringLiteral("\"%1\" of \"%2\" not under \"%3\" (%4 twips off)")
                         .arg(c->text, nom->text, tete)
                         .arg(c->boite.left() - t->boite.left());
        }
    }
    return r;
}

// A window's picture as it draws: the statements of one drawing.
class Enregistreur
{
public:
    // From here on the picture records its calls in m_appels. The picture is not owned and has to
    // outlive this object, so declare it after the window.
    explicit Enregistreur(PictureBox *image) : m_image(image) { m_image->setRecorder(&m_appels); }
    // Detached before the vector goes, or the picture would keep a pointer to a dead list.
    ~Enregistreur() { m_image->setRecorder(nullptr); }
    void efface() { m_appels.clear(); }
    const std::vector<DrawCall> &appels() const { return m_appels; }
    // The leading colons reach the free function, which the member of the same name hides.
    QStringList defauts() const { return ::defauts(m_appels, QRectF(0, 0, m_image->Width(), m_image->Height())); }
    int textes() const
    {
        return static_cast<int>(std::count_if(m_appels.begin(), m_appels.end(),
                                              [](const DrawCall &c) { return c.kind == DrawCall::Text; }));
    }

private:
    PictureBox *m_image;
    std::vector<DrawCall> m_appels;
};

// A landscape page as the printing sets it up.
struct Page : RecordingSurface
{
    // The size is needed before the base exists, which is why taille is static. The font and the
    // starting point are set because the drawing code begins from the state of the page.
    Page() : RecordingSurface(taille().width(), taille().height())
    {
        setFontName(QStringLiteral("MS Sans Serif"));
        setFontSize(8);
        setCurrentX(1000);
        setCurrentY(1000);
    }
    static QSizeF taille()
    {
        Printer p;
        p.setOrientation(2);
        return {p.ScaleWidth(), p.ScaleHeight()};
    }
    // Only the sides are drawn in by the margin; top and bottom count to the edge of the page.
    QStringList defauts() const { return ::defauts(calls, cadre().adjusted(kMargePage, 0, -kMargePage, 0)); }
};

// A negative garde ticks each row. Otherwise one row at most stays ticked, and the others are
// cleared explicitly, so nothing remains from the selection before.
void cocheSeulement(QListWidget *liste, int garde)
{
    for (int i = 0; i < liste->count(); ++i)
        setItemSelected(liste, i, garde < 0 || i == garde);
}

struct Selection
{
    const char *nom;
    int garde; // -1: every row; another row beyond the list: none
};
// The 99 clears the list as long as the example file has fewer than a hundred vehicles.
const Selection kSelections[] = {{"every vehicle", -1}, {"one vehicle", 0}, {"no vehicle", 99}};

class GraphiquesLisibles : public FenetresSurLExemple
{
protected:
    // An expectation, not an assertion: the loops run on, and one run reports the faults of each
    // combination.
    void verifie(const QString &quoi, const QStringList &fautes)
    {
        EXPECT_TRUE(fautes.isEmpty()) << quoi.toStdString() << ":\n  "
                                      << fautes.join(QStringLiteral("\n  ")).toStdString();
    }
};

} // namespace

TEST_F(GraphiquesLisibles, Statistiques)
{
    frmStatistiques f;
    f.show();
    // Lets the window settle into its layout before its pictures are measured.
    QApplication::processEvents();
    // Declared after the window, so the recorders are detached before it is destroyed.
    Enregistreur graphique(f.Pic1), parcours(f.picStat);
    // Every chart of the whole fleet has something to show.
    QStringList sansTexte;
    bool touteLaFlotte = true;
    // Checks one setting of the window throughout: both pictures on the screen, then the graph,
    // the table and the trip types on paper. The caller supplies the paper drawing, which differs
    // between the two tabs.
    const auto redessine = [&](const QString &quoi, const std::function<void(Page &)> &surPapier) {
        // Pending events are handled before the lists are cleared; a repaint arriving later would
        // mix two drawings and report texts on top of each other.
        QApplication::processEvents();
        graphique.efface();
        parcours.efface();
        f.cboVehicule_Click();
        // An empty drawing has no faults, so it would pass unnoticed. With the whole fleet ticked,
        // a picture without text is noted; with fewer vehicles there may be nothing to draw.
        if (touteLaFlotte && (graphique.textes() == 0 || parcours.textes() == 0))
            sansTexte << quoi;
        verifie(quoi, graphique.defauts());
        verifie(quoi + QStringLiteral(", trip types"), parcours.defauts());
        // Each drawing gets a page of its own, because texts of two drawings on one page would
        // count as overlapping.
        Page page;
        surPapier(page);
        verifie(quoi + QStringLiteral(", on paper"), page.defauts());
        Page tableau;
        f.imprimeTableau(tableau);
        verifie(quoi + QStringLiteral(", table on paper"), tableau.defauts() + defautsDuTableau(f, tableau.calls));
        Page pageParcours;
        StatParcours(pageParcours, calculeRepartitionParcours(f.selectionCourante()), true);
        verifie(quoi + QStringLiteral(", trip types on paper"), pageParcours.defauts());
    };
    for (const Selection &s : kSelections) {
        // redessine reads this by reference, so it must be set before the drawings of this
        // selection.
        touteLaFlotte = s.garde < 0;
        f.DisableEvents = true;
        cocheSeulement(f.cboVehicule, s.garde);
        f.DisableEvents = false;
        f.SSTab1->setCurrentIndex(0);
        for (int choix = 0; choix < f.cboChoixGraphique->count(); ++choix) {
            f.cboChoixGraphique->setCurrentIndex(choix);
            for (const bool ligne : {true, false}) {
                (ligne ? f.optLignePlein : f.optBarrePlein)->setChecked(true);
                redessine(QStringLiteral("%1, %2 in %3")
                              .arg(QLatin1String(s.nom), f.cboChoixGraphique->currentText(),
                                   ligne ? QStringLiteral("lines") : QStringLiteral("bars")),
                          [&](Page &page) {
                              OptionsGraphique o;
                              o.ligne = ligne;
                              o.imprimante = true;
                              const SelectionStat sel = f.selectionCourante();
                              // Without points nothing is drawn, and the empty page passes.
                              if (f.points().NbPoints >= 1)
                                  display_graph(page, cleGraphique(sel.choixGraphique), sel, f.tableau(), f.points(),
                                                o);
                          });
            }
        }
        // Two kinds of amount, two ways of counting and two shapes make eight drawings for each
        // selection.
        f.SSTab1->setCurrentIndex(1);
        for (const bool recettes : {false, true})
            for (const bool parNombre : {false, true})
                for (const bool camembert : {true, false}) {
                    (recettes ? f.optRecette : f.optDepense)->setChecked(true);
                    (parNombre ? f.optRepartitionFraisNombre : f.optRepartitionFraisMontant)->setChecked(true);
                    (camembert ? f.optCamenbert : f.optBarre)->setChecked(true);
                    redessine(QStringLiteral("%1, %2 %3 in %4")
                                  .arg(QLatin1String(s.nom),
                                       recettes ? QStringLiteral("income") : QStringLiteral("expenses"),
                                       parNombre ? QStringLiteral("by number") : QStringLiteral("by amount"),
                                       camembert ? QStringLiteral("a pie") : QStringLiteral("bars")),
                              [&](Page &page) {
                                  OptionsFrais o;
                                  o.camembert = camembert;
                                  o.nomMonnaie = QStringLiteral("Euro");
                                  o.imprimante = true;
                                  SelectionStat sel = f.selectionCourante();
                                  statFrais(page, sel, calculeRepartitionFrais(sel), o);
                              });
                }
    }
    EXPECT_TRUE(sansTexte.isEmpty()) << sansTexte.join(QStringLiteral("\n")).toStdString();
}

TEST_F(GraphiquesLisibles, Rapport)
{
    // The colours of a first start.
    const QTemporaryDir sauvegardes;
    lireOptions(sauvegardes.path());
    frmRapport f;
    f.show();
    QApplication::processEvents();
    Enregistreur graphique(f.Pic1);
    QStringList sansTexte;
    const QList<QRadioButton *> series = {
        f.optKilometrage, f.optCout,          f.optDepenseCarburant, f.optDepense,      f.optDepenseReparation,
        f.optRecette,     f.optAmortissement, f.optKilometrageTotal, f.optDepenseTotal, f.optCarburant};
    // The sum curve is found by its width: some must be seen.
    int traitsDeSomme = 0;
    // Three selections, two periods, ten series, each with and without the total: 120 drawings on
    // the screen and as many on paper.
    for (const Selection &s : kSelections) {
        cocheSeulement(f.lstVehicule, s.garde);
        for (QRadioButton *periode : {f.optMois, f.optAnnee}) {
            periode->setChecked(true);
            for (QRadioButton *serie : series)
                for (const bool total : {false, true}) {
                    serie->setChecked(true);
                    f.chkTotal->setChecked(total);
                    QApplication::processEvents();
                    const QString quoi = QStringLiteral("%1, %2, %3%4")
                                             .arg(QLatin1String(s.nom), periode->text(), serie->text(),
                                                  total ? QStringLiteral(", total") : QString());
                    // Cleared after the events, so that drawings set off by the buttons are not
                    // counted with the one asked for next.
                    graphique.efface();
                    f.afficher_graph();
                    QStringList fautes = graphique.defauts();
                    // The sum curve, two wider than the vehicles', reads on the picture.
                    for (const DrawCall &c : graphique.appels()) {
                        if (c.kind != DrawCall::Line || c.drawWidth != GLTailleTraitGraphiqueStandard + 2)
                            continue;
                        ++traitsDeSomme;
                        if (contraste(c.colour, f.Pic1->BackColor()) < kContrasteLisible) {
                            fautes << QStringLiteral("the sum curve does not read on the picture");
                            // One message is enough, as a sum curve consists of many lines of the
                            // same colour.
                            break;
                        }
                    }
                    verifie(quoi, fautes);
                    if (s.garde < 0 && graphique.textes() == 0)
                        sansTexte << quoi;
                    std::vector<EntreeLegende> legende;
                    // An entry keeps the row number in the list and not its rank among the ticked
                    // rows: with rows 0 and 2 ticked, the second entry carries 2.
                    for (int i = 0; i < f.lstVehicule->count(); ++i)
                        if (isItemSelected(f.lstVehicule, i))
                            legende.push_back({f.lstVehicule->item(i)->text(), i});
                    // A copy, so that drawing on paper works on its own result and leaves the
                    // window's alone.
                    ResultatRapport resultat = f.resultat;
                    DessinRapport dessin{f.tabRapport, f.choixCourant(), resultat, legende, f.nomMonnaie};
                    Page page;
                    ::afficher_graph(page, true, dessin, f.plage);
                    verifie(quoi + QStringLiteral(", on paper"), page.defauts());
                }
        }
    }
    EXPECT_GT(traitsDeSomme, 0);
    EXPECT_TRUE(sansTexte.isEmpty()) << sansTexte.join(QStringLiteral("\n")).toStdString();
}
