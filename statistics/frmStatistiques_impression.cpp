// Printing the statistics: the table with the fill-up graph, the trip-type
// pie and the distribution chart, each section on its own landscape page.
#include "statistics/frmStatistiques.h"

#include "core/GLError.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/frmImprimer.h"
#include "datecombo/ZebCbDate.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/VbError.h"
#include "statistics/AxesGraphiques.h"
#include "statistics/GraphiquesStat.h"
#include "store/Impression.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/Tables.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kRouge = 255;
// The screen's green: the bright one barely read on white paper.
constexpr int32_t kVert = 256 * 128;
constexpr int32_t kNoir = 0;

// The ticked rows of a list as one text: the row, the "several" text, or nothing.
QString choixListe(const QListWidget *l, const QString &plusieurs)
{
    QStringList choisis;
    for (int i = 0; i < l->count(); ++i) {
        if (isItemSelected(l, i))
            choisis << l->item(i)->text();
    }
    return choisis.size() > 1 ? plusieurs : choisis.value(0);
}

// Two empty lines, then in red: not enough points for a graph.
void imprimeSansGraphique(Printer &p)
{
    p.Print();
    p.Print();
    p.setCurrentX(kMargePage);
    p.setForeColor(kRouge);
    p.Print(Msg(343));
    p.setForeColor(kNoir);
}

} // namespace

void frmStatistiques::imprimeTableau(DrawSurface &p)
{
    struct Item
    {
        int ligne;
        double colonne;
        QString texte;
        int32_t couleur;
        bool gras = false;
    };
    std::vector<Item> items = {{0, 0, Msg(336), kNoir},
                               {0, 20, lblNbVehicule->text(), kRouge},
                               {0, 60, Msg(337), kNoir},
                               {0, 77, lblNbPlein->text(), kRouge},
                               {1, 0, Msg(6) + QStringLiteral(" :"), kNoir},
                               {1, 20, choixListe(cboVehicule, Msg(254)), kRouge},
                               {1, 60, cboTri->currentText() + QStringLiteral(" :"), kNoir},
                               {1, 77, choixListe(cboParcours, Msg(607)), kRouge},
                               {1, 112, Msg(337), kNoir},
                               {1, 128, lblNbPleinVehicule->text(), kRouge}};
    QString periode = optPeriode[0]->text();
    if (optPeriode[1]->isChecked())
        periode = Msg(340) + cboAnnee->currentText();
    else if (optPeriode[2]->isChecked())
        periode = Msg(339) + cboMois->currentText() + QLatin1Char(' ') + Msg(340) + cboAnnee->currentText();
    else if (optPeriode[3]->isChecked())
        periode = Msg(765, dateStat(ZebCbDates[0]->Value()), dateStat(ZebCbDates[1]->Value()));
    items.push_back({2, 0, Msg(338), kNoir});
    items.push_back({2, 20, periode, kRouge});
    // Each head over its column.
    items.push_back({3, 40, Msg(341), kNoir});
    items.push_back({3, 60, Msg(284), kNoir});
    items.push_back({3, 80, Msg(285), kNoir});
    const LigneLabels *lignes[] = {&lblConso, &lblPrix, &lblLitre, &lblDist, &lblMontant, &lblTheorie};
    for (int i = 0; i < 6; ++i) {
        const LigneLabels &l = *lignes[i];
        const int ligne = 4 + i;
        items.push_back({ligne, 0, l.nom->text(), kNoir});
        items.push_back(
            {ligne, 40, l.min->text() + QStringLiteral(" (") + l.minDate->text() + QLatin1Char(')'), kVert});
        items.push_back({ligne, 60, l.moy->text(), kNoir, true});
        items.push_back(
            {ligne, 80, l.max->text() + QStringLiteral(" (") + l.maxDate->text() + QLatin1Char(')'), kRouge});
        if (i == 2) {
            items.push_back({ligne, 100, QStringLiteral("Graphique représenté: "), kNoir});
            items.push_back({ligne, 117, cboChoixGraphique->currentText(), kRouge});
        }
    }
    // The columns step by widths of "X" of the window's font, and a column
    // starts no sooner than every text before it on its lines ends, so that
    // its head stays over it. A font wider than the original's narrow one
    // pushed the last columns past the margin, so the step narrows until
    // every text ends inside it.
    const auto largeur = [&p](const Item &i) {
        p.setFontBold(i.gras);
        const double l = p.TextWidth(i.texte);
        p.setFontBold(false);
        return l;
    };
    const double bord = p.ScaleLeft() + p.ScaleWidth() - kMargePage;
    const double ecart = p.TextWidth(QStringLiteral(" "));
    std::vector<double> colonnes;
    int nbLignes = 0;
    for (const Item &i : items) {
        nbLignes = std::max(nbLignes, i.ligne + 1);
        colonnes.push_back(i.colonne);
    }
    std::sort(colonnes.begin(), colonnes.end());
    colonnes.erase(std::unique(colonnes.begin(), colonnes.end()), colonnes.end());
    std::vector<double> x(items.size());
    for (double u = QFontMetrics(font()).horizontalAdvance(QLatin1Char('X')) * 15.0;; u *= 0.95) {
        // Where each line's texts so far end.
        std::vector<double> fins(static_cast<std::size_t>(nbLignes), 0);
        const auto finDe = [&](const Item &i) -> double & { return fins[static_cast<std::size_t>(i.ligne)]; };
        for (const double colonne : colonnes) {
            double gauche = kMargePage + colonne * u;
            for (const Item &i : items) {
                if (i.colonne == colonne && finDe(i) > 0)
                    gauche = std::max(gauche, finDe(i) + ecart);
            }
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (items[k].colonne == colonne) {
                    x[k] = gauche;
                    finDe(items[k]) = gauche + largeur(items[k]);
                }
            }
        }
        if (*std::max_element(fins.begin(), fins.end()) <= bord || u < 1)
            break;
    }
    p.Print();
    const double haut = p.CurrentY();
    const double hauteurLigne = p.TextHeight(QStringLiteral("X"));
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Item &i = items[k];
        p.setCurrentX(x[k]);
        p.setCurrentY(haut + i.ligne * hauteurLigne);
        p.setForeColor(i.couleur);
        p.setFontBold(i.gras);
        p.Print(i.texte);
        p.setFontBold(false);
    }
    p.setForeColor(kNoir);
    p.setCurrentX(kMargePage);
    p.setCurrentY(haut + nbLignes * hauteurLigne);
}

