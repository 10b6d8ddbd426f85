/*
 * Lists the backups found in the backup folder and either restores one or deletes some, depending
 * on modeRestauration(). RempliListe builds the rows from file names and their side files, and
 * each row keeps its raw date, from which cheminSauvegarde later rebuilds the file's path.
 * Form_Activate switches the controls between the two modes whenever the window is shown or
 * activated. Deleting and purging both end by filling the list again, which destroys the old rows,
 * so no row pointer may be kept across it.
 */
#include "store/frmRestaurer.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/Twips.h"
#include "platform/ZebButton6.h"
#include "platform/ZlibTool.h"
#include "store/FichierParcours.h"
#include "store/MainWindowLink.h"
#include "store/ReferencesLink.h"
#include "store/Sauvegarde.h"
#include "store/Tables.h"

#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The order must match the titles in Form_Load, which are paired with these positions. cNbColonnes
// comes last and so equals the number of columns, 9.
enum Colonne { cNom, cDate, cVersion, cTaille, cVilles, cNatures, cVehicules, cPleins, cDepenses, cNbColonnes };

const QString kParcours = QStringLiteral("parcours.dat");

// Takes "yyyymmdd": "20310405" is cut into 05, 04 and 2031 and shown as "05/04/2031".
QString dateAffichee(const QString &tag)
{
    return tag.mid(6, 2) + QLatin1Char('/') + tag.mid(4, 2) + QLatin1Char('/') + tag.left(4);
}

// A field that is not a number reads as 0 and is shown as such.
QString tailleAffichee(const QString &field)
{
    return DoubleToUnit(field.toDouble()) + QLatin1Char('o');
}

QString sansMarqueTri(QString header)
{
    // Both marks are four characters long, the leading space included, so one chop serves either.
    // A title without a mark comes back unchanged.
    if (header.endsWith(QLatin1String(" (+)")) || header.endsWith(QLatin1String(" (-)")))
        header.chop(4);
    return header;
}

} // namespace

frmRestaurer::frmRestaurer(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmRestaurer"));
    appliqueFondFenetre(this);
    setFixedSize(px(10815), py(7080));

    lstRestaure = place(new QTreeWidget(this), "lstRestaure", 120, 120, 10575, 4695);
    lstRestaure->setRootIsDecorated(false);
    lstRestaure->setUniformRowHeights(true);
    // The header reports clicks on a title only when its sections are clickable, and the sorting
    // depends on them.
    lstRestaure->header()->setSectionsClickable(true);

    LabelInfo = etiquette(this, "LabelInfo", QString(), 120, 4920, 10575, 735);
    LabelInfo->setAlignment(Qt::AlignCenter);
    LabelInfo->setWordWrap(true);
    LabelInfo->setFrameShape(QFrame::Box);
    // Without this the label would not paint the background colour set just below.
    LabelInfo->setAutoFillBackground(true);
    QPalette pale = LabelInfo->palette();
    pale.setColor(QPalette::Window, QColor(255, 255, 192));
    LabelInfo->setPalette(pale);

    Label1 = etiquette(this, "Label1", QStringLiteral("Emplacement de la restauration"), 120, 5760, 4095, 255);
    txtRestaure = boite(this, "txtRestaure", 120, 6000, 9015);

    cmdChoisir = bouton(this, "cmdChoisir", QStringLiteral("Choisir"), 9360, 5880);
    // This button lies over the path box, and cmdSupprimer lies over cmdRestaurer. They can share
    // the space because Form_Activate shows only the controls of the current mode.
    cmdPurger = bouton(this, "cmdPurger", QStringLiteral("Purger"), 4748, 5880);
    cmdRestaurer = bouton(this, "cmdRestaurer", QStringLiteral("Restaurer"), 3309, 6480);
    cmdSupprimer = bouton(this, "cmdSupprimer", QStringLiteral("Supprimer"), 3263, 6480);
    cmdAnnuler = bouton(this, "cmdAnnuler", QStringLiteral("Annuler"), 4746, 6480);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 6186, 6480);

    connect(lstRestaure->header(), &QHeaderView::sectionClicked, this, &frmRestaurer::lstRestaure_ColumnClick);
    connect(lstRestaure, &QTreeWidget::itemDoubleClicked, this, &frmRestaurer::lstRestaure_DblClick);
    connect(cmdChoisir, &QPushButton::clicked, this, &frmRestaurer::cmdChoisir_Click);
    connect(cmdRestaurer, &QPushButton::clicked, this, &frmRestaurer::cmdRestaurer_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmRestaurer::cmdSupprimer_Click);
    connect(cmdPurger, &QPushButton::clicked, this, &frmRestaurer::cmdPurger_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmRestaurer::cmdAide_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &frmRestaurer::cmdAnnuler_Click);

    // Comes after the controls and connections, since it fills, translates and may disable them.
    Form_Load();
}

