/*
 * Builds a fixed-size dialog describing the open data file and fills it once, during construction.
 * The constructor stacks frames of caption and value pairs in twips, then calls Form_Load, which
 * takes its figures from the program's globals and the file system and writes them into the value
 * labels. Counts with a capacity are coloured by how full they are. The usage log goes into a list
 * on the right, which the narrow form of the window leaves outside its edge. Nothing is refreshed
 * later, so the figures are those of the moment of opening.
 */
#include "mainwindow/frmPropriete.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/VbColor.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"
#include "store/dataBase.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include <cmath>

namespace {

constexpr int32_t kNoir = 0;
constexpr int32_t kRouge = VbColor::rgb(255, 0, 0);
// Height of one row in twips. cadre and ligne both compute from it, so frames and their rows
// change together.
constexpr int kLigne = 280;
// Wider than first drawn: a weekday and a time, or the access right, fill a value.
constexpr int kLargeurCadre = 5430;
// Window widths without and with the usage list. fraStatistiques starts at kLargeurEtroite,
// exactly where the narrow window ends, so the width alone decides whether it can be seen.
constexpr int kLargeurEtroite = 5670;
constexpr int kLargeurLarge = 17415;
constexpr int kHauteur = 8280;

void colore(QLabel *label, int32_t couleur)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, VbColor::toQColor(couleur));
    label->setPalette(palette);
}

// Makes a frame tall enough for lignes rows: 3 rows give 3 * 280 + 360 = 1200 twips, of which 240
// lie above the first row and 120 below the last. Adding a row means raising lignes too, or the
// row runs past the bottom edge.
QGroupBox *cadre(QWidget *parent, const char *nom, const QString &caption, int left, int top, int width, int lignes)
{
    return place(new QGroupBox(caption, parent), nom, left, top, width, lignes * kLigne + 360);
}

// One line of a frame: its design caption on the left, its value label on the right.
QLabel *ligne(QGroupBox *frame, int index, const QString &nomValeur, const QString &caption)
{
    // The caption label is named after the value label: the first three letters go, then a final
    // "Val". lblTailleVal gives lblTitreTaille; lblNbPays, without that ending, gives
    // lblTitreNbPays.
    QString nomTitre = nomValeur.mid(3);
    if (nomTitre.endsWith(QLatin1String("Val")))
        nomTitre.chop(3);
    const int top = 240 + index * kLigne;
    etiquette(frame, QStringLiteral("lblTitre") + nomTitre, caption, 120, top, 2400, kLigne);
    return etiquette(frame, nomValeur, QString(), 2520, top, kLargeurCadre - 2640, kLigne);
}

// The difference is in days, so half a day gives 43200 seconds. Rounding matters because day
// fractions are seldom exact in binary: a plain cast would turn 59.9999 into 59.
int32_t secondesEcoulees(OleDate depuis, OleDate maintenant)
{
    return static_cast<int32_t>(std::nearbyint((maintenant - depuis) * 86400.0));
}

} // namespace

// The test for full comes first and also keeps a size of 0 away from the division. Below it the
// ratio decides: 33 of 100 is green, 34 of 100 orange, 67 of 100 dark red.
int32_t couleurRemplissage(int32_t count, int32_t size)
{
    if (count >= size)
        return kRouge;
    const double r = static_cast<double>(count) / size;
    if (r < 0.34)
        return VbColor::rgb(0, 128, 0);
    if (r < 0.67)
        return VbColor::rgb(255, 128, 0);
    return VbColor::rgb(192, 0, 0);
}