bool frmStatistiques::imprimeStatistiques(Printer &p)
{
    const bool tableau = GLImpression_stat_legende != 0;
    const bool graphique = GLImpression_stat_graph_principal != 0;
    const bool parcours = GLImpression_stat_graph_parcours != 0;
    const bool frais = GLImpression_stat_graph_frais != 0;
    if (!tableau && !graphique && !parcours && !frais)
        return true;
    // Every chosen section gets its page, so the count is the pages printed.
    int16_t page = 1;
    const int16_t total = static_cast<int16_t>((tableau || graphique ? 1 : 0) + (parcours ? 1 : 0) + (frais ? 1 : 0));
    p.setOrientation(Printer::kLandscape);
    const double limite = p.ScaleHeight() + p.ScaleTop() - 1440;
    p.setCurrentX(kMargePage);
    p.setCurrentY(kMargePage);
    p.setFontName(QStringLiteral("MS Sans Serif"));
    p.setFontSize(8);
    bool marque = false;
    const int onglet = SSTab1->currentIndex();
    // The table and the fill-up graph are those of the first tab.
    if (onglet == 1 && (tableau || graphique))
        SSTab1->setCurrentIndex(0);
    const SelectionStat s = selectionCourante();
    if (tableau) {
        marque = true;
        imprimeTableau(p);
    }
    // Without a graph point no graph nor chart is printed: the table's page
    // says so when a graph was asked for, and the job ends there.
    if (m_points.NbPoints < 1) {
        if (graphique || parcours || frais) {
            imprimeSansGraphique(p);
            printBasPage(static_cast<float>(kMargePage), static_cast<float>(limite), page, total, p);
        }
        if (SSTab1->currentIndex() != onglet)
            SSTab1->setCurrentIndex(onglet);
        return true;
    }
    if (graphique) {
        marque = true;
        OptionsGraphique o;
        o.normale = chkNormale->isChecked();
        o.moyenne = chkMoyenne->isChecked();
        o.autoFit = chkAutoFit->isChecked();
        o.ligne = optLignePlein->isChecked();
        o.imprimante = true;
        o.legendeImprimee = tableau;
        const QString cle = cleGraphique(s.choixGraphique);
        if (!display_graph(p, cle, s, m_tableau, m_points, o)) {
            // A graph that could not be drawn: its place says so.
            p.Scale();
            imprimeSansGraphique(p);
        }
    }
    if (tableau || graphique)
        printBasPage(static_cast<float>(kMargePage), static_cast<float>(limite), page, total, p);
    if (parcours) {
        if (marque)
            p.NewPage();
        marque = true;
        p.setCurrentY(kMargePage);
        p.setCurrentX(kMargePage);
        StatParcours(p, calculeRepartitionParcours(s), true);
        printBasPage(static_cast<float>(kMargePage), static_cast<float>(limite), page, total, p);
    }
    if (frais) {
        if (marque)
            p.NewPage();
        p.setCurrentY(kMargePage);
        p.setCurrentX(kMargePage);
        if (GLNbReparations < 1) {
            p.Print();
            p.setCurrentX(kMargePage);
            p.Print(Msg(342));
        } else {
            // The chart as its tab shows it, excluded fill-ups counted.
            SelectionStat surFrais = s;
            surFrais.onglet = 1;
            OptionsFrais o;
            o.camembert = optCamenbert->isChecked();
            o.seuilLegende = chkLegendeCamenbert->isChecked();
            o.nomMonnaie = NomMonnaiePrincipale;
            o.imprimante = true;
            o.libelleTotal = Label14->text();
            const RepartitionFrais r = calculeRepartitionFrais(surFrais);
            lblMontantTotal->setText(texteMontantTotal(r, NomMonnaiePrincipale));
            statFrais(p, surFrais, r, o);
        }
        printBasPage(static_cast<float>(kMargePage), static_cast<float>(limite), page, total, p);
    }
    if (SSTab1->currentIndex() != onglet)
        SSTab1->setCurrentIndex(onglet);
    return true;
}

void frmStatistiques::cmdImprimer_Click()
{
    {
        frmImprimer choix(this);
        choix.Tag = QStringLiteral("stat");
        choix.TagAppelant = &Tag;
        Modal::exec(choix);
    }
    if (Tag == QLatin1String("annuler")) {
        // The answer is read: a tag left behind would change what the statistics count.
        Tag.clear();
        return;
    }
    Printer &p = printer();
    MainWindowLink::call(mainWindowLink.message, Msg(164, p.DeviceName()));
    setCursor(Qt::WaitCursor);
    QApplication::processEvents();
    imprimeJob(QStringLiteral("cmdImprimer_Click (Feuille frmStatistiques)"), p, [&] { imprimeStatistiques(p); });
    MainWindowLink::call(mainWindowLink.message, QString());
    unsetCursor();
}
