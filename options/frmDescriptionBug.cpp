/*
 * Collects a bug description and up to three optional files, asks for agreement, has reportBug
 * build an archive, then opens the archive's folder and a prepared mail. mnuReporterBug_Click runs
 * the dialog modally; the constructor builds the controls, and cmdOK_Click carries the whole
 * sending path. Its early returns either leave the window open for another try or stop after it
 * closed with no archive. The mail link carries only a subject and a body, so this code attaches
 * nothing itself.
 */
#include "options/frmDescriptionBug.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "core/mTavCommon.h"
#include "options/OutilsFenetres.h"
#include "options/RapportBug.h"
#include "platform/Modal.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The program's own folder comes first and Qt's documents location only replaces an empty answer.
// mkpath creates missing parents too, and does nothing when the folder is already there.
QString dossierDocuments()
{
    QString d = CheminDossier(5);
    if (d.isEmpty())
        d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(d);
    return d;
}

} // namespace

frmDescriptionBug::frmDescriptionBug(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmDescriptionBug"));
    setWindowTitle(QStringLiteral("Reporter un bug"));
    appliqueFondFenetre(this);
    Label1 = nomme(new QLabel(QStringLiteral("lbl1"), this), "Label1");
    Label2 = nomme(new QLabel(QStringLiteral("lbl2"), this), "Label2");
    for (QLabel *l : {Label1, Label2}) {
        l->setWordWrap(true);
        l->setFixedWidth(px(7000));
    }
    Label2->setAlignment(Qt::AlignCenter);
    QFont gras = Label2->font();
    gras.setBold(true);
    Label2->setFont(gras);
    couleurTexte(Label2, QColor(Qt::red));
    txtDescription = nomme(new QPlainTextEdit(this), "txtDescription");
    txtDescription->setMinimumSize(px(7000), py(2400));
    // Tab moves on to the boxes and buttons below, as from every other box.
    txtDescription->setTabChangesFocus(true);
    // What goes with the description is the user's to see and choose.
    chkParcours = nomme(new QCheckBox(this), "chkParcours");
    chkBase = nomme(new QCheckBox(this), "chkBase");
    chkReglages = nomme(new QCheckBox(this), "chkReglages");
    // Each caption ends with the file's path, and the loop below reads the path back from it, so a
    // caption must hold " : " just once before the path.
    const std::pair<QCheckBox *, QString> fichiers[] = {
        {chkParcours, QStringLiteral("Joindre les listes de référence : ") + cheminParcoursRapport()},
        {chkBase, QStringLiteral("Joindre le fichier de données : ") + cheminBaseRapport()},
        {chkReglages, QStringLiteral("Joindre les réglages : ") + cheminReglagesRapport()},
    };
    for (const auto &[c, texte] : fichiers) {
        c->setText(texte);
        // section from field 1 keeps all that follows the first " : ". "Joindre les réglages :
        // C:/x/r.ini" gives "C:/x/r.ini"; the colon after the drive letter has no spaces and does
        // not split. An absent file leaves its box unticked and disabled, so it cannot be chosen.
        c->setChecked(QFileInfo(texte.section(QStringLiteral(" : "), 1)).isFile());
        c->setEnabled(c->isChecked());
    }
    cmdOK = nomme(new ZebButton6(QStringLiteral("OK"), this), "cmdOK");
    cmdAnnuler = nomme(new ZebButton6(QStringLiteral("Annuler"), this), "cmdAnnuler");
    cmdAide = nomme(new ZebButton6(QStringLiteral("Aide"), this), "cmdAide");
    QHBoxLayout *boutons = rangeeBoutons({cmdOK, cmdAnnuler, cmdAide});
    auto *l = new QVBoxLayout(this);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Label1, Label2, txtDescription, chkParcours, chkBase, chkReglages})
        l->addWidget(w);
    l->addLayout(boutons);
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, &frmDescriptionBug::cmdOK_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAide, &QPushButton::clicked, this, &frmDescriptionBug::cmdAide_Click);

    txtDescription->clear();
    if (GLChargeImageBouton != 0) {
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
    }
    TraduireFeuille(this);
}

void frmDescriptionBug::cmdOK_Click()
{
    // The length counts spaces and line breaks too: nine characters are refused, ten pass. The
    // window stays open with the text kept.
    if (txtDescription->toPlainText().size() < 10) {
        OrvMesgBox(Msg(868), 64, QStringLiteral("Message"));
        return;
    }
    // Read once, so the list the user agrees to and the content given to reportBug are the same.
    const ContenuRapport choix{chkParcours->isChecked(), chkBase->isChecked(), chkReglages->isChecked()};
    OrvMesgBox(Msg(865, contenuAnnonce(choix).join(QLatin1Char('\n'))), 36, Msg(860));
    if (GLReponseMsgBox != 6)
        return;
    QString archive;
    try {
        // If reportBug throws, archive stays empty, which the test after accept() relies on.
        archive = reportBug(txtDescription->toPlainText(), choix, dossier.isEmpty() ? dossierDocuments() : dossier);
    } catch (const VbError &e) {
        Modal::msgBox(QStringLiteral("Erreur %1 (%2) dans la procédure reportBug du Module Fichier")
                          .arg(e.number())
                          .arg(e.description()));
    }
    // Closes the window even when no archive was made. The object still lives in
    // mnuReporterBug_Click, so the rest of this slot may run.
    accept();
    if (archive.isEmpty())
        return;
    OrvMesgBox(Msg(861, archive), 64, Msg(860));
    OpenUrl(QUrl::fromLocalFile(QFileInfo(archive).absolutePath()).toString());
    const QString corps = Msg(864, archive);
    // Subject and body are percent-encoded because a raw "&" or line break would cut the link: "é"
    // becomes "%C3%A9". The encoded bytes are plain ASCII, so fromLatin1 loses nothing.
    OpenUrl(QStringLiteral("mailto:") + adresseMailSupport() + QStringLiteral("?subject=") +
            QString::fromLatin1(QUrl::toPercentEncoding(Msg(863, versionProgramme()))) + QStringLiteral("&body=") +
            QString::fromLatin1(QUrl::toPercentEncoding(corps)));
}

void frmDescriptionBug::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10045);
}

void mnuReporterBug_Click()
{
    frmDescriptionBug fenetre(mainWindowLink.fenetre);
    Modal::exec(fenetre);
}
