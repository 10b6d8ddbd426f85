// The periodic-cost editor: the list of a vehicle's slots, the editing
// states, the field handlers, confirming, deleting, copying from another
// vehicle and the specific dates.
#include "expenses/frmEntretien.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "expenses/ControlesSaisie.h"
#include "fillups/FillupsLink.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "platform/VbFormat.h"
#include "platform/VbInput.h"
#include "platform/ZebButton6.h"
#include "store/FichierParcours.h"
#include "store/dataBase.h"
#include "vehicles/frmCopier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTime>
#include <QTreeWidget>

#include <algorithm>

using saisie::fixeTexteCombo;
using saisie::kLargeurDate;

namespace {

const QString kSautLigne = QStringLiteral("\r\n");
// A date the alarm cannot be computed for (escaped: "??/" is a trigraph).
const QString kDateInconnue = QStringLiteral("?\?/?\?/?\?\?\?");

QTreeWidget *liste(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *l = place(new QTreeWidget(parent), name, left, top, width, height);
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

void activeTous(std::initializer_list<QWidget *> controles, bool on)
{
    for (QWidget *c : controles)
        c->setEnabled(on);
}

// Specific dates belong to the time trigger: a slot that holds some without
// the trigger (from an older file) shows them, and keeps them when confirmed.
bool declencheTemps(const tEntretienVehicule &f)
{
    return f.declencheurDate != 0 ||
           std::any_of(f.datesSpecifiques.begin(), f.datesSpecifiques.end(), [](OleDate d) { return d != 0; });
}

} // namespace

frmEntretien::frmEntretien(QWidget *parent) : QDialog(parent)
{
    prepareFenetre(this, "frmEntretien", QStringLiteral("Frais périodique d'un véhicule"));
    setModal(true);
    construitControles();
    setFixedSize(px(11895), py(9570));
}

void frmEntretien::construitControles()
{
    using namespace saisie;
    Frame1 = cadre(this, "Frame1", QStringLiteral("Liste des entretiens"), 120, 120, 11655, 2775);
    lstEntretien = liste(Frame1, "lstEntretien", 120, 300, 11415, 2355);
    Frame3 = cadre(this, "Frame3", QStringLiteral("Paramètres d'un frais"), 120, 3000, 11655, 5175);
    QWidget *f = Frame3;
    Label1 = etiquette(f, "Label1", QStringLiteral("Frais:"), 120, 300);
    cboEntretien = combo(f, "cboEntretien", 120, 540, 3600);
    cboEntretienListe = listeOuverte(cboEntretien, f, "cboEntretienListe", 1140);
    lblMontant = etiquette(f, "lblMontant", QStringLiteral("Montant:"), 120, 2100);
    txtMontant = boite(f, "txtMontant", 1320, 2040, 1215);
    Label9 = etiquette(f, "Label9", QStringLiteral("Pays:"), 120, 2460);
    cboPays = combo(f, "cboPays", 1320, 2430, 2400);
    Label10 = etiquette(f, "Label10", QStringLiteral("Département:"), 120, 2820);
    cboDepartement = combo(f, "cboDepartement", 1320, 2790, 2400);
    cmdCarte = bouton(f, "cmdCarte", QStringLiteral("Carte"), 60, 3180, 615, 495);
    cmdVille = bouton(f, "cmdVille", QStringLiteral("Ville"), 690, 3180, 615, 495);
    cboVille = combo(f, "cboVille", 1320, 3240, 2400);
    Label11 = etiquette(f, "Label11", QStringLiteral("Commentaire:"), 120, 3720);
    txtCommentaire = place(new QPlainTextEdit(f), "txtCommentaire", 120, 3960, 3600, 1080);
    // Tab moves on, as from every other box; a comment holds no tab.
    txtCommentaire->setTabChangesFocus(true);

    chkKm = coche(f, "chkKm", QStringLiteral("Frais périodique en kilométrage"), 3960, 300);
    Label2 = etiquette(f, "Label2", QStringLiteral("Période (Km):"), 3960, 690);
    txtKm = boite(f, "txtKm", 5520, 660, 1095);
    Label5 = etiquette(f, "Label5", QStringLiteral("A partir (Km):"), 3960, 1050);
    txtKmDebut = boite(f, "txtKmDebut", 5520, 1020, 1095);
    Label7 = etiquette(f, "Label7", QStringLiteral("Alarme à:"), 3960, 1410);
    cboAlarmeKm = combo(f, "cboAlarmeKm", 5520, 1380, 1095);
    lblAlarmeKm = etiquette(f, "lblAlarmeKm", QStringLiteral("soit à ??? km"), 3960, 1770, 3600, 285);
    chkDependant = coche(f, "chkDependant", QStringLiteral("frais periodique dependant d'un autre"), 3960, 2280);
    lblFraisParent = etiquette(f, "lblFraisParent", QStringLiteral("frais parent"), 3960, 2670);
    cboFraisParent = combo(f, "cboFraisParent", 5160, 2640, 2400);
    lblFraisParentNb = etiquette(f, "lblFraisParentNb", QStringLiteral("nb frais"), 3960, 3030);
    cboFraisParentIteration = combo(f, "cboFraisParentIteration", 5160, 3000, 735);
    lblFraisParentRestant = etiquette(f, "lblFraisParentRestant", QStringLiteral("nb frais"), 3960, 3390);
    cboFraisParentIterationRestant = combo(f, "cboFraisParentIterationRestant", 5160, 3360, 735);

    chkTemps = coche(f, "chkTemps", QStringLiteral("Frais périodique dans le temps"), 7800, 300);
    Label3 = etiquette(f, "Label3", QStringLiteral("Année:"), 7800, 690);
    cboAnnee = combo(f, "cboAnnee", 8640, 660, 735);
    Label4 = etiquette(f, "Label4", QStringLiteral("Mois:"), 9480, 690);
    cboMois = combo(f, "cboMois", 10200, 660, 735);
    Label6 = etiquette(f, "Label6", QStringLiteral("A partir:"), 7800, 1050);
    ZebCbDate1 = controleDate(f, "ZebCbDate1", 8640, 1020, kLargeurDate);
    chkFinMois = coche(f, "chkFinMois", QStringLiteral("fin de mois"), 10200, 1050);
    Label8 = etiquette(f, "Label8", QStringLiteral("Alarme à:"), 7800, 1410);
    cboAlarmeTemps = combo(f, "cboAlarmeTemps", 8640, 1380, 1095);
    lblAlarmeTemps = etiquette(f, "lblAlarmeTemps", QStringLiteral("soit le ") + kDateInconnue, 7800, 1770, 3720, 285);
    chkPriseEnCompte = coche(f, "chkPriseEnCompte", QStringLiteral("prise en compte automatique"), 7800, 2100);
    lblDate = etiquette(f, "lblDate", QStringLiteral("date specifique"), 7800, 2550);
    ZebCbDateSpecifique = controleDate(f, "ZebCbDateSpecifique", 9120, 2520, kLargeurDate);
    lstDate = liste(f, "lstDate", 7800, 2880, 1560, 1800);
    lstDate->setHeaderHidden(true);
    const char *signes[] = {"+", "-", "x"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray nom = QStringLiteral("cmdDate(%1)").arg(i).toLatin1();
        cmdDate.push_back(bouton(f, nom.constData(), QString::fromLatin1(signes[i]), 9480, 2880 + 480 * i, 435, 435));
        connect(cmdDate.back(), &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    }

    lblAction = etiquette(this, "lblAction", QStringLiteral("Action en cours:"), 120, 8280);
    lblActionVal = etiquette(this, "lblActionVal", QString(), 1800, 8280, 4800, 285);
    rougeGras(lblActionVal);
    cmdAjouter = bouton(this, "cmdAjouter", QStringLiteral("Ajouter"), 240, 8640);
    cmdCopier = bouton(this, "cmdCopier", QStringLiteral("Copier"), 1680, 8640);
    cmdModifier = bouton(this, "cmdModifier", QStringLiteral("Modifier"), 3120, 8640);
    cmdSupprimer = bouton(this, "cmdSupprimer", QStringLiteral("Supprimer"), 4560, 8640);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 6000, 8640);
    cmdFermer = bouton(this, "cmdFermer", QStringLiteral("Fermer"), 7440, 8640);
    cmdValider = bouton(this, "cmdValider", QStringLiteral("Valider"), 240, 8640);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 7440, 8640);
    lblSelectFraisPeriodique = etiquette(this, "lblSelectFraisPeriodique",
                                         QStringLiteral("Selection le frais periodique a ajouter"), 240, 9660);
    cboFraisPeriodiqueAAjouter = combo(this, "cboFraisPeriodiqueAAjouter", 4560, 9600, 6000);
    cboFraisPeriodiqueAAjouter->setEditable(false);
    rougeGras(cboFraisPeriodiqueAAjouter);