void frmRestaurer::Form_Load()
{
    // One title and one width for each value of Colonne, in that order. The name column starts
    // with the ascending mark because RempliListe reads the files in name order.
    const QList<std::pair<QString, int>> colonnes = {{Msg(660) + QStringLiteral(" (+)"), 2000},
                                                     {Msg(5), 1100},
                                                     {Msg(870), 700},
                                                     {Msg(869), 1100},
                                                     {Msg(14), 1000},
                                                     {Msg(59), 1000},
                                                     {Msg(6), 1000},
                                                     {Msg(298), 1000},
                                                     {Msg(871), 1300}};
    QStringList titres;
    for (const auto &colonne : colonnes)
        titres << colonne.first;
    lstRestaure->setColumnCount(cNbColonnes);
    lstRestaure->setHeaderLabels(titres);
    // A column is never narrower than its title.
    for (int c = 0; c < cNbColonnes; ++c)
        lstRestaure->setColumnWidth(c, std::max(px(colonnes[c].second), lstRestaure->header()->sectionSizeHint(c)));
    // The list shows, and the window deletes, only backups made whole.
    attendSauvegardes();
    RempliListe();

    LabelInfo->setText(Msg(838, GLCheminSauvegarde));
    txtRestaure->setText(GLCheminBase);

    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdRestaurer, QStringLiteral("oui"));
        ChargeImageBouton(cmdChoisir, QStringLiteral("choisir"));
        ChargeImageBouton(cmdSupprimer, QStringLiteral("supprimer"));
        ChargeImageBouton(cmdPurger, QStringLiteral("supprimer"));
    }
    TraduireFeuille(this);

    // Access levels other than 0 and 3 may look at the list but change nothing.
    // lstRestaure_DblClick repeats this test, as a double click does not go through the buttons.
    if (GLNiveauAcces != 0 && GLNiveauAcces != 3) {
        cmdPurger->setEnabled(false);
        cmdRestaurer->setEnabled(false);
        cmdSupprimer->setEnabled(false);
    }
}

void frmRestaurer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmRestaurer::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event also comes when the window loses activation, hence the second test. Form_Activate
    // can thus run many times and must give the same result each time.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmRestaurer::Form_Activate()
{
    if (!modeRestauration()) {
        // Several backups can be deleted at once, while a restore takes a single one.
        lstRestaure->setSelectionMode(QAbstractItemView::ExtendedSelection);
        cmdRestaurer->hide();
        txtRestaure->hide();
        cmdChoisir->hide();
        Label1->hide();
        cmdSupprimer->show();
        cmdPurger->show();
        setWindowTitle(Msg(670));
    } else {
        lstRestaure->setSelectionMode(QAbstractItemView::SingleSelection);
        cmdSupprimer->hide();
        cmdPurger->hide();
        cmdRestaurer->show();
        txtRestaure->show();
        cmdChoisir->show();
        Label1->show();
        setWindowTitle(Msg(669));
        if (!m_active && BaseModifiee)
            OrvMesgBox(Msg(882), 64, QStringLiteral("Message"));
    }
    // Later activations leave out the message about the modified data until cmdAnnuler_Click
    // clears this flag.
    m_active = true;
}

