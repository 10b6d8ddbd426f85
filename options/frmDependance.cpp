/*
 * Lists the system and the shared libraries mapped into the running process, with their versions,
 * and can copy that list to the clipboard. lignesDependances reads the process's memory map and
 * hands its text to bibliothequesChargees, which turns it into name and version rows. The window
 * loads those rows into its tree once, when it is built. The copy button reads them back from the
 * tree and formats them with texteDependances.
 */
#include "options/frmDependance.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "options/OutilsFenetres.h"
#include "platform/ZebButton6.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tests the start of the name only, so a name with a suffix such as "libTavCommon.so.1" matches
// too.
bool estBibliothequePropre(const QString &nom)
{
    return nom.startsWith(QLatin1String("libTavCommon.so")) || nom.startsWith(QLatin1String("libZebComboDate6.so"));
}

// "libz.so.1.2.13" gives "1.2.13".
QString versionDuNom(const QString &nomReel)
{
    // Anchored at the end of the name, so the numbers must be the last thing after ".so.": plain
    // "libz.so" gives an empty string.
    static const QRegularExpression numeros(QStringLiteral("\\.so\\.(\\d+(\\.\\d+)*)$"));
    const auto m = numeros.match(nomReel);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

// An empty version means "not found yet", and each step below runs only while it is still empty:
// the version note, the real file's name, the mapped name, then Qt's own version for plug-ins.
std::vector<LigneDependance> bibliothequesChargees(const QString &maps,
                                                   const std::function<QString(const QString &)> &versionPropre)
{
    std::vector<LigneDependance> lignes;
    QSet<QString> vus;
    for (const QString &ligne : maps.split(QLatin1Char('\n'))) {
        // The path is the last column of a map line and the first to hold a slash. Anonymous
        // memory and entries like [heap] have none and are skipped.
        const qsizetype chemin = ligne.indexOf(QLatin1Char('/'));
        if (chemin < 0)
            continue;
        const QString fichier = ligne.mid(chemin).trimmed();
        const QString nom = QFileInfo(fichier).fileName();
        // A library is usually mapped in several segments, each with its own line, so only the
        // first is kept. The key is the full path: two files of the same name in different folders
        // both appear.
        if (!nom.contains(QLatin1String(".so")) || vus.contains(fichier))
            continue;
        vus.insert(fichier);
        QString version;
        if (estBibliothequePropre(nom) && versionPropre)
            version = versionPropre(nom);
        // Follows symbolic links: a path ending in libz.so.1 that points to libz.so.1.2.13 gives
        // 1.2.13, where its own name would give just 1. The canonical path is empty when the file
        // no longer exists, and the mapped name then serves.
        if (version.isEmpty())
            version = versionDuNom(QFileInfo(QFileInfo(fichier).canonicalFilePath()).fileName());
        if (version.isEmpty())
            version = versionDuNom(nom);
        // Qt's plug-ins carry no number of their own: they are Qt's.
        if (version.isEmpty() && fichier.contains(QLatin1String("/plugins/")) && nom.startsWith(QLatin1String("libq")))
            version = QString::fromLatin1(qVersion());
        lignes.push_back({nom, version.isEmpty() ? QStringLiteral("Version Inconnue") : version});
    }
    return lignes;
}

// If the map cannot be opened, the list still holds the system row.
std::vector<LigneDependance> lignesDependances()
{
    int32_t plateforme = 0;
    std::vector<LigneDependance> lignes{{Msg(884), GetWindowsVersion(plateforme)}};
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        const auto chargees = bibliothequesChargees(QString::fromLocal8Bit(maps.readAll()),
                                                    [](const QString &nom) { return GetVersionInformation(nom); });
        lignes.insert(lignes.end(), chargees.begin(), chargees.end());
    }
    return lignes;
}

// The last row ends with CR LF too, and an empty list gives an empty text.
QString texteDependances(const std::vector<LigneDependance> &lignes)
{
    QString texte;
    for (const LigneDependance &l : lignes)
        texte += l.nom + QStringLiteral(" : ") + l.version + QStringLiteral("\r\n");
    return texte;
}

frmDependance::frmDependance(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDependance"));
    setWindowTitle(QStringLiteral("dependances"));
    appliqueFondFenetre(this);
    lstDependance = nomme(new QTreeWidget(this), "lstDependance");
    lstDependance->setRootIsDecorated(false);
    lstDependance->setColumnCount(2);
    lstDependance->setMinimumSize(px(5400), px(4000));
    cmdOK = nomme(new ZebButton6(QStringLiteral("OK"), this), "cmdOK");
    cmdAide = nomme(new ZebButton6(QStringLiteral("aide"), this), "cmdAide");
    cmdPressePapier = nomme(new ZebButton6(QStringLiteral("copie presse papier"), this), "cmdPressePapier");
    QHBoxLayout *boutons = rangeeBoutons({cmdOK, cmdAide, cmdPressePapier}, true);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lstDependance);
    l->addLayout(boutons);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAide, &QPushButton::clicked, this, &frmDependance::cmdAide_Click);
    connect(cmdPressePapier, &QPushButton::clicked, this, &frmDependance::cmdPressePapier_Click);
    Form_Load();
}

void frmDependance::Form_Load()
{
    lstDependance->setHeaderLabels({Msg(880), Msg(881)});
    lstDependance->setColumnWidth(0, px(3100));
    lstDependance->setColumnWidth(1, px(2000));
    lstDependance->clear();
    if (GLChargeImageBouton != 0) {
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
        ChargeImageBouton(cmdPressePapier, QStringLiteral("pressepapier"));
    }
    TraduireFeuille(this);
    // The tree takes ownership of the items, so nothing here deletes them.
    for (const LigneDependance &ligne : lignesDependances())
        lstDependance->addTopLevelItem(new QTreeWidgetItem({ligne.nom, ligne.version}));
    // Needs the rows in place. The fitted widths replace the starting ones set above, and the
    // minimum width is then computed from them so that both columns show in full.
    lstDependance->resizeColumnToContents(0);
    lstDependance->resizeColumnToContents(1);
    lstDependance->setMinimumWidth(lstDependance->columnWidth(0) + lstDependance->columnWidth(1) + px(600));
}

// Rebuilt from the tree rather than from the memory map, so the copied text matches what the
// window shows even if more libraries have been loaded since.
std::vector<LigneDependance> frmDependance::lignes() const
{
    std::vector<LigneDependance> l;
    for (int i = 0; i < lstDependance->topLevelItemCount(); ++i)
        l.push_back({lstDependance->topLevelItem(i)->text(0), lstDependance->topLevelItem(i)->text(1)});
    return l;
}

void frmDependance::cmdPressePapier_Click()
{
    QClipboard *pressePapier = QGuiApplication::clipboard();
    pressePapier->clear();
    pressePapier->setText(texteDependances(lignes()));
}

void frmDependance::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10046);
}