    for (QWidget *w : std::initializer_list<QWidget *>{txtMontant,
                                                       lblMontant,
                                                       Label2,
                                                       txtKm,
                                                       Label5,
                                                       txtKmDebut,
                                                       Label7,
                                                       cboAlarmeKm,
                                                       lblAlarmeKm,
                                                       chkFinMois,
                                                       Label3,
                                                       cboAnnee,
                                                       Label4,
                                                       cboMois,
                                                       Label6,
                                                       ZebCbDate1,
                                                       Label8,
                                                       cboAlarmeTemps,
                                                       lblAlarmeTemps,
                                                       chkPriseEnCompte,
                                                       lblDate,
                                                       ZebCbDateSpecifique,
                                                       lstDate,
                                                       lblFraisParent,
                                                       cboFraisParent,
                                                       lblFraisParentNb,
                                                       cboFraisParentIteration,
                                                       lblFraisParentRestant,
                                                       cboFraisParentIterationRestant})
        w->setEnabled(false);
    for (ZebButton6 *b : cmdDate)
        b->setEnabled(false);
    cmdCarte->setEnabled(static_cast<bool>(fillupsLink.carte));
    cmdVille->setEnabled(static_cast<bool>(fillupsLink.ville));

    for (QWidget *w : std::initializer_list<QWidget *>{cboPays, cboDepartement, cboAnnee, cboMois, cboAlarmeKm,
                                                       cboAlarmeTemps, cboEntretien, cboVille, txtCommentaire})
        w->installEventFilter(this);
    connect(cmdAjouter, &QPushButton::clicked, this, &frmEntretien::cmdAjouter_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmEntretien::cmdAnnuler_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmEntretien::cmdModifier_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmEntretien::cmdSupprimer_Click);
    connect(cmdValider, &QPushButton::clicked, this, &frmEntretien::cmdValider_Click);
    connect(cmdCopier, &QPushButton::clicked, this, &frmEntretien::cmdCopier_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmEntretien::cmdAide_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &QDialog::accept);
    connect(lstEntretien, &QTreeWidget::itemDoubleClicked, this, &frmEntretien::cmdModifier_Click);
    connect(chkKm, &QCheckBox::toggled, this, &frmEntretien::chkKm_Click);
    connect(chkTemps, &QCheckBox::toggled, this, &frmEntretien::chkTemps_Click);
    connect(chkDependant, &QCheckBox::toggled, this, &frmEntretien::chkDependant_Click);
    connect(cboPays, &QComboBox::activated, this, &frmEntretien::cboPays_Click);
    connect(cboDepartement, &QComboBox::activated, this, &frmEntretien::cboDepartement_Click);
    connect(cboFraisPeriodiqueAAjouter, &QComboBox::activated, this, &frmEntretien::cboFraisPeriodiqueAAjouter_Click);
    connect(cboAlarmeKm, &QComboBox::currentTextChanged, this, &frmEntretien::AfficheAlarmeKm);
    connect(txtKm, &QLineEdit::editingFinished, this, &frmEntretien::AfficheAlarmeKm);
    connect(txtKmDebut, &QLineEdit::editingFinished, this, &frmEntretien::AfficheAlarmeKm);
    connect(cboAlarmeTemps, &QComboBox::currentTextChanged, this, &frmEntretien::AfficheDateAlarme);
    connect(cboAnnee, &QComboBox::currentTextChanged, this, &frmEntretien::AfficheDateAlarme);
    connect(cboMois, &QComboBox::currentTextChanged, this, &frmEntretien::AfficheDateAlarme);
    connect(ZebCbDate1, &ZebCbDate::DateChange, this, [this](OleDate) { AfficheDateAlarme(); });
    connect(chkFinMois, &QCheckBox::clicked, this, &frmEntretien::AfficheDateAlarme);
    connect(ZebCbDateSpecifique, &ZebCbDate::LostFocus, this, &frmEntretien::ZebCbDateSpecifique_LostFocus);
    connect(cmdCarte, &QPushButton::clicked, this, [this] { lieu().carte(this); });
    connect(cmdVille, &QPushButton::clicked, this, [this] {
        FillupsLink::call(fillupsLink.ville, static_cast<QDialog *>(this), QStringLiteral("entretien"),
                          cboPays->currentText());
    });
}