// Gives six lines per log entry, the last one blank, then a closing line with the total. Entries
// are numbered from 1; with none, only the total line is returned.
QStringList lignesUtilisation(OleDate maintenant)
{
    QStringList lignes;
    // Summed in 64 bits, since several 32-bit durations together can pass the 32-bit limit; the
    // sum is capped at INT32_MAX before formatting.
    int64_t total = 0;
    const QLocale locale = UserLocale::get();
    for (int i = 1; i <= GLNbOuvertures; ++i) {
        const tJournalOuverture &j = GLLesOuvertures[i];
        const QDateTime derniere = Ole::toDateTime(j.derniereOuverture);
        lignes << QStringLiteral("Base n°") + QString::number(i);
        lignes << QStringLiteral("  ") + j.fichier.trimmed();
        lignes << QStringLiteral("  ") + j.ordinateur.trimmed() + QStringLiteral(" / ") + j.utilisateur.trimmed();
        lignes << QStringLiteral("  Nombre d'utilisation: ") + QString::number(j.nbOuvertures) +
                      QStringLiteral(", la dernière utilisation le ") +
                      locale.toString(derniere.date(), QLocale::ShortFormat) + u' ' +
                      derniere.time().toString(QStringLiteral("hh:mm:ss"));
        int32_t duree = j.secondes;
        // The current file's stored seconds get the time since GLDebutSession on top: 3600 stored
        // and 120 elapsed make 3720. The log entry itself is not changed, so a second call does
        // not count the session twice.
        if (i == GLOuvertureCourante) {
            duree += secondesEcoulees(GLDebutSession, maintenant);
            lignes << QStringLiteral("  Durée d'utilisation de la base en cours d'utilisation: ") +
                          GLSecondesEnHeure(duree);
        } else {
            lignes << QStringLiteral("  Durée d'utilisation de la base: ") + GLSecondesEnHeure(duree);
        }
        total += duree;
        lignes << QStringLiteral(" ");
    }
    lignes << QStringLiteral("Durée totale d'utilisation de Odomia: ") +
                  GLSecondesEnHeure(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
    return lignes;
}

frmPropriete::frmPropriete(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPropriete"));
    setWindowTitle(QStringLiteral("Propriétés"));
    appliqueFondFenetre(this);

    int top = 120;
    fraFichierSource = cadre(this, "fraFichierSource", QStringLiteral("Fichier source"), 120, top, kLargeurCadre, 3);
    lblDBNomVal =
        ligne(fraFichierSource, 0, QStringLiteral("lblDBNomVal"), QStringLiteral("Nom de la base de données:"));
    lblCheminVal = ligne(fraFichierSource, 1, QStringLiteral("lblCheminVal"), QStringLiteral("Chemin physique:"));
    lblTailleVal = ligne(fraFichierSource, 2, QStringLiteral("lblTailleVal"), QStringLiteral("Taille du fichier:"));
    // The next top comes from the frame's real height in pixels, turned back into twips, so that
    // rounding does not add up down the window. Before rounding, 120 + 1200 + 120 = 1440.
    top += static_cast<int>(std::lround(twipsY(fraFichierSource->height()))) + 120;

    fraStatus = cadre(this, "fraStatus", QStringLiteral("Status"), 120, top, kLargeurCadre, 5);
    lblModifieVal = ligne(fraStatus, 0, QStringLiteral("lblModifieVal"), QStringLiteral("Base de données modifiée:"));
    lblFichierCreeVal = ligne(fraStatus, 1, QStringLiteral("lblFichierCreeVal"), QStringLiteral("Date de création:"));
    lblFichierModifieVal =
        ligne(fraStatus, 2, QStringLiteral("lblFichierModifieVal"), QStringLiteral("Date de modification:"));
    lblFichierAccesVal = ligne(fraStatus, 3, QStringLiteral("lblFichierAccesVal"), QStringLiteral("Date d'accès:"));
    lblDroitVal = ligne(fraStatus, 4, QStringLiteral("lblDroitVal"), QStringLiteral("Droit d'accès sur la base:"));
    // These texts remain when the file exists but cannot be opened for reading.
    for (QLabel *date : {lblFichierCreeVal, lblFichierModifieVal, lblFichierAccesVal})
        date->setText(QStringLiteral("Pas encore disponible"));
    top += static_cast<int>(std::lround(twipsY(fraStatus->height()))) + 120;

    // The 13 must match the number of ligne calls below. n++ hands out the rows, so moving a call
    // moves its line.
    fraContenu = cadre(this, "fraContenu", QStringLiteral("contenu"), 120, top, kLargeurCadre, 13);
    int n = 0;
    lblNbVehicule =
        ligne(fraContenu, n++, QStringLiteral("lblNbVehicule"), QStringLiteral("Nombre de véhicules défini:"));
    lblNbGroupe = ligne(fraContenu, n++, QStringLiteral("lblNbGroupe"), QStringLiteral("Nombre de groupes défini:"));
    lblNbPlein = ligne(fraContenu, n++, QStringLiteral("lblNbPlein"), QStringLiteral("Nombre de pleins fait:"));
    lblNbDepense =
        ligne(fraContenu, n++, QStringLiteral("lblNbDepense"), QStringLiteral("Nombre de dépenses/recettes fait:"));
    lblRemplissageCuve =
        ligne(fraContenu, n++, QStringLiteral("lblRemplissageCuve"), QStringLiteral("nb remplissage cuve"));
    lblNbCarburant =
        ligne(fraContenu, n++, QStringLiteral("lblNbCarburant"), QStringLiteral("Nombre de carburants défini:"));
    lblNbMonnaie = ligne(fraContenu, n++, QStringLiteral("lblNbMonnaie"), QStringLiteral("Nombre de monnaies défini:"));
    lblNbParcours =
        ligne(fraContenu, n++, QStringLiteral("lblNbParcours"), QStringLiteral("Nombre de parcours défini:"));
    lblNbPays = ligne(fraContenu, n++, QStringLiteral("lblNbPays"), QStringLiteral("Nombre de pays défini:"));
    lblNbVille = ligne(fraContenu, n++, QStringLiteral("lblNbVille"), QStringLiteral("Nombre de villes défini:"));
    lblNbFrais = ligne(fraContenu, n++, QStringLiteral("lblNbFrais"), QStringLiteral("Nombre de frais défini:"));
    lblNbChamps = ligne(fraContenu, n++, QStringLiteral("lblNbChamps"), QStringLiteral("Champs supplémentaires"));
    lblNbCuve = ligne(fraContenu, n++, QStringLiteral("lblNbCuve"), QStringLiteral("cuve"));
    top += static_cast<int>(std::lround(twipsY(fraContenu->height()))) + 120;

    // Makes the list frame end level with fraContenu. Before rounding, top is 7440 here, so the
    // height is 7200 and the bottom 120 + 7200 = 7320, the same as 3320 + 4000 for fraContenu.
    const int hauteurListe = top - 240;
    fraStatistiques = place(new QGroupBox(QStringLiteral("Statistiques d'utilisation "), this), "fraStatistiques",
                            kLargeurEtroite, 120, kLargeurLarge - kLargeurEtroite - 240, hauteurListe);
    lstStat = place(new QListWidget(fraStatistiques), "lstStat", 120, 300, kLargeurLarge - kLargeurEtroite - 480,
                    hauteurListe - 420);

    cmdOk = bouton(this, "cmdOk", QStringLiteral("OK"), 930, top, 1215);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 3330, top, 1215);
    connect(cmdOk, &QPushButton::clicked, this, &frmPropriete::cmdOk_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmPropriete::cmdAide_Click);

    Form_Load();
}

