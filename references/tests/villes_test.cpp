/*
 * Checks the reader of city files and the city picker frmVille, from the bytes of a file to the
 * text that ends up in the calling window. The tests write small CSV files, read them with
 * LitFichierVilles or let the picker look for one itself, then drive the picker directly or
 * through fillupsLink.ville with a queued Modal handler. The calling window is a bare QDialog
 * whose combo boxes carry the object names the picker writes to. Global state is shared:
 * GLLesPays[2] is overwritten to add a second country, and installeLiensReferences runs before
 * fillupsLink.ville is called.
 */
#include "ReferencesFixture_test.h"

#include "core/Translate.h"
#include "fillups/FillupsLink.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "references/FichierVilles.h"
#include "references/OuvertureReferences.h"
#include "references/frmParcours.h"
#include "references/frmVille.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The QFile is closed by its destructor on return, so the bytes are written out before the caller
// opens the path. Writing the same name again replaces the content, which lets the loop over line
// ends reuse a.csv.
QString ecrit(const QTemporaryDir &dir, const QString &nom, const QByteArray &contenu)
{
    const QString chemin = dir.filePath(nom);
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
    return chemin;
}

// Flattens each entry to department:name, so one comparison checks numbers, names and order
// together.
QStringList noms(const ListeVilles &l)
{
    QStringList out;
    for (const EntreeVille &e : l.entrees)
        out << QStringLiteral("%1:%2").arg(e.departement).arg(e.nom);
    return out;
}

// A second country, Atlantide, and the picker opened on it from a fill-up.
void pourAtlantide(frmVille &f, QWidget &appelant)
{
    // Copying the first country keeps its departments, so number 37 has the same name in both.
    GLLesPays[2] = GLLesPays[1];
    GLLesPays[2].id = 2;
    GLLesPays[2].nom = QStringLiteral("Atlantide");
    f.Tag = QStringLiteral("plein");
    f.Appelant = &appelant;
    f.cboPays->addItem(QStringLiteral("Atlantide"));
    // Setting the text emits no activated signal in Qt; the test still has to run Form_Activate or
    // open the picker afterwards.
    f.cboPays->setEditText(QStringLiteral("Atlantide"));
}

} // namespace

TEST_F(ReferencesTest, LeFichierDesVillesLitToutesLesFinsDeLigneEtCompteLesLignesIllisibles)
{
    QTemporaryDir dir;
    // The last sample has nothing after Tours, so a final line must count even when no line end
    // closes it.
    const QByteArray lignes[] = {"14;Caen\r\n37;Tours\r\n", "14;Caen\n37;Tours\n", "14;Caen\r37;Tours"};
    for (const QByteArray &l : lignes) {
        const ListeVilles v = LitFichierVilles(ecrit(dir, QStringLiteral("a.csv"), l));
        EXPECT_EQ(noms(v), QStringList({QStringLiteral("14:Caen"), QStringLiteral("37:Tours")}));
        EXPECT_EQ(v.lignesIgnorees, 0);
    }
    // Four lines are skipped and counted: one without a semicolon, departments 151 and 0, and one
    // with two semicolons. The Alençon line is encoded in code page 1252, so the reader has to
    // decode its ç from a single byte.
    const ListeVilles v = LitFichierVilles(
        ecrit(dir, QStringLiteral("b.csv"),
              "14;Caen\r\n\r\nsans point-virgule\r\n151;Trop loin\r\n0;Nulle part\r\n1;a;b\r\n37;Tours\r\n" +
                  Cp1252::encode(QStringLiteral("61;Alençon\r\n"))));
    EXPECT_EQ(noms(v),
              QStringList({QStringLiteral("14:Caen"), QStringLiteral("37:Tours"), QStringLiteral("61:Alençon")}));
    EXPECT_EQ(v.lignesIgnorees, 4) << "the blank line is no error";
    EXPECT_EQ(v.entreeIllisible, 0);
    // A department that is no number: the file cannot be read, and says where.
    const ListeVilles mot = LitFichierVilles(
        ecrit(dir, QStringLiteral("c.csv"), "14;Caen\r\nsans point-virgule\r\n0;Nulle part\r\nx;Mot\r\n37;Tours\r\n"));
    // One department that is no number empties the whole list, even of 14;Caen, which stands
    // before it.
    EXPECT_TRUE(mot.entrees.isEmpty());
    // The bad entry is on the fourth line but is numbered 3, which fits a count from 1 that leaves
    // out the line without a semicolon: 14;Caen is 1, 0;Nulle part is 2, x;Mot is 3.
    EXPECT_EQ(mot.entreeIllisible, 3);
    EXPECT_EQ(mot.ligneIllisible, QStringLiteral("x;Mot"));
    EXPECT_TRUE(LitFichierVilles(dir.filePath(QStringLiteral("absent.csv"))).entrees.isEmpty());
    // A country name that would lead out of the folder gives an empty path.
    EXPECT_EQ(CheminFichierVilles(QStringLiteral("../etc/passwd")), QString());
    EXPECT_EQ(CheminFichierVilles(QStringLiteral("..")), QString());
}