bool frmEntretien::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto *touche = static_cast<QKeyEvent *>(event);
    const int16_t code = VbInput::keyCode(*touche);
    if (watched == cboEntretien || watched == cboVille) {
        VerifieLongueur(code, static_cast<QWidget *>(watched), 30);
    } else if (watched == txtCommentaire) {
        VerifieLongueur(code, txtCommentaire, 255);
    } else if (auto *c = qobject_cast<QComboBox *>(watched)) {
        AutoCompleteCombo(code, VbInput::shift(touche->modifiers()), c);
        if (c == cboAlarmeKm)
            AfficheAlarmeKm();
        else if (c == cboAlarmeTemps)
            AfficheDateAlarme();
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Opening

void frmEntretien::Afficher(QWidget *parent, const ParametresEntretien &parametres)
{
    if (GLIndexReparation < 1 || GLIndexReparation > NbMaxVehicules)
        return;
    frmEntretien fenetre(parent);
    fenetre.Parametres = parametres;
    fenetre.Form_Load();
    fenetre.Form_Activate();
    Modal::exec(fenetre);
}

void frmEntretien::Form_Load()
{
    m_active = false;
    vehicule = GLIndexReparation;
    GLTrap(QStringLiteral("Form_Load"), [this] {
        if (GLChargeImageBouton != 0) {
            const std::pair<ZebButton6 *, const char *> images[] = {
                {cmdAjouter, "ajouter"}, {cmdCopier, "copier"},     {cmdSupprimer, "supprimer"},
                {cmdAide, "aide"},       {cmdModifier, "modifier"}, {cmdFermer, "oui"},
                {cmdAnnuler, "annuler"}, {cmdValider, "oui"},       {cmdCarte, "carte"}};
            for (const auto &[b, nom] : images)
                ChargeImageBouton(b, QString::fromLatin1(nom));
        }
        TraduireFeuille(this);
        const int16_t monnaie = IndexMonnaieId(GLMonnaiePrincipaleDef);
        NomMonnaie = GLLesMonnaies[monnaie > 0 ? monnaie : 1].nom.trimmed();
        ZebCbDate1->setValue(Ole::today());
        setWindowTitle(Msg(114) + libelleVehicule(vehicule));
        ActiveSaisie(false);
        cboAlarmeKm->addItems(entreesAlarme());
        cboAlarmeTemps->addItems(entreesAlarme());
        cboAnnee->addItems(entreesAnnees());
        cboMois->addItems(entreesMois());
        for (QComboBox *c : {cboAlarmeKm, cboAlarmeTemps, cboAnnee, cboMois})
            c->setEditText(QString());
        lstEntretien->setColumnCount(6);
        lstEntretien->setHeaderLabels(
            {Msg(59), Msg(519) + Msg(629), Msg(594) + QStringLiteral(" / ") + Msg(3), Msg(18), Msg(14), Msg(15)});
        // The period column is wider than the original's: "1 an 6 mois + Date" shows whole.
        const int largeurs[] = {2500, 2100, 2300, 1200, 1600, 1600};
        for (int c = 0; c < 6; ++c)
            lstEntretien->setColumnWidth(c, px(largeurs[c]));
        lstEntretien->headerItem()->setTextAlignment(1, Qt::AlignRight);
        lstEntretien->headerItem()->setTextAlignment(2, Qt::AlignHCenter);
        lstEntretien->headerItem()->setTextAlignment(3, Qt::AlignRight);
        lstEntretien->headerItem()->setTextAlignment(4, Qt::AlignHCenter);
        lstEntretien->headerItem()->setTextAlignment(5, Qt::AlignHCenter);
        reconstruitListe();

        Rempli_nom_entretien(cboEntretien);
        trieCombo(cboEntretien);
        videTexteCombo(cboEntretien);
        RempliPays(cboPays);
        trieCombo(cboPays);
        videTexteCombo(cboPays);
        lieu().parDefaut();
        ZebCbDateSpecifique->setValue(Ole::today());

        Rempli_nom_entretien(cboFraisParent);
        cboFraisParentIteration->addItems(entreesAnnees().mid(1, 10));
        cboFraisParentIterationRestant->addItems(entreesAnnees().mid(1, 10));
        for (const tEntretienVehicule &fr : GLLesVehicules[vehicule].frais) {
            if (fr.idEntretien == 0 || fr.dependant == 0)
                continue;
            const int16_t sorte = IndexEntretienId(fr.idEntretien);
            const int i = sorte > 0 ? cboFraisParent->findText(GLLesEntretiens[sorte].libelle.trimmed()) : -1;
            if (i >= 0)
                cboFraisParent->removeItem(i);
        }
        trieCombo(cboFraisParent);
        for (QComboBox *c : {cboFraisParent, cboFraisParentIteration, cboFraisParentIterationRestant})
            c->setEditText(QString());
        if (GLNiveauAcces != 0 && GLNiveauAcces != 3)
            activeTous({cmdValider, cmdModifier, cmdSupprimer, cmdAjouter, cmdCopier}, false);
    });
}

void frmEntretien::reconstruitListe()
{
    lstEntretien->clear();
    for (int s = 1; s <= kNbFraisVehicule; ++s) {
        if (GLLesVehicules[vehicule].frais[s].idEntretien <= 0)
            continue;
        affiche_entretien(s);
        // A slot whose kind is gone was freed: the later ones close up and
        // the one that moved into its place is examined next.
        if (GLLesVehicules[vehicule].frais[s].idEntretien == 0) {
            CompacteEntretiensVehicule(vehicule);
            --s;
        }
    }
}

void frmEntretien::Form_Activate()
{
    if (m_active)
        return;
    m_active = true;
    if (ModeSaisie == 6) {
        cmdAjouter_Click();
        for (const FraisAAjouter &fr : Parametres.frais)
            cboFraisPeriodiqueAAjouter->addItem(fr.nom + QStringLiteral(", montant: ") + fr.montant + QLatin1Char(' ') +
                                                NomMonnaie);
        cboFraisPeriodiqueAAjouter->setCurrentIndex(0);
        if (!Parametres.frais.empty()) {
            cboEntretien->setEditText(Parametres.frais.front().nom);
            txtMontant->setText(Parametres.frais.front().montant);
        }
        placeDepuisParametres();
        if (Parametres.frais.size() >= 2)
            setFixedHeight(height() + py(500));
        return;
    }
    if (Parametres.idEntretien > 0) {
        const int16_t sorte = IndexEntretienId(Parametres.idEntretien);
        const QString nom = sorte > 0 ? GLLesEntretiens[sorte].libelle.trimmed() : QString();
        for (int i = 0; i < lstEntretien->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = lstEntretien->topLevelItem(i);
            if (item->text(0).left(30).trimmed() == nom) {
                lstEntretien->setCurrentItem(item);
                break;
            }
        }
        cmdModifier_Click();
    }
}

void frmEntretien::placeDepuisParametres()
{
    fixeTexteCombo(cboPays, Parametres.pays);
    cboPays_Click();
    fixeTexteCombo(cboDepartement, Parametres.departement);
    cboDepartement_Click();
    fixeTexteCombo(cboVille, Parametres.ville);
}

void frmEntretien::cboFraisPeriodiqueAAjouter_Click()
{
    const int i = cboFraisPeriodiqueAAjouter->currentIndex();
    if (i < 0 || i >= static_cast<int>(Parametres.frais.size()))
        return;
    cboEntretien->setEditText(Parametres.frais[static_cast<std::size_t>(i)].nom);
    txtMontant->setText(Parametres.frais[static_cast<std::size_t>(i)].montant);
    placeDepuisParametres();
}

// ---------------------------------------------------------------------------
// The list

void frmEntretien::affiche_entretien(int s)
{
    GLTrap(QStringLiteral("affiche_entretien"), [this, s] {
        tEntretienVehicule &f = GLLesVehicules[vehicule].frais[s];
        const int16_t sorte = IndexEntretienId(f.idEntretien);
        if (sorte < 1) {
            f.idEntretien = 0;
            return;
        }
        auto *item = new QTreeWidgetItem(lstEntretien);
        item->setText(0, GLLesEntretiens[sorte].libelle.trimmed());
        for (int c = 1; c <= 5; ++c)
            item->setTextAlignment(c, c == 1 || c == 3 ? Qt::AlignRight : Qt::AlignHCenter);
        if (f.declencheurKm != 0)
            item->setText(1, QString::number(f.periodeKm) + QLatin1Char(' ') +
                                 Msg(GLLesVehicules[vehicule].compteurDistance != 0 ? 519 : 630));
        if (declencheTemps(f)) {
            const QTime t = Ole::toTime(f.periodeDate);
            QString texte;
            if (t.second() > 0)
                texte += QLatin1Char(' ') + QString::number(t.second()) +
                         (t.second() == 1 ? QStringLiteral(" an") : QStringLiteral(" ans"));
            if (t.minute() > 0)
                texte += QLatin1Char(' ') + QString::number(t.minute()) + QStringLiteral(" mois ");
            if (f.datesSpecifiques[1] != 0)
                texte = texte.isEmpty() ? Msg(5) : texte + QStringLiteral(" + ") + Msg(5);
            item->setText(2, texte);
        }
        if (f.dependant != 0) {
            const int16_t parent = IndexEntretienId(f.idEntretienParent);
            if (parent < 1) {
                item->setText(1, Msg(156));
                item->setText(2, Msg(156));
            } else {
                item->setText(1, GLLesEntretiens[parent].libelle.trimmed());
                item->setText(2, QString::number(f.occurrencesRestantes) + QStringLiteral(" / ") +
                                     QString::number(f.occurrences));
            }
        }
        if (f.montant > 0)
            item->setText(3, VbFormat::str(f.montant) + QLatin1Char(' ') + NomMonnaie);
        if (f.idVille < 1) {
            const int16_t pays = IndexPaysId(f.idPays);
            if (f.idPays > 0 && f.departement > 0 && f.departement <= kNbDepartements && pays > 0)
                item->setText(5, GLLesPays[pays].departements[f.departement].trimmed());
        } else if (const int16_t ville = IndexVilleId(f.idVille); ville > 0) {
            const tVille &v = GLLesVilles[ville];
            item->setText(4, v.nom.trimmed());
            const int16_t pays = IndexPaysId(v.idPays);
            if (pays > 0 && v.departement >= 1 && v.departement <= kNbDepartements)
                item->setText(5, GLLesPays[pays].departements[v.departement].trimmed());
        }
    });
}

// ---------------------------------------------------------------------------
// States and trigger boxes

void frmEntretien::ActiveSaisie(bool on)
{
    activeTous({Frame3, Label1, cboEntretien, chkKm, chkTemps, lblMontant, txtMontant, Label9, cboPays, Label10,
                cboDepartement, cmdVille, cboVille, Label11, txtCommentaire, cmdCarte, chkDependant},
               on);
    cmdCarte->setEnabled(on && static_cast<bool>(fillupsLink.carte));
    cmdVille->setEnabled(on && static_cast<bool>(fillupsLink.ville));
    chkFinMois->setEnabled(false);
    cboEntretien->setEditText(QString());
    for (QWidget *w : std::initializer_list<QWidget *>{lblAction, lblActionVal, cmdValider, cmdAnnuler})
        w->setVisible(on);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAjouter, cmdModifier, cmdSupprimer, cmdFermer, cmdCopier})
        w->setVisible(!on);
    cmdFermer->setDefault(EtatSaisie == 0);
    cmdValider->setDefault(EtatSaisie != 0);
    if (!on)
        rendLeClavier(this, lstEntretien);
    chkKm->setChecked(false);
    chkTemps->setChecked(false);
    chkKm_Click();
    chkTemps_Click();
    lstDate->clear();
}

