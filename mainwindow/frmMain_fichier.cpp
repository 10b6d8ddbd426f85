// The data-file commands of the main window, its status bar and its
// one-second timer with the automatic save copy.
#include "mainwindow/frmMain.h"

#include "core/ApplicationLink.h"
#include "core/GLDate.h"
#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "mainwindow/BarreEtat.h"
#include "mainwindow/Grille.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "store/AccesBase.h"
#include "store/Fichier.h"
#include "store/MainWindowLink.h"
#include "store/MotDePasse.h"
#include "store/dataBase.h"
#include "store/frmAskPassword.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>

namespace {

const QString kInconnu = QStringLiteral("Inconnu");
const QString kVide = QStringLiteral("Vide");
const QString kExtension = QStringLiteral("vkd");

void statut(const QString &text)
{
    MainWindowLink::call(mainWindowLink.message, text);
}

VbError enErreur(const std::exception &e)
{
    const VbError *vb = dynamic_cast<const VbError *>(&e);
    return vb ? *vb : toVbError(e);
}

bool memeDossier(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// A message box of the program or of the platform is on screen.
bool boiteOuverte()
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() &&
            (qobject_cast<const QMessageBox *>(w) || w->objectName() == QLatin1String("frmORVMsgBox")))
            return true;
    }
    return false;
}

// The next copy's time of day; a period beyond what the schedule's own
// computation accepts still gives one, so that the timer never retries every second.
tProchaineSauvegarde prochaineSauvegarde(int16_t minutes, const QTime &maintenant)
{
    try {
        return GLProchaineSauvegarde(minutes, maintenant);
    } catch (const VbError &) {
        const int jour = 86400;
        const int maintenantS = maintenant.msecsSinceStartOfDay() / 1000;
        const int suivante = ((maintenantS + minutes * 60) % jour + jour) % jour;
        return {suivante / static_cast<double>(jour), static_cast<int16_t>(suivante < maintenantS ? -1 : 0)};
    }
}

} // namespace

// ---------------------------------------------------------------------------
// File dialogs and the save question

QString frmMain::choisitFichier(bool enregistrer)
{
    // The data files are the only ones the dialogs list.
    const QString filtre =
        GMsg(7, QCoreApplication::applicationName()) + QStringLiteral(" (*.") + kExtension + QLatin1Char(')');
    // A name saved without the extension is kept as the file it became, so
    // that the next dialog offers a file that exists.
    m_dernierFichier = enregistrer ? NomFichierDonnees(Modal::saveFileName(this, QString(), m_dernierFichier, filtre))
                                   : Modal::openFileName(this, QString(), m_dernierFichier, filtre);
    return m_dernierFichier;
}

// Offers to save modified data before they are replaced. True when the
// command may go on: the data were saved, or the user chose to drop them.
// Cancel, or a save that was refused, failed or cancelled, stops it.
bool frmMain::enregistreSiModifie(int message)
{
    if (BaseModifiee == 0)
        return true;
    OrvMesgBox(Msg(message), 32 + 3, Msg(1));
    switch (GLReponseMsgBox) {
    case 7:
        return true;
    case 6:
        mnuEnregistrer_base_Click();
        return BaseModifiee == 0;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// "&Fichier"

void frmMain::mnuNouvelle_base_Click()
{
    if (!enregistreSiModifie(166))
        return;
    NouvelleBase(-1);
}

void frmMain::mnuOuvrir_base_Click()
{
    GLIgnorerFocusVehicule = -1;
    if (!enregistreSiModifie(163))
        return;
    ouvre(0);
}

void frmMain::mnuFusionner_Click()
{
    ouvre(-1);
}

void frmMain::ouvre(int16_t fusion)
{
    try {
        statut(fusion != 0 ? Msg(162) : GMsg(8));
        const QString nom = choisitFichier(false);
        if (FileExists(nom)) {
            charger(nom, fusion);
            TabClasseur_Click(0);
        } else {
            OrvMesgBox(Msg(28, nom), 64, GMsg(2));
        }
        statut(QString());
    } catch (const std::exception &e) {
        statut(QString());
        GLFileErrors(enErreur(e), m_dernierFichier);
    }
}

void frmMain::mnuEnregistrer_base_Click()
{
    if (GLCheminBase == kInconnu) {
        mnuEnregistrer_base_sous_Click();
        return;
    }
    sauverFichier(QDir(GLCheminBase).filePath(GLNomBase));
}

void frmMain::mnuEnregistrer_base_sous_Click()
{
    QString nom;
    try {
        statut(GMsg(6));
        for (;;) {
            nom = choisitFichier(true);
            // The backup folder is the archives' own.
            if (memeDossier(GetPath(nom), GLCheminSauvegarde)) {
                OrvMesgBox(Msg(689), 64, QStringLiteral("Message"));
                continue;
            }
            // An existing file is replaced only when the user says so.
            if (QFileInfo::exists(nom)) {
                OrvMesgBox(GMsg(3, nom), 36, GMsg(2));
                if (GLReponseMsgBox != 6)
                    continue;
            }
            break;
        }
        sauverFichier(nom);
        statut(QString());
    } catch (const std::exception &e) {
        statut(QString());
        GLFileErrors(enErreur(e), nom);
    }
}

void frmMain::mnuMise_en_page_Click()
{
    try {
        printer().ShowPrinter(this);
        afficheImprimante();
    } catch (const std::exception &e) {
        const VbError erreur = enErreur(e);
        if (erreur.number() != VbErr::kCancel)
            GLAfficheErreur(erreur, QStringLiteral("mnuMise_en_page_Click"));
    }
}

// ---------------------------------------------------------------------------
// Status bar

void frmMain::afficheImprimante()
{
    const QString nom = printer().DeviceName();
    StatusBar1->setPanelText(3, nom);
    StatusBar1->setPanelToolTip(3, Msg(34) + nom);
}

void frmMain::ecritTitre()
{
    setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" [") + StrWithoutExt(GLNomBase) +
                   QStringLiteral("] "));
}