TEST_F(ReferencesTest, LeChoixDUneVilleSEcritDansLaFenetreAppelanteSeulement)
{
    QTemporaryDir dir;
    ecrit(dir, QStringLiteral("x.csv"), "14;Caen\r\n37;Tours\r\n37;Amboise\r\n");
    QDialog appelant;
    appelant.setObjectName(QStringLiteral("frmPlein"));
    auto *pays = new QComboBox(&appelant);
    pays->setObjectName(QStringLiteral("cboPays"));
    pays->setEditable(true);
    auto *dep = new QComboBox(&appelant);
    dep->setObjectName(QStringLiteral("cboDepartement"));
    dep->setEditable(true);
    dep->setEditText(QStringLiteral("Indre-et-Loire"));
    auto *ville = new QComboBox(&appelant);
    ville->setObjectName(QStringLiteral("cboVille"));
    ville->setEditable(true);

    frmVille f(&appelant);
    pourAtlantide(f, appelant);
    f.Form_Activate();
    // No city file for that country: the list stays empty...
    EXPECT_EQ(f.lstView->headerItem()->text(0), Msg(14) + QStringLiteral(" (0)"));
    EXPECT_EQ(f.cboDepartement->currentText(), QStringLiteral("Indre-et-Loire")) << "the caller's department";
    // ...until the list is read from a file.
    f.Villes = LitFichierVilles(dir.filePath(QStringLiteral("x.csv")));
    // Villes was replaced by hand, so the rows have to be rebuilt from it. The department taken
    // from the caller filters them: Tours and Amboise stay, Caen goes.
    f.rempliVille();
    ASSERT_EQ(f.lstView->topLevelItemCount(), 2);
    f.txtVille->setText(QStringLiteral("amb"));
    // The typed amb is completed whatever its case, and the added oise is selected so that the
    // next key typed replaces it.
    f.rechercheVille('B');
    EXPECT_EQ(f.txtVille->text(), QStringLiteral("Amboise"));
    EXPECT_EQ(f.txtVille->selectedText(), QStringLiteral("oise"));
    f.txtVille->setText(QStringLiteral("Zz"));
    f.rechercheVille('Z');
    EXPECT_EQ(f.txtVille->text(), QStringLiteral("Zz")) << "a prefix no row has keeps the text";

    // The entry for all departments lifts the filter, so Caen joins the two rows of department 37.
    f.cboDepartement->setEditText(Msg(557));
    f.rempliVille();
    EXPECT_EQ(f.lstView->topLevelItemCount(), 3);
    // Vouvray is in no row: a typed name is accepted as it stands.
    f.txtVille->setText(QStringLiteral("Vouvray"));
    f.cmdValider_Click();
    EXPECT_EQ(pays->currentText(), QStringLiteral("Atlantide"));
    EXPECT_EQ(dep->currentText(), QString()) << "the 'all' entry names no department";
    EXPECT_EQ(ville->currentText(), QStringLiteral("Vouvray"));
}