void frmEntretien::chkKm_Click()
{
    activeTous({Label2, txtKm, Label5, txtKmDebut, Label7, cboAlarmeKm, lblAlarmeKm}, chkKm->isChecked());
}

void frmEntretien::chkTemps_Click()
{
    const bool on = chkTemps->isChecked();
    activeTous({chkFinMois, Label3, cboAnnee, Label4, cboMois, Label6, chkPriseEnCompte, ZebCbDateSpecifique, lblDate,
                lstDate, ZebCbDate1, Label8, cboAlarmeTemps, lblAlarmeTemps},
               on);
    for (ZebButton6 *b : cmdDate)
        b->setEnabled(on);
    // Both ways: a date left from another slot would otherwise stay in the
    // greyed box. A slot opened or just stored shows its own start after this.
    ZebCbDate1->setValue(Ole::today());
}

// A slot with a time trigger shows the start it stored. One without shows
// today, as Valider leaves it: a start a renewal wrote into a distance-only
// slot is no start of its.
void frmEntretien::afficheDebut(const tEntretienVehicule &f)
{
    ZebCbDate1->setValue(declencheTemps(f) && f.debutDate != 0 ? f.debutDate : Ole::today());
}

void frmEntretien::chkDependant_Click()
{
    const bool on = chkDependant->isChecked();
    if (on) {
        chkKm->setChecked(false);
        chkTemps->setChecked(false);
    }
    activeTous({lblFraisParent, cboFraisParent, lblFraisParentNb, cboFraisParentIteration, lblFraisParentRestant,
                cboFraisParentIterationRestant},
               on);
    chkKm->setEnabled(!on && Frame3->isEnabled());
    chkTemps->setEnabled(!on && Frame3->isEnabled());
    chkKm_Click();
    chkTemps_Click();
}