QPixmap frmMain::imageEtat(bool modifie) const
{
    const QString chemin = GLCheminProgramme + QStringLiteral("/langages/common/") +
                           (modifie ? QStringLiteral("rouge.ico") : QStringLiteral("vert.ico"));
    // The icon holds its picture at several sizes: the one for the screen's
    // device pixel ratio shows sharp on a high-density screen.
    const double ratio = devicePixelRatio();
    const QPixmap image = QIcon(chemin).pixmap(QSize(16, 16), ratio);
    if (!image.isNull())
        return image;
    // Without the icon files the state still shows, as a coloured dot.
    QPixmap point(QSize(16, 16) * ratio);
    point.setDevicePixelRatio(ratio);
    point.fill(Qt::transparent);
    QPainter painter(&point);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(modifie ? QColor(220, 30, 30) : QColor(30, 170, 30));
    painter.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return point;
}

void frmMain::StatusBar1_PanelClick(int panneau)
{
    if (panneau == 3) {
        mnuMise_en_page_Click();
    } else if (panneau == 5 && MotsDePasseDefinis(GLMotsDePasse)) {
        // The prompt sets the access level; cancelled here, it stops nothing.
        frmAskPassword fenetre(this);
        Modal::exec(fenetre);
        if (Tag == QLatin1String("STOP_LOAD"))
            Tag.clear();
    } else if (panneau == 6 || panneau == 7) {
        ApplicationLink::call(applicationLink.getInternetData, int16_t(-1), std::function<void()>());
    }
}

// ---------------------------------------------------------------------------
// Timer

void frmMain::Timer1_Timer()
{
    copieAutomatique();
    afficheEtat();
}

void frmMain::copieAutomatique()
{
    // The schedule is followed even while no copy is made, so that a copy
    // switched on later is due when its time has come, not a day later.
    const QDateTime maintenant = horloge();
    const bool due = m_echeance.estDue(maintenant);
    if (GLNomBase == kVide || AutoSave != 1 || !due)
        return;
    // One copy at a time, and none while a message box waits for the user:
    // the copy starts once it is answered.
    if (m_copieEnCours || boiteOuverte())
        return;
    m_copieEnCours = true;
    // A file that the save would refuse (read-only rights, an example file)
    // or that has no folder yet gets no copy, and no message every period;
    // nor does one opened read-only here, whose copy belongs to the program
    // that holds it.
    const bool copie = GLCheminBase != kInconnu && GLNiveauAcces != 1 && GLLectureSeule == 0 &&
                       !EstFichierExemple(QDir(GLCheminBase).filePath(GLNomBase));
    if (copie) {
        const int16_t baseModifiee = BaseModifiee;
        const QString nomBase = GLNomBase;
        const int32_t backup = Backup;
        Backup = 0;
        GLNomBase = StrWithoutExt(GLNomBase) + QStringLiteral(".auto");
        try {
            mnuEnregistrer_base_Click();
        } catch (const std::exception &e) {
            GLAfficheErreur(enErreur(e), QStringLiteral("Timer1_Timer (Feuille frmMain)"));
        }
        Backup = backup;
        GLNomBase = nomBase;
        GLHeureProchaineSauvegarde = prochaineSauvegarde(AutoSaveValue, maintenant.time());
        // The copy does not stand for the data file: it is still to be saved.
        BaseModifiee = baseModifiee;
        MainWindowLink::call(mainWindowLink.updateTitre);
    } else {
        GLHeureProchaineSauvegarde = prochaineSauvegarde(AutoSaveValue, maintenant.time());
    }
    m_copieEnCours = false;
}

void frmMain::afficheEtat()
{
    const int16_t etat = static_cast<int16_t>(BaseModifiee | GLParcoursModifie);
    if (etat == m_etatMemorise)
        return;
    m_etatMemorise = etat;
    StatusBar1->setPanelPicture(4, imageEtat(etat != 0));
}