TEST_F(ReferencesTest, UnFichierDesVillesIllisibleFermeLeChoixSansRienEcrire)
{
    const QString dossier = Paths::userDataFolder() + QStringLiteral("/cartes");
    QDir().mkpath(dossier);
    // The picker looks for this file by the country's name in lower case.
    QFile fichier(dossier + QStringLiteral("/atlantide.csv"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("14;Caen\r\nquatorze;Bayeux\r\n");
    fichier.close();
    QDialog appelant;
    auto *ville = new QComboBox(&appelant);
    ville->setObjectName(QStringLiteral("cboVille"));
    ville->setEditable(true);
    // A text already in the caller shows whether a failed opening leaves it alone.
    ville->setEditText(QStringLiteral("Lisieux"));
    frmVille f(&appelant);
    pourAtlantide(f, appelant);
    // The only answer queued is for the message box, so none left over afterwards means the
    // message did come up.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    EXPECT_EQ(f.montreModal(), QDialog::Rejected);
    EXPECT_EQ(Modal::pendingAnswers(), 0) << "the picker itself is never shown";
    ASSERT_FALSE(Modal::shownPrompts().isEmpty());
    EXPECT_EQ(Modal::shownPrompts().last(),
              Msg(536, QStringLiteral("2"), fichier.fileName()) + Msg(603, QStringLiteral("quatorze;Bayeux")));
    EXPECT_TRUE(f.Villes.entrees.isEmpty());
    EXPECT_EQ(ville->currentText(), QStringLiteral("Lisieux"));
    // Another test expects Atlantide to have no city file, so this one must not stay in the user's
    // data folder.
    fichier.remove();
}

namespace {

// The window shown and active, the focus taken by one box and then given to
// another, as a user's click does.
void passeLeFocus(QDialog &fenetre, QWidget *de, QWidget *vers)
{
    fenetre.show();
    // Qt gives the keyboard focus to a widget of the active window, so the window is activated
    // before either box asks for it.
    QApplication::setActiveWindow(&fenetre);
    de->setFocus();
    // Events run between the two moves so that the first box has really gained the focus before it
    // loses it.
    QCoreApplication::processEvents();
    vers->setFocus();
    QCoreApplication::processEvents();
}

} // namespace

// A place box that shows an entry of its list keeps it when the user only
// passes through it: leaving it does not choose the entry again, which would
// refill the boxes below it.
TEST_F(ReferencesTest, QuitterUneBoiteDeLieuNeChoisitRienDeNouveau)
{
    GLLesPays[2] = GLLesPays[1];
    GLLesPays[2].id = 2;
    GLLesPays[2].nom = QStringLiteral("Atlantide");
    GLLesPays[2].departements[5] = QStringLiteral("Abysses");

    // The city picker, opened from a fill-up in the second country.
    QDialog appelant;
    appelant.setObjectName(QStringLiteral("frmPlein"));
    auto *dep = new QComboBox(&appelant);
    dep->setObjectName(QStringLiteral("cboDepartement"));
    dep->setEditable(true);
    dep->setEditText(QStringLiteral("Indre-et-Loire"));
    installeLiensReferences();
    QString departementVu;
    // The handler plays the user and must be queued before the call that opens the picker. It
    // copies the department out because the form is only at hand inside it.
    Modal::queueHandler(QStringLiteral("frmVille"), [&](QDialog &d) {
        auto &f = static_cast<frmVille &>(d);
        passeLeFocus(f, f.cboPays, f.txtVille);
        departementVu = f.cboDepartement->currentText();
        return QDialog::Rejected;
    });
    fillupsLink.ville(&appelant, QStringLiteral("plein"), QStringLiteral("Atlantide"));
    EXPECT_EQ(departementVu, QStringLiteral("Indre-et-Loire")) << "the caller's department";

    // A city of the second country, modified in the list of cities.
    ListeReference = 5;
    ville(1, 1, QStringLiteral("Caen"), 14, 1);
    // The last two numbers are the department and the country, so Poseidonia lies in department 37
    // of Atlantide.
    ville(2, 2, QStringLiteral("Poseidonia"), 37, 2);
    frmParcours f;
    f.ListView1->setCurrentItem(f.ListView1->topLevelItem(1));
    f.cmdModifier_Click();
    ASSERT_EQ(f.cboPays->currentText(), QStringLiteral("Atlantide"));
    passeLeFocus(f, f.cboPays, f.cboDepartement);
    // Leaving the country box and then the department box covers both places where a repeated
    // choice could replace the city's department.
    passeLeFocus(f, f.cboDepartement, f.txtNom);
    EXPECT_EQ(f.cboDepartement->currentText(), QStringLiteral("Indre-et-Loire")) << "the city's department";
}

// The department the picker writes back into the calling window is an entry
// of its list, so leaving that box later does not choose it again, which
// would put the first city of the list in place of the one the user picked.
TEST_F(ReferencesTest, LeDepartementRenduALAppelantNeRemplacePasSaVille)
{
    QDialog appelant;
    // The picker is handed only the window, so the boxes need these object names to be found.
    auto boite = [&appelant](const char *nom) {
        auto *c = new QComboBox(&appelant);
        c->setObjectName(QString::fromLatin1(nom));
        c->setEditable(true);
        return c;
    };
    QComboBox *pays = boite("cboPays");
    QComboBox *dep = boite("cboDepartement");
    QComboBox *ville = boite("cboVille");
    RempliPays(pays);
    pays->setEditText(QStringLiteral("France"));
    dep->setEditText(QStringLiteral("Indre-et-Loire")); // not the first of the list
    installeLiensReferences();
    Modal::queueHandler(QStringLiteral("frmVille"), [](QDialog &d) {
        auto &choix = static_cast<frmVille &>(d);
        choix.txtVille->setText(QStringLiteral("Lisieux"));
        choix.cmdValider_Click();
        return static_cast<int>(QDialog::Accepted);
    });
    fillupsLink.ville(&appelant, QStringLiteral("plein"), QStringLiteral("France"));
    ASSERT_EQ(dep->currentText(), QStringLiteral("Indre-et-Loire"));
    int choisis = 0;
    // Connected after the picker has closed, so that only choices caused by leaving the box are
    // counted.
    QObject::connect(dep, &QComboBox::activated, [&choisis] { ++choisis; });
    // Emitting the signal directly imitates leaving the box without a shown window or a real focus
    // change.
    dep->lineEdit()->editingFinished();
    EXPECT_EQ(choisis, 0);
    EXPECT_EQ(ville->currentText(), QStringLiteral("Lisieux"));
}