void frmEntretien::AfficheAlarmeKm()
{
    if (cboAlarmeKm->currentText().size() < 2)
        return;
    const int32_t km = alarme_kilometre(static_cast<int32_t>(std::nearbyint(nombreEnTete(txtKmDebut->text()))),
                                        static_cast<int32_t>(std::nearbyint(nombreEnTete(txtKm->text()))),
                                        static_cast<int32_t>(nombreEnTete(cboAlarmeKm->currentText())));
    lblAlarmeKm->setText(Msg(87, QString::number(km)));
}

void frmEntretien::AfficheDateAlarme()
{
    if (cboAlarmeTemps->currentText().size() < 2)
        return;
    if (ZebCbDate1->Value() == 0) {
        lblAlarmeTemps->setText(Msg(89, kDateInconnue));
        return;
    }
    GLTrap(QStringLiteral("AfficheDateAlarme"), [this] {
        // The date shown is the one the due check will use, "fin de mois" included.
        const OleDate alarme =
            dateAlarmeFrais(ZebCbDate1->Value(), static_cast<int16_t>(nombreEnTete(cboAnnee->currentText())),
                            static_cast<int16_t>(nombreEnTete(cboMois->currentText())),
                            static_cast<int32_t>(nombreEnTete(cboAlarmeTemps->currentText())), chkFinMois->isChecked());
        lblAlarmeTemps->setText(Msg(89, UserLocale::get().toString(Ole::toDate(alarme), QLocale::ShortFormat)));
    });
}