void frmRestaurer::RempliListe()
{
    lstRestaure->clear();
    const QDir dossier(GLCheminSauvegarde);
    const QStringList fichiers = dossier.entryList({QStringLiteral("*.zlib")}, QDir::Files, QDir::Name);
    for (const QString &fichier : fichiers) {
        // Without an underscore there is no telling the name from the date, so such a file is not
        // listed.
        if (GetExtension(fichier) != QLatin1String("zlib") || !fichier.contains(QLatin1Char('_')))
            continue;
        // The last underscore is the separator, as the name may contain others:
        // "my_car.vkd_20310405.zlib" gives "my_car.vkd" and "20310405".
        const qsizetype souligne = fichier.lastIndexOf(QLatin1Char('_'));
        const QString nom = fichier.left(souligne);
        const QString date = fichier.mid(souligne + 1, 8);
        auto *item = new QTreeWidgetItem(lstRestaure);
        item->setText(cNom, nom);
        item->setText(cDate, dateAffichee(date));
        // The raw date is kept beside the displayed one: sorting needs its year-first order, and
        // cheminSauvegarde needs it to name the file.
        item->setData(cDate, Qt::UserRole, date);

        // A side file that is missing or cut short leaves the name and date.
        const QString resume = dossier.filePath(fichier) + QStringLiteral(".dat");
        QStringList champs;
        try {
            // The reference file and the data files have different summaries, so each has its own
            // reader. A name of neither sort leaves champs empty, and its row shows name and date
            // only.
            if (nom == kParcours)
                champs = LireSauvegardeParcours(resume).split(QLatin1Char('|'));
            else if (GetExtension(nom) == QLatin1String("vkd"))
                champs = LireSauvegardeBase(resume).split(QLatin1Char('|'));
        } catch (const std::exception &) {
            champs.clear();
        }
        // The number of fields is checked before they are read: the last one used is index 7 here,
        // hence 8, and index 4 below, hence 5. A shorter summary fills none of these columns.
        if (nom == kParcours && champs.size() >= 8) {
            item->setText(cVersion, champs[0]);
            item->setText(cTaille, tailleAffichee(champs[1]));
            item->setText(cVilles, champs[6]);
            item->setText(cNatures, champs[7]);
        } else if (nom != kParcours && champs.size() >= 5) {
            item->setText(cVersion, champs[0]);
            item->setText(cTaille, tailleAffichee(champs[1]));
            item->setText(cVehicules, champs[2]);
            item->setText(cPleins, champs[3]);
            item->setText(cDepenses, champs[4]);
        }
    }
    lstRestaure->clearSelection();
    // Leaves no current row and, with NoUpdate, selects none, so the buttons act only on rows the
    // user picks.
    lstRestaure->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

void frmRestaurer::lstRestaure_ColumnClick(int column)
{
    lstRestaure->setCursor(Qt::WaitCursor);
    const int n = lstRestaure->topLevelItemCount();
    // The dates sort as "yyyymmdd", then show again as "dd/mm/yyyy".
    if (column == cDate) {
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem *item = lstRestaure->topLevelItem(i);
            item->setText(cDate, item->data(cDate, Qt::UserRole).toString());
        }
    }
    // The direction is shared by the columns and turns at each click, whichever title is clicked:
    // after an ascending sort by name, a click on the date sorts it descending.
    m_triCroissant = !m_triCroissant;
    lstRestaure->sortItems(column, m_triCroissant ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (column == cDate) {
        for (int i = 0; i < n; ++i) {
            QTreeWidgetItem *item = lstRestaure->topLevelItem(i);
            item->setText(cDate, dateAffichee(item->data(cDate, Qt::UserRole).toString()));
        }
    }
    QTreeWidgetItem *header = lstRestaure->headerItem();
    // The old mark may be on any column, so all titles are cleaned before the clicked one gets its
    // new mark. This also stops marks from piling up on one title.
    for (int c = 0; c < cNbColonnes; ++c)
        header->setText(c, sansMarqueTri(header->text(c)));
    header->setText(column, header->text(column) + (m_triCroissant ? QStringLiteral(" (+)") : QStringLiteral(" (-)")));
    lstRestaure->unsetCursor();
}

void frmRestaurer::lstRestaure_DblClick()
{
    if (GLNiveauAcces != 0 && GLNiveauAcces != 3)
        return;
    if (modeRestauration())
        cmdRestaurer_Click();
    else
        cmdSupprimer_Click();
}

void frmRestaurer::cmdChoisir_Click()
{
    // An empty folder name leaves the path as it was. When the trapped code fails, the message is
    // cleared but the focus is not moved to the list.
    if (!GLTrap(QStringLiteral("cmdChoisir_Click (Feuille frmRestaurer)"), [&] {
            const QString dossier = GLChoisirDossier(this);
            if (!dossier.isEmpty())
                txtRestaure->setText(dossier);
        })) {
        MainWindowLink::call(mainWindowLink.message, QString());
        return;
    }
    MainWindowLink::call(mainWindowLink.message, QString());
    lstRestaure->setFocus();
}

// Puts together again what RempliListe took apart, so the two must change together. The stored
// date is used, not the displayed one, whose slashes do not belong in the file name.
QString frmRestaurer::cheminSauvegarde(const QTreeWidgetItem *item) const
{
    return GLCheminSauvegarde + QLatin1Char('/') + item->text(cNom) + QLatin1Char('_') +
           item->data(cDate, Qt::UserRole).toString() + QStringLiteral(".zlib");
}

void frmRestaurer::cmdRestaurer_Click()
{
    if (!QFileInfo::exists(txtRestaure->text())) {
        OrvMesgBox(Msg(679), 48, QStringLiteral("Message"));
        return;
    }
    // The list is in single selection in this mode, so the first selected row is the only one.
    const QList<QTreeWidgetItem *> choisis = lstRestaure->selectedItems();
    if (choisis.isEmpty()) {
        lstRestaure->setFocus();
        return;
    }
    const QTreeWidgetItem *item = choisis.first();
    const QString nom = item->text(cNom);
    const QString sauvegarde = cheminSauvegarde(item);
    const bool parcours = nom == kParcours;
    // The reference file goes back where the program reads it, whatever the
    // restore folder says.
    const QString cible = parcours ? CheminEcritureParcours() : txtRestaure->text() + QLatin1Char('/') + nom;

    // The question names the copy that the restore keeps.
    const QDateTime moment = QDateTime::currentDateTime();
    const QString ligne = QStringLiteral("\r\n");
    QString question = Msg(661, nom + QStringLiteral(" (") + item->text(cDate) + QStringLiteral(")")) + ligne + ligne +
                       Msg(662, SuffixeAvantRestauration(cible, moment));
    if (parcours)
        question += ligne + ligne + Msg(663, kParcours);
    question += ligne + ligne + Msg(664);
    OrvMesgBox(question, 36, QStringLiteral("Message"));
    // Any answer but 6 leaves both the backup and the present file untouched.
    if (GLReponseMsgBox == 6) {
        GLTrap(QStringLiteral("cmdRestaurer_Click (Feuille frmRestaurer)"), [&] {
            // The moment taken before the question is passed on, not the current time, so that the
            // kept copy bears the name the user was shown however long the answer took.
            if (RestaureSauvegarde(sauvegarde, cible, moment) != ZlibTool::Ok)
                OrvMesgBox(Msg(677), 48, QStringLiteral("Message"));
            else
                OrvMesgBox(Msg(666), 64, QStringLiteral("Message"));
        });
    }
    lstRestaure->setFocus();
}

void frmRestaurer::cmdSupprimer_Click()
{
    const QList<QTreeWidgetItem *> choisis = lstRestaure->selectedItems();
    if (choisis.isEmpty())
        return;
    // The question gives the number of selected backups, and an answer other than 6 deletes
    // nothing.
    OrvMesgBox(Msg(667, QString::number(choisis.size())), 36, QStringLiteral("Message"));
    if (GLReponseMsgBox != 6)
        return;
    // A backup that disappeared meanwhile is simply no longer there.
    for (const QTreeWidgetItem *item : choisis) {
        const QString sauvegarde = cheminSauvegarde(item);
        QFile::remove(sauvegarde);
        // The side file goes with its backup; left behind, it would not show in the list, which
        // looks for .zlib files.
        QFile::remove(sauvegarde + QStringLiteral(".dat"));
    }
    // Comes after the loop because it destroys the rows that choisis points to.
    RempliListe();
}

void frmRestaurer::cmdPurger_Click()
{
    GLTrap(QStringLiteral("cmdPurger_Click (Feuille frmRestaurer)"), [&] {
        // The link may be unset, and calling an empty function would throw, so an unset link
        // counts as an empty legend.
        const QString legende = referencesLink.legendeInconnus ? referencesLink.legendeInconnus() : QString();
        // The legend is expected to open with a number followed by a space: one starting with "3 "
        // gives 3 and is shown, one starting with "0 " is passed over.
        if (!legende.isEmpty() && legende.section(QLatin1Char(' '), 0, 0).toDouble() > 0)
            OrvMesgBox(Msg(658, legende), 64, QStringLiteral("Message"));

        const QDir dossier(GLCheminSauvegarde);
        QList<QPair<QString, qint64>> fichiers;
        // Names and sizes of all the folder's files are handed over, not just the backups;
        // planifiePurge decides what counts as found, kept or to be deleted.
        for (const QFileInfo &info : dossier.entryInfoList(QDir::Files, QDir::Name))
            fichiers.append({info.fileName(), info.size()});
        const PlanPurge plan = planifiePurge(fichiers);
        // With 10 backups found and 4 kept, 6 are to go. When nothing is left to delete, the user
        // is told so and the purge ends before the question.
        const int aSupprimer = plan.trouves - static_cast<int>(plan.gardes.size());
        if (aSupprimer < 1) {
            OrvMesgBox(Msg(554), 64, Msg(1));
            return;
        }
        OrvMesgBox(Msg(551, QString::number(plan.trouves), DoubleToUnit(plan.tailleTotale)) +
                       Msg(552, QString::number(plan.gardes.size()), DoubleToUnit(plan.tailleGardes)),
                   68, Msg(1));
        if (GLReponseMsgBox != 6)
            return;
        for (const QString &nom : plan.aSupprimer) {
            // A file that cannot be removed is an error only if it is still there; one that
            // vanished in the meantime is what the purge wanted. The throw leaves the loop, so the
            // files after it are not deleted.
            if (!QFile::remove(dossier.filePath(nom)) && QFileInfo::exists(dossier.filePath(nom)))
                throw VbError(VbErr::kPermissionDenied, dossier.filePath(nom));
            // The result is not looked at, since a backup may have no side file.
            QFile::remove(dossier.filePath(nom) + QStringLiteral(".dat"));
        }
        RempliListe();
        OrvMesgBox(Msg(553, QString::number(aSupprimer), DoubleToUnit(plan.tailleTotale)), 64, Msg(1));
    });
}

void frmRestaurer::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10033);
    lstRestaure->setFocus();
}

void frmRestaurer::cmdAnnuler_Click()
{
    // Cleared so that the same window, shown again, can give its message about modified data once
    // more.
    m_active = false;
    reject();
}

// Compiled here rather than with the other windows' meta-objects, so that a
// program linking those does not pull the restore window in with them.
