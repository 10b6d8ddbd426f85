/*
 * Drives the reference lists window, frmParcours, through additions, changes and deletions, and
 * checks both the lists it shows and the arrays of the store. ListeReference picks the list and is
 * read when the window is built, so a test sets it and fills the store before it declares
 * frmParcours. cmdAjouter or cmdModifier opens the detail (ModeAction 1 or 2); cmdValider then
 * stores it and returns to 0, or refuses with a prompt and leaves it open. With a Tag set, the
 * window defines a missing id for frmInconnu and reports the outcome in that window's Tag
 * property.
 */
#include "ReferencesFixture_test.h"

#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "platform/ZebButton6.h"
#include "references/MonnaiesRef.h"
#include "references/frmParcours.h"
#include "store/ListControls.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

namespace {

QStringList lignes(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

void choisit(QListWidget *l, const QString &text)
{
    const auto items = l->findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    l->setCurrentItem(items.front());
}

void choisitVille(QTreeWidget *l, const QString &id)
{
    const auto items = l->findItems(id, Qt::MatchExactly, 3);
    ASSERT_FALSE(items.isEmpty()) << id.toStdString();
    l->setCurrentItem(items.front());
}

// One addition: the message it shows last, "" when none. answers: the
// prompts it is expected to raise.
QString ajoute(frmParcours &f, const QString &nom, int answers)
{
    f.cmdAjouter_Click();
    f.txtNom->setText(nom);
    // Answers must be waiting before Valider, which shows its prompts while it runs. The count
    // taken just before it tells a new prompt from those shown earlier in the same test.
    for (int i = 0; i < answers; ++i)
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    const qsizetype avant = Modal::shownPrompts().size();
    f.cmdValider_Click();
    const QStringList vus = messagesAffiches();
    return vus.size() > avant ? vus.back() : QString();
}

} // namespace

TEST_F(ReferencesTest, ChaqueListeRefuseOuStockeSelonSesControles)
{
    struct Cas
    {
        int16_t liste;
        const char *nom;
        int message; // 0: stored
    };
    // Fuel names are compared with case: gazole is stored beside Gazole, though a second Gazole is
    // refused. A name of spaces counts as empty, and spaces around a name are dropped, so the
    // first row is stored as GPL.
    const Cas cas[] = {
        {1, "  GPL  ", 0},   {1, "", 192},       {1, "Gazole", 193}, {1, "gazole", 0}, {2, "Ville", 0}, {2, " ", 190},
        {3, "Atlantide", 0}, {3, "France", 195}, {3, "", 194},       {3, "a/b", 198},  {4, "Euro", 0},  {4, "", 196},
        {6, "Vidange", 0},   {6, "", 203},       {7, "Famille", 0},  {7, "", 414},
    };
    for (const Cas &c : cas) {
        // Starts each case from the fixture's data. It has to come first, as it sets
        // ListeReference back to 1 and resets the store that the next lines fill.
        SetUp();
        ListeReference = c.liste;
        GLLesTypesParcours[1] = tLibelle20{1, QStringLiteral("Autoroute")};
        frmParcours f;
        // A new country without a map file gets the missing-map notice.
        const bool avisCarte = c.liste == 3 && c.message == 0;
        const QString vu = ajoute(f, QString::fromUtf8(c.nom), c.message || avisCarte ? 1 : 0);
        const QString nom = QString::fromUtf8(c.nom).trimmed();
        if (avisCarte) {
            EXPECT_TRUE(vu.contains(Msg(475))) << "map notice";
        }
        if (c.message) {
            EXPECT_TRUE(vu.startsWith(Msg(c.message, QStringLiteral("\\/:*?<>|\"")).trimmed()))
                << c.nom << " " << vu.toStdString();
            EXPECT_EQ(f.ModeAction, 1) << "a refusal keeps the detail open";
            EXPECT_EQ(GLParcoursModifie, 0) << c.nom;
        } else {
            EXPECT_TRUE(lignes(f.lstParcours).contains(nom)) << c.nom;
            EXPECT_EQ(f.ModeAction, 0);
            // Changing a group marks BaseModifiee, while the other lists tried here mark
            // GLParcoursModifie. The flags hold -1 for true, as in VB.
            EXPECT_EQ(c.liste == 7 ? BaseModifiee : GLParcoursModifie, -1) << c.nom;
        }
    }
}

TEST_F(ReferencesTest, UnNomTropLongEstCoupeEtUnNouvelIdDonne)
{
    frmParcours f;
    EXPECT_EQ(ajoute(f, QStringLiteral("Superéthanol E85 pour moteurs"), 0), QString());
    // The name field holds 20 characters: 12 for Superéthanol, 1 space, 3 for E85, 1 space and the
    // first 3 of pour. The cut is silent, with no prompt.
    EXPECT_EQ(GLLesCarburants[3].nom.trimmed(), QStringLiteral("Superéthanol E85 pou"));
    EXPECT_EQ(GLLesCarburants[3].id, 3);
    EXPECT_EQ(GLProchainIdCarburant, 4);
}

TEST_F(ReferencesTest, ModifierSansChangerLeNomNEstPasRefuse)
{
    // The duplicate check has to leave out the entry being changed, or a Valider without a new
    // name would be refused as a copy of itself.
    for (int16_t liste : {1, 6, 7}) {
        SetUp();
        ListeReference = liste;
        natures({QStringLiteral("Vidange")});
        GLLesGroupes[1].nom = QStringLiteral("Famille");
        const QString nom = liste == 1   ? QStringLiteral("Gazole")
                            : liste == 3 ? QStringLiteral("France")
                            : liste == 6 ? QStringLiteral("Vidange")
                                         : QStringLiteral("Famille");
        frmParcours f;
        choisit(f.lstParcours, nom);
        f.cmdModifier_Click();
        ASSERT_EQ(f.ModeAction, 2);
        f.cmdValider_Click();
        EXPECT_EQ(f.ModeAction, 0) << liste;
        EXPECT_EQ(lignes(f.lstParcours).count(nom), 1) << liste;
    }
}

TEST_F(ReferencesTest, UneDefinitionSousUneEtiquetteDonneSonIdEtGardeLeCompteurAuDessus)
{
    QDialog inconnu;
    inconnu.setObjectName(QStringLiteral("frmInconnu"));
    // The finder is looked up by its object name, so a plain dialog will do here; Tag becomes a
    // dynamic property of it.
    inconnu.setProperty("Tag", QStringLiteral("avant"));
    frmParcours f;
    // The Tag is the orphan id to define. The new fuel goes into the first free row, 3, but takes
    // id 12 so that records holding 12 find a name again. The counter then jumps from 3 to 13, or
    // a later addition would reach 12 a second time.
    f.Tag = QStringLiteral("12");
    f.Form_Activate();
    EXPECT_EQ(f.ModeAction, 1) << "opened for an addition at once";
    f.txtNom->setText(QStringLiteral("Biocarburant"));
    f.cmdValider_Click();
    EXPECT_EQ(GLLesCarburants[3].id, 12);
    EXPECT_EQ(GLProchainIdCarburant, 13);
    EXPECT_EQ(inconnu.property("Tag").toString(), QStringLiteral("VALIDER"));
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // Cancelled: the finder's tag is emptied.
    frmParcours g;
    g.Tag = QStringLiteral("20");
    g.Form_Activate();
    g.cmdAnnuler_Click();
    EXPECT_EQ(inconnu.property("Tag").toString(), QString());
    EXPECT_EQ(GLProchainIdCarburant, 13);
}

TEST_F(ReferencesTest, LesVillesSontControleesDansLOrdre)
{
    ListeReference = 5;
    ville(1, 1, QStringLiteral("Caen"), 14, 1);
    struct Cas
    {
        const char *nom;
        const char *departement;
        const char *pays;
        int message;
    };
    // Belgique is unknown and Indre-et-Loire is no department of it either, yet message 201 comes
    // and not 200: the country is checked before the department. CAEN in Calvados is refused since
    // cities are compared without case, but Caen in another department is a different city. The
    // one row that stores comes last, and the count checked for it relies on the refusals having
    // added nothing.
    const Cas cas[] = {
        {"Tours/Nord", "Indre-et-Loire", "France", 198},
        {"", "Indre-et-Loire", "France", 199},
        {"Tours", "", "France", 68},
        {"Tours", "Indre-et-Loire", "", 194},
        {"Tours", "Indre-et-Loire", "Belgique", 201},
        {"Tours", "Nord", "France", 200},
        {"CAEN", "Calvados", "France", 202},
        {"Caen", "Indre-et-Loire", "France", 0},
    };
    for (const Cas &c : cas) {
        frmParcours f;
        f.Tag.clear();
        f.cmdAjouter_Click();
        f.txtNom->setText(QString::fromUtf8(c.nom));
        f.cboDepartement->setEditText(QString::fromUtf8(c.departement));
        f.cboPays->setEditText(QString::fromUtf8(c.pays));
        if (c.message)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
        const qsizetype avant = Modal::shownPrompts().size();
        f.cmdValider_Click();
        if (c.message) {
            ASSERT_GT(Modal::shownPrompts().size(), avant) << c.nom;
            EXPECT_TRUE(messagesAffiches().back().startsWith(Msg(c.message, QStringLiteral("\\/:*?<>|\"")).trimmed()))
                << c.nom << c.departement;
        } else {
            EXPECT_EQ(GLNbVilles, 3);
            EXPECT_EQ(GLLesVilles[2].nom.trimmed(), QStringLiteral("Caen"));
            EXPECT_EQ(GLLesVilles[2].departement, 37);
            EXPECT_EQ(GLLesVilles[2].id, 2);
            // GLNbVilles went from 2 to 3, so row 2 is the new city and row 3 stays allocated and
            // blank for the next one.
            EXPECT_TRUE(GLLesVilles[3].nom.isBlank()) << "a fresh spare row";
            EXPECT_EQ(f.ListView1->topLevelItemCount(), 2);
        }
    }
}

TEST_F(ReferencesTest, LaVilleSansIdNeDonneAucuneVilleAuxEnregistrementsSansVille)
{
    ListeReference = 5;
    ville(1, 7, QStringLiteral("Caen"), 14, 1);
    tPlein p;
    p.idVehicule = 1;
    ajoutePlein(p);
    QDialog inconnu;
    inconnu.setObjectName(QStringLiteral("frmInconnu"));
    frmParcours f;
    f.Tag = QStringLiteral("0");
    f.Form_Activate();
    f.txtNom->setText(QStringLiteral("Bayeux"));
    f.cboDepartement->setEditText(QStringLiteral("Calvados"));
    f.cboPays->setEditText(QStringLiteral("France"));
    f.cmdValider_Click();
    // Id 0 means no city at all. Storing the new city under 0 would place the fill-ups without a
    // city in Bayeux, so it takes the next free id instead, 8 after Caen's 7.
    EXPECT_EQ(GLLesVilles[2].id, 8);
    EXPECT_EQ(GLLesPleins[0].idVille, 0);
    EXPECT_EQ(inconnu.property("Tag").toString(), QStringLiteral("VALIDER"));
}

TEST_F(ReferencesTest, SupprimerUneNatureRemonteLesSuivantesAvecLeursIds)
{
    ListeReference = 6;
    natures({QStringLiteral("Assurance"), QStringLiteral("Pneus"), QStringLiteral("Vidange")});
    frmParcours f;
    choisit(f.lstParcours, QStringLiteral("Pneus"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimer_Click();
    EXPECT_EQ(messagesAffiches().back(), Msg(93) + QStringLiteral("Pneus ?"));
    // The rows close up: Vidange moves from row 3 to row 2 and GLNbEntretiens, one past the last
    // row, drops from 4 to 3. Its id stays 3, since expenses refer to the id and not to the row.
    EXPECT_EQ(GLNbEntretiens, 3);
    EXPECT_EQ(GLLesEntretiens[2].libelle.trimmed(), QStringLiteral("Vidange"));
    EXPECT_EQ(GLLesEntretiens[2].id, 3);
    EXPECT_EQ(lignes(f.lstParcours), QStringList({QStringLiteral("Assurance"), QStringLiteral("Vidange")}));
}

TEST_F(ReferencesTest, SupprimerUnCarburantUtilisePrevientEtNonNeChangeRien)
{
    GLLesVehicules[1].id = 1;
    GLLesVehicules[1].nom = QStringLiteral("Zoé");
    GLLesVehicules[1].idCarburant = 1;
    {
        frmParcours f;
        choisit(f.lstParcours, QStringLiteral("Gazole"));
        Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
        f.cmdSupprimer_Click();
        EXPECT_EQ(messagesAffiches().back(), (Msg(93) + QStringLiteral("Gazole ?\r\n") + Msg(207)).trimmed());
        EXPECT_EQ(GLLesCarburants[1].id, 1);
        EXPECT_EQ(GLParcoursModifie, 0);
    }
    frmParcours f;
    choisit(f.lstParcours, QStringLiteral("Gazole"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimer_Click();
    // Unlike expense kinds and cities, a deleted fuel leaves its row empty in place, with id 0 and
    // a blank name. The vehicle's fuel id 1 then matches nothing, the kind of orphan that
    // ChercheInconnus reports.
    EXPECT_TRUE(GLLesCarburants[1].nom.isBlank());
    EXPECT_EQ(GLLesCarburants[1].id, 0);
    EXPECT_EQ(GLLesVehicules[1].idCarburant, 1) << "records keep the id";
    EXPECT_EQ(lignes(f.lstParcours), QStringList{QStringLiteral("Essence")});
}

TEST_F(ReferencesTest, SupprimerUneVilleDemandeAvecSonDepartementEtSonPays)
{
    ListeReference = 5;
    ville(1, 4, QStringLiteral("Caen"), 14, 1);
    ville(2, 5, QStringLiteral("Tours"), 37, 1);
    frmParcours f;
    choisitVille(f.ListView1, QStringLiteral("4"));
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdSupprimer_Click();
    EXPECT_EQ(messagesAffiches().back(), Msg(93) + QStringLiteral("Caen * Calvados * France ?"));
    EXPECT_EQ(GLNbVilles, 2);
    EXPECT_EQ(GLLesVilles[1].id, 5);
    EXPECT_EQ(f.ListView1->topLevelItemCount(), 1);
}

TEST_F(ReferencesTest, LaListeDesVillesSeTrieParIdCommeDesNombres)
{
    ListeReference = 5;
    ville(1, 10, QStringLiteral("Caen"), 14, 1);
    ville(2, 9, QStringLiteral("Tours"), 37, 1);
    ville(3, 11, QStringLiteral("Nulle part"), 1, 42);
    frmParcours f;
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(f.ListView1->topLevelItem(2)->text(1), Msg(156)) << "unknown country";
    EXPECT_EQ(f.ListView1->topLevelItem(2)->text(2), Msg(156));
    // The direction turns over from click to click: two on the id column end in ascending order,
    // marked (+), and the next one, on another column, gives descending order, marked (-).
    // Compared as text, 10 and 11 would come before 9.
    f.ListView1_ColumnClick(3);
    f.ListView1_ColumnClick(3);
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(3), QStringLiteral("9"));
    EXPECT_EQ(f.ListView1->topLevelItem(1)->text(3), QStringLiteral("10"));
    EXPECT_TRUE(f.ListView1->headerItem()->text(3).endsWith(QStringLiteral(" (+)")));
    f.ListView1_ColumnClick(0);
    EXPECT_FALSE(f.ListView1->headerItem()->text(3).endsWith(QStringLiteral(" (+)"))) << "one marker only";
    EXPECT_TRUE(f.ListView1->headerItem()->text(0).endsWith(QStringLiteral(" (-)")));
}

TEST_F(ReferencesTest, LesMonnaiesDeReferenceSeRetrouventSansAccentNiCasse)
{
    InitMonnaies();
    const int16_t euro = IndexMonnaie(QStringLiteral("  EURO "));
    EXPECT_EQ(euro, 0);
    EXPECT_EQ(IndexMonnaie(Msg(795).toUpper()), 13);
    EXPECT_EQ(IndexMonnaie(QStringLiteral("Réal Brésilien")), IndexMonnaie(QStringLiteral("real bresilien")));
    // Rows count from 0 here and the euro is row 0, so a failed search has to return -1; 0 cannot
    // serve as not found.
    EXPECT_EQ(IndexMonnaie(QString()), -1);
    // Row 1 is the dollar, the reference currency: it has a fixed text in the field where row 23
    // holds the address of a rate page.
    EXPECT_EQ(GLLesMonnaiesRef[1].url.trimmed(), QStringLiteral("Monnaie référence"));
    EXPECT_TRUE(GLLesMonnaiesRef[23].url.trimmed().endsWith(QStringLiteral("/q?s=USDCAD=X")));

    // Picked in the currency list: name, code and page fill the detail; the
    // reference currency's page cannot be typed over.
    ListeReference = 4;
    frmParcours f;
    f.cmdAjouter_Click();
    // The page and the built-in list are named in the user's language.
    EXPECT_EQ(f.lblChange->text(), QStringLiteral("Page du taux de change :"));
    EXPECT_EQ(f.cmdMonnaieRef->text(), QStringLiteral("Monnaies de référence"));
    choisit(f.LstMonnaieRef, GLLesMonnaiesRef[1].nom.value());
    f.LstMonnaieRef_DblClick();
    EXPECT_FALSE(f.txtChange->isEnabled());
    f.cmdValider_Click();
    EXPECT_EQ(GLLesMonnaies[1].code.value(), QStringLiteral("USD"));
    EXPECT_EQ(GLLesMonnaies[1].url.trimmed(), QStringLiteral("Monnaie référence"));
}

TEST_F(ReferencesTest, UneListePleineRefuseLAjout)
{
    // The fixture fills slots 1 and 2, so these eight bring the list to its limit of ten. The
    // refusal comes at Ajouter, before the detail opens.
    for (int i = 3; i <= 10; ++i)
        GLLesCarburants[i] = tLibelle20{static_cast<int16_t>(i), QStringLiteral("C%1").arg(i)};
    frmParcours f;
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.cmdAjouter_Click();
    EXPECT_EQ(messagesAffiches().back(), Msg(186) + QStringLiteral("10"));
    EXPECT_EQ(f.ModeAction, 0);
    EXPECT_FALSE(f.txtNom->isEnabled());
}

TEST_F(ReferencesTest, LesMembresDUnGroupeSontChoisisParDoubleClic)
{
    ListeReference = 7;
    GLLesVehicules[1].id = 1;
    GLLesVehicules[1].nom = QStringLiteral("Zoé");
    GLLesVehicules[1].immatriculation = QStringLiteral("A-1");
    GLLesVehicules[2].id = 2;
    GLLesVehicules[2].nom = QStringLiteral("Clio");
    GLLesVehicules[2].immatriculation = QStringLiteral("B-2");
    GLLesGroupes[1].nom = QStringLiteral("Famille");
    GLLesGroupes[1].idVehicules[1] = 2;
    GLLesGroupes[1].idVehicules[2] = 9; // a vehicle deleted since
    frmParcours f;
    choisit(f.lstParcours, QStringLiteral("Famille"));
    f.lstParcours_DblClick();
    ASSERT_TRUE(f.lstMultiple->isEnabled());
    // Member id 9 matches no vehicle and so has no row to select, which leaves Clio alone.
    ASSERT_EQ(f.lstMultiple->selectedItems().size(), 1);
    EXPECT_EQ(f.lstMultiple->selectedItems().front()->text(), QStringLiteral("Clio (B-2)"));
    f.lstMultiple->clearSelection();
    f.cmdValider_Click();
    EXPECT_EQ(GLLesGroupes[1].idVehicules[1], 0) << "no vehicle chosen: no members";
    EXPECT_EQ(BaseModifiee, -1);
}

// The main window shows the group whose members change: the group is the
// one its selector ticked when it refilled its list (after a file is opened
// or a group renamed), not only one the user clicked.
TEST_F(ReferencesTest, LesMembresDuGroupeAfficheRafraichissentLesGrilles)
{
    ListeReference = 7;
    GLLesVehicules[1].id = 1;
    GLLesVehicules[1].nom = QStringLiteral("Clio");
    GLLesVehicules[1].immatriculation = QStringLiteral("B-2");
    GLLesGroupes[1].nom = QStringLiteral("Autres");
    GLLesGroupes[2].nom = QStringLiteral("Famille");
    QComboBox mode;
    mode.addItems({Msg(544), Msg(545)});
    mode.setCurrentIndex(1);
    QLineEdit resume(QStringLiteral("Famille"));
    QListWidget selecteur;
    markAsCheckList(&selecteur);
    // The link holds bare pointers to these local widgets, and RefreshGrille refers to a local
    // list. TearDown clears the link so that the next test does not reach them after they are
    // gone.
    mainWindowLink.cboVehiculeGroupe = &mode;
    mainWindowLink.cbovehicule = &resume;
    mainWindowLink.lstVehicule = &selecteur;
    QList<int16_t> grilles;
    mainWindowLink.RefreshGrille = [&](int16_t plein) { grilles << plein; };
    RempliGroupesSelection(&selecteur);
    frmParcours f;
    choisit(f.lstParcours, QStringLiteral("Famille"));
    f.lstParcours_DblClick();
    f.lstMultiple->item(0)->setSelected(true);
    f.cmdValider_Click();
    EXPECT_EQ(GLLesGroupes[2].idVehicules[1], 1);
    // Two calls in this order, first with plein true (-1) and then with it false (0).
    EXPECT_EQ(grilles, (QList<int16_t>{-1, 0}));
}

TEST_F(ReferencesTest, UneDefinitionSousLIdZeroPrendUnIdNeuf)
{
    QDialog inconnu;
    inconnu.setObjectName(QStringLiteral("frmInconnu"));
    frmParcours f;
    // Tag 0 is still a definition for the finder, but 0 cannot be a real id: the fuel takes the
    // next one, 3, where a Tag of 12 is used as it stands.
    f.Tag = QStringLiteral("0");
    f.Form_Activate();
    f.txtNom->setText(QStringLiteral("Hydrogène"));
    f.cmdValider_Click();
    EXPECT_EQ(GLLesCarburants[3].id, 3);
    EXPECT_EQ(GLProchainIdCarburant, 4);
    EXPECT_EQ(inconnu.property("Tag").toString(), QStringLiteral("VALIDER"));
}