// ---------------------------------------------------------------------------
// Place

bool frmEntretien::VerifiePaysDepartement()
{
    return lieu().verifie(IdPaysChoisi, DepartementChoisi);
}

// A slot without a place shows none: the defaults the window was loaded with
// would otherwise be stored as a place the user never chose.
void frmEntretien::affichePlace(const tEntretienVehicule &f)
{
    if (f.idVille < 1 && (f.idPays < 1 || IndexPaysId(f.idPays) < 1))
        lieu().vide();
    else
        lieu().affiche(f.idVille, f.idPays, f.departement);
}

bool frmEntretien::verifiePlace()
{
    if (!lieu().estVide())
        return VerifiePaysDepartement();
    IdPaysChoisi = 0;
    DepartementChoisi = 0;
    return true;
}

void frmEntretien::cboPays_Click()
{
    lieu().paysChoisi();
}

void frmEntretien::cboDepartement_Click()
{
    VerifiePaysDepartement();
    lieu().premiereVille();
    cboDepartement->setPalette(palette());
}

// ---------------------------------------------------------------------------
// Buttons

void frmEntretien::cmdAjouter_Click()
{
    if (lstEntretien->topLevelItemCount() >= kNbFraisVehicule) {
        OrvMesgBox(kSautLigne + Msg(91, QStringLiteral("20")), 48, Msg(2));
        return;
    }
    EtatSaisie = 1;
    ActiveSaisie(true);
    lblActionVal->setText(Msg(90));
    cboEntretien->setFocus();
}

void frmEntretien::keyPressEvent(QKeyEvent *event)
{
    if (!echapPresseAnnulation(*event, cmdAnnuler, cmdFermer))
        QDialog::keyPressEvent(event);
}

void frmEntretien::cmdAnnuler_Click()
{
    EtatSaisie = 0;
    ActiveSaisie(false);
}