// For example, 7 of 10 shows "7 / 10" in dark red, the ratio being 0.7.
void frmPropriete::AfficheValeur(int32_t count, int32_t size, QLabel *label)
{
    label->setText(QString::number(count) + QStringLiteral(" / ") + QString::number(size));
    colore(label, couleurRemplissage(count, size));
}

void frmPropriete::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load"), [this] {
        // The usage list shows only when the program folder holds the marker file.
        const QString programme = GLCheminProgramme.isEmpty() ? Paths::programFolder() : GLCheminProgramme;
        const bool large = QFileInfo::exists(programme + QStringLiteral("/ViewStatInProperties"));
        setFixedSize(px(large ? kLargeurLarge : kLargeurEtroite), py(kHauteur));

        lblDBNomVal->setText(GLTexteAbrege(StrWithoutExt(GLNomBase), 28));
        // The name "Vide" stands for no data file: nothing is looked up on disk, and Msg(260)
        // fills the size and the dates in red.
        if (GLNomBase != QLatin1String("Vide")) {
            colore(lblDBNomVal, kNoir);
            colore(lblTailleVal, kNoir);
            const QFileInfo fichier(GLCheminBase + u'/' + GLNomBase);
            // The throw leaves the whole lambda, so for a missing file the path, counts, usage
            // list and translation further down are not reached.
            if (!fichier.isFile())
                throw VbError(VbErr::kFileNotFound, {}, fichier.filePath());
            lblTailleVal->setText(DoubleToUnit(static_cast<double>(fichier.size())) + u'o');
            QFile lecture(fichier.filePath());
            // Nothing is read through lecture; being able to open it decides whether the dates are
            // shown. The creation date comes from GLDateCreationBase, the other two from the file
            // system.
            if (lecture.open(QIODevice::ReadOnly)) {
                const QLocale locale = UserLocale::get();
                const QDateTime creation = Ole::toDateTime(GLDateCreationBase);
                lblFichierCreeVal->setText(locale.toString(creation.date(), QStringLiteral("dddd dd/MM/yyyy")) +
                                           QStringLiteral(" à ") +
                                           creation.time().toString(QStringLiteral("hh:mm:ss")));
                lblFichierModifieVal->setText(
                    GLFormatDateFichier(GLFileTimeToSystemTime(fileTimeFromDateTime(fichier.lastModified())), 0));
                lblFichierAccesVal->setText(
                    GLFormatDateFichier(GLFileTimeToSystemTime(fileTimeFromDateTime(fichier.lastRead())), 1));
                for (QLabel *date : {lblFichierCreeVal, lblFichierModifieVal, lblFichierAccesVal})
                    colore(date, kNoir);
            }
        } else {
            colore(lblDBNomVal, kRouge);
            for (QLabel *label : {lblTailleVal, lblFichierCreeVal, lblFichierModifieVal, lblFichierAccesVal}) {
                label->setText(Msg(260));
                colore(label, kRouge);
            }
        }

        const QString dossier = GLTexteAbrege(GLCheminBase, 34);
        lblCheminVal->setText(dossier);
        // The full path becomes a tooltip only when shortening has changed it.
        if (dossier != GLCheminBase)
            lblCheminVal->setToolTip(GLCheminBase);
        colore(lblCheminVal, GLCheminBase == QLatin1String("Inconnu") ? kRouge : kNoir);

        lblModifieVal->setText(Msg(BaseModifiee ? 262 : 263));
        colore(lblModifieVal, BaseModifiee ? kRouge : kNoir);

        AfficheValeur(NombreVehicules(), NbMaxVehicules, lblNbVehicule);
        lblNbGroupe->setText(QString::number(NombreGroupes()));
        lblNbPlein->setText(QString::number(GLNbPleins));
        lblNbDepense->setText(QString::number(GLNbReparations));
        AfficheValeur(NombreCarburants(), kNbCarburants, lblNbCarburant);
        AfficheValeur(NombreMonnaies(), kNbMonnaies, lblNbMonnaie);
        AfficheValeur(NombreTypesParcours(), kNbTypesParcours, lblNbParcours);
        AfficheValeur(NombrePays(), kNbPays, lblNbPays);
        // One entry is left out of the figure, here and for GLNbEntretiens: a GLNbVilles of 5
        // shows 4.
        lblNbVille->setText(QString::number(GLNbVilles - 1));
        lblNbFrais->setText(QString::number(GLNbEntretiens - 1));
        AfficheValeur(GLNbChamps, NbMaxChamps, lblNbChamps);
        AfficheValeur(NombreCuves(), kNbCuves, lblNbCuve);
        lblRemplissageCuve->setText(QString::number(GLNbOperationsCuve));

        lstStat->clear();
        lstStat->addItems(lignesUtilisation(Ole::now()));

        if (GLChargeImageBouton) {
            ChargeImageBouton(cmdOk, QStringLiteral("oui"));
            ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        }
        TraduireFeuille(this);
        // The clamp keeps the message number within 716 to 719, so a level of 5 shows message 719.
        // Set after TraduireFeuille, so this text is the one that stays.
        lblDroitVal->setText(Msg(716 + std::clamp<int>(GLNiveauAcces, 0, 3)));
    });
}

void frmPropriete::cmdOk_Click()
{
    accept();
}

void frmPropriete::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10009);
}