void frmEntretien::cmdModifier_Click()
{
    if (lstEntretien->topLevelItemCount() == 0)
        return;
    lstDate->clear();
    QTreeWidgetItem *item = lstEntretien->currentItem();
    if (!item || item->text(0).trimmed().isEmpty())
        return;
    const QString nom = item->text(0).left(30).trimmed();
    const int j = IndexEntretienVehicule(vehicule, nom);
    if (j < 1) {
        Modal::msgBox(QStringLiteral("Error 9 (Subscript out of range) in procedure cmdModifier_Click of Feuille "
                                     "frmEntretien"));
        return;
    }
    EtatSaisie = 2;
    ActiveSaisie(true);
    lblActionVal->setText(Msg(92));
    IndexFraisModifie = static_cast<int16_t>(j);
    cboEntretien->setEditText(nom);
    const tEntretienVehicule f = GLLesVehicules[vehicule].frais[j];
    chkKm->setChecked(f.declencheurKm != 0);
    if (f.declencheurKm != 0) {
        txtKmDebut->setText(QString::number(f.debutKm));
        txtKm->setText(QString::number(f.periodeKm));
        cboAlarmeKm->setEditText(VbFormat::str(f.alarmeKm) + QStringLiteral(" %"));
        AfficheAlarmeKm();
    }
    chkDependant->setChecked(f.dependant != 0);
    const bool temps = declencheTemps(f);
    chkTemps->setChecked(temps);
    if (f.declencheurDate != 0) {
        const QTime t = Ole::toTime(f.periodeDate);
        cboMois->setEditText(QString::number(t.minute()));
        cboAnnee->setEditText(QString::number(t.second()));
        ZebCbDate1->setValue(f.debutDate);
        cboAlarmeTemps->setEditText(VbFormat::str(f.alarmeDate) + QStringLiteral(" %"));
        chkFinMois->setChecked(f.finDeMois != 0);
    } else if (temps) {
        // Dates without a period: no period is shown, so none is written back.
        for (QComboBox *c : {cboMois, cboAnnee, cboAlarmeTemps})
            c->setEditText(QString());
        chkFinMois->setChecked(false);
    }
    if (temps) {
        chkPriseEnCompte->setChecked(f.automatique != 0);
        for (const OleDate d : f.datesSpecifiques)
            if (d != 0)
                ajouteDate(d);
        TrieDates();
    }
    if (f.declencheurDate != 0)
        AfficheDateAlarme();
    if (f.dependant != 0) {
        const int16_t parent = IndexEntretienId(f.idEntretienParent);
        if (parent > 0)
            cboFraisParent->setEditText(GLLesEntretiens[parent].libelle.trimmed());
        cboFraisParentIteration->setEditText(QString::number(f.occurrences));
        cboFraisParentIterationRestant->setEditText(QString::number(f.occurrencesRestantes));
        if (f.occurrencesRestantes == 0)
            OrvMesgBox(Msg(890), 64, Msg(57));
    }
    txtMontant->setText(VbFormat::str(f.montant));
    txtCommentaire->setPlainText(f.commentaire.trimmed());
    affichePlace(f);
    afficheDebut(f);
}

void frmEntretien::cmdSupprimer_Click()
{
    GLTrap(QStringLiteral("CmdSupprimer_Click"), [this] {
        QTreeWidgetItem *item = lstEntretien->currentItem();
        if (!item || item->text(0).trimmed().isEmpty())
            return;
        IndexFraisModifie = IndexEntretienVehicule(vehicule, item->text(0).left(30).trimmed());
        OrvMesgBox(Msg(93) + item->text(0) + QStringLiteral(" ?"), 36, Msg(94));
        if (GLReponseMsgBox != 6 || IndexFraisModifie < 1)
            return;
        delete item;
        BaseModifiee = -1;
        EffaceEntretienVehicule(vehicule, IndexFraisModifie);
        CompacteEntretiensVehicule(vehicule);
    });
}

SaisieEntretien frmEntretien::saisieCourante() const
{
    SaisieEntretien s;
    s.vehicleSlot = vehicule;
    s.etat = EtatSaisie;
    s.indexFraisModifie = IndexFraisModifie;
    s.montant = txtMontant->text();
    s.nom = cboEntretien->currentText();
    s.km = chkKm->isChecked();
    s.periodeKm = txtKm->text();
    s.debutKm = txtKmDebut->text();
    s.alarmeKm = cboAlarmeKm->currentText();
    s.temps = chkTemps->isChecked();
    s.annee = cboAnnee->currentText();
    s.mois = cboMois->currentText();
    s.debutDate = ZebCbDate1->Value();
    s.alarmeTemps = cboAlarmeTemps->currentText();
    s.finDeMois = chkFinMois->isChecked();
    s.automatique = chkPriseEnCompte->isChecked();
    for (int i = 0; i < lstDate->topLevelItemCount(); ++i)
        s.dates.push_back(Ole::fromDate(
            QDate::fromString(lstDate->topLevelItem(i)->data(0, Qt::UserRole).toString(), QStringLiteral("yyyyMMdd"))));
    s.dependant = chkDependant->isChecked();
    s.parent = cboFraisParent->currentText();
    s.occurrences = cboFraisParentIteration->currentText();
    s.restantes = cboFraisParentIterationRestant->currentText();
    return s;
}

void frmEntretien::cmdValider_Click()
{
    GLTrap(QStringLiteral("cmdValider_Click"), [this] {
        if (txtMontant->text().trimmed().isEmpty())
            txtMontant->setText(QStringLiteral("0"));
        const auto refuse = [this](const RefusEntretien &r) {
            OrvMesgBox((r.seul ? QString() : kSautLigne) + Msg(r.message, r.argument), r.icone, Msg(r.titre));
            if (QWidget *w = findChild<QWidget *>(r.focus))
                w->setFocus();
        };
        bool restantesZero = false;
        if (const auto r = VerifieEntretien(saisieCourante(), &restantesZero)) {
            refuse(*r);
            return;
        }
        if (restantesZero) {
            OrvMesgBox(kSautLigne + Msg(891), 48, Msg(39));
            cboFraisParentIterationRestant->setEditText(cboFraisParentIteration->currentText());
        }
        const bool nouvelle = IndexEntretien(cboEntretien->currentText()) == 0;
        const int16_t id = EntretienPourNom(cboEntretien->currentText());
        if (nouvelle)
            cboEntretien->addItem(cboEntretien->currentText());
        const SaisieEntretien s = saisieCourante();
        if (const auto r = VerifieEntretienVehicule(s, id)) {
            refuse(*r);
            return;
        }
        if (!verifiePlace())
            return;
        const int32_t idVille = idVilleSaisie(cboVille->currentText(), DepartementChoisi, IdPaysChoisi);
        const int j = EcritEntretien(s, id, IdPaysChoisi, DepartementChoisi, idVille);
        GLLesVehicules[vehicule].frais[j].commentaire = txtCommentaire->toPlainText();
        const tEntretienVehicule ecrit = GLLesVehicules[vehicule].frais[j];
        if (EtatSaisie == 1)
            affiche_entretien(j);
        else
            reconstruitListe();
        const QSignalBlocker bloque(cboEntretien);
        cboEntretien->clear();
        Rempli_nom_entretien(cboEntretien);
        trieCombo(cboEntretien);
        BaseModifiee = -1;
        EtatSaisie = 0;
        ActiveSaisie(false);
        afficheDebut(ecrit);
        lstDate->clear();
    });
}

void frmEntretien::cmdCopier_Click()
{
    frmCopier chooser(this);
    const QString cible = libelleVehicule(vehicule);
    for (int i = chooser.lstVehicule->count() - 1; i >= 0; --i)
        if (chooser.lstVehicule->item(i)->text() == cible)
            delete chooser.lstVehicule->takeItem(i);
    chooser.Tag = QStringLiteral("frmEntretien");
    setProperty("Tag", QString());
    chooser.montreModal();
    const QString choix = property("Tag").toString();
    setProperty("Tag", QString());
    const int16_t source = choix.isEmpty() ? int16_t(0) : IndexVehiculeNomImmat(choix);
    if (source > 0) {
        const QStringList copies = CopieEntretiens(vehicule, source);
        if (!copies.isEmpty()) {
            QString rapport;
            for (const QString &nom : copies)
                rapport += QStringLiteral("- ") + nom + kSautLigne;
            OrvMesgBox(Msg(62) + kSautLigne + rapport, 48, Msg(63));
        }
    }
    reconstruitListe();
}

void frmEntretien::cmdAide_Click()
{
    CHelp().Show(appHelpFile, QString(), 10021);
}

// ---------------------------------------------------------------------------
// Specific dates

void frmEntretien::ajouteDate(OleDate date)
{
    auto *item = new QTreeWidgetItem(lstDate);
    item->setData(0, Qt::UserRole, cleDate(date));
    item->setText(0, texteCleDate(cleDate(date)));
}

void frmEntretien::TrieDates()
{
    for (int i = 0; i < lstDate->topLevelItemCount(); ++i)
        lstDate->topLevelItem(i)->setText(0, lstDate->topLevelItem(i)->data(0, Qt::UserRole).toString());
    lstDate->sortItems(0, Qt::AscendingOrder);
    for (int i = 0; i < lstDate->topLevelItemCount(); ++i)
        lstDate->topLevelItem(i)->setText(0, texteCleDate(lstDate->topLevelItem(i)->data(0, Qt::UserRole).toString()));
}

void frmEntretien::cmdDate_Click(int index)
{
    switch (index) {
    case 0: {
        if (lstDate->topLevelItemCount() >= kNbDatesSpecifiques) {
            OrvMesgBox(kSautLigne + Msg(750, QStringLiteral("5")), 48, Msg(2));
            return;
        }
        const OleDate date = ZebCbDateSpecifique->Value();
        if (date == 0 || !Ole::toDate(date).isValid())
            return;
        const QString cle = cleDate(date);
        for (int i = 0; i < lstDate->topLevelItemCount(); ++i) {
            if (lstDate->topLevelItem(i)->data(0, Qt::UserRole).toString() == cle) {
                OrvMesgBox(kSautLigne + Msg(751), 48, Msg(2));
                ZebCbDateSpecifique->setFocus();
                return;
            }
        }
        ajouteDate(date);
        TrieDates();
        break;
    }
    case 1:
        for (int i = 0; i < lstDate->topLevelItemCount(); ++i) {
            if (lstDate->topLevelItem(i)->isSelected()) {
                delete lstDate->takeTopLevelItem(i);
                break;
            }
        }
        break;
    case 2:
        lstDate->clear();
        break;
    default:
        break;
    }
}

void frmEntretien::ZebCbDateSpecifique_LostFocus()
{
    if (ZebCbDateSpecifique->Value() == 0)
        saisie::avertit(225, ZebCbDateSpecifique);
}
