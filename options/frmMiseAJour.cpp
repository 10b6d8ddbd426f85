#include "options/frmMiseAJour.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "options/OutilsFenetres.h"
#include "platform/HttpClient.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString pageSite(const char *page)
{
    return adresseSupport(QString::fromLatin1(page));
}

} // namespace

QString NomFichierUrl(const QString &url)
{
    const qsizetype i = url.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : url.mid(i + 1);
}

QByteArray empreintePubliee(const QByteArray &texte)
{
    static const QRegularExpression hex(QStringLiteral("\\b[0-9a-fA-F]{64}\\b"));
    const auto m = hex.match(QString::fromLatin1(texte));
    return m.hasMatch() ? m.captured().toLower().toLatin1() : QByteArray();
}

QString dossierMisesAJour()
{
    const QString dossier = Paths::userDataFolder() + QStringLiteral("/mises_a_jour");
    QDir().mkpath(dossier);
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dossier;
}

bool DownloadFile(const QString &url, const QString &destination, const std::function<void(int)> &progression)
{
    const HttpClient::Reponse r = HttpClient::get(QUrl(url), "Range: bytes=0-");
    if (!r.ok)
        return false;
    qint64 attendu = 0;
    for (const auto &[nom, valeur] : r.headers)
        if (nom.compare("Content-Length", Qt::CaseInsensitive) == 0)
            attendu = valeur.trimmed().toLongLong();
    QSaveFile fichier(destination);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    qint64 ecrits = 0;
    for (qint64 debut = 0; debut < r.body.size(); debut += 1024) {
        ecrits += fichier.write(r.body.mid(debut, 1024));
        if (attendu > 0 && progression)
            progression(static_cast<int>(ecrits * 100 / attendu));
    }
    // A file cut short is not kept: it could pass for the installer later.
    if (attendu <= 0 || ecrits != attendu) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

bool verifieEmpreinte(const QString &fichier, const QString &url)
{
    const HttpClient::Reponse r = HttpClient::get(QUrl(url + QStringLiteral(".sha256")));
    const QByteArray attendue = r.ok ? empreintePubliee(r.body) : QByteArray();
    QFile f(fichier);
    if (attendue.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f))
        return false;
    return hash.result().toHex() == attendue;
}

frmMiseAJour::frmMiseAJour(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmMiseAJour"));
    setWindowTitle(QStringLiteral("maj du logiciel"));
    appliqueFondFenetre(this);
    Label[0] = nomme(new QLabel(QStringLiteral("une nouvelle version de logiciel est dispo : "), this), "Label(0)");
    Label[1] = nomme(new QLabel(QStringLiteral("quoi de neuf "), this), "Label(1)");
    Text1 = nomme(new QPlainTextEdit(this), "Text1");
    Text1->setReadOnly(true);
    Text1->setFont(QFont(QStringLiteral("Courier New"), 8));
    Text1->setMinimumSize(px(6000), px(2500));
    ProgressBar1 = nomme(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    lbltelechargement = nomme(new QLabel(QStringLiteral("telecharge 0 %"), this), "lbltelechargement");
    ProgressBar1->hide();
    lbltelechargement->hide();
    cmdSuivant = nomme(new ZebButton6(QStringLiteral("suiv"), this), "cmdSuivant");
    cmdAnnuler = nomme(new ZebButton6(QStringLiteral("Annuler"), this), "cmdAnnuler");
    cmdAide = nomme(new ZebButton6(QStringLiteral("aide"), this), "cmdAide");
    QHBoxLayout *boutons = rangeeBoutons({cmdSuivant, cmdAnnuler, cmdAide});
    auto *l = new QVBoxLayout(this);
    l->addWidget(Label[0]);
    l->addWidget(Label[1]);
    l->addWidget(Text1);
    l->addWidget(ProgressBar1);
    l->addWidget(lbltelechargement);
    l->addLayout(boutons);
    l->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdSuivant, &QPushButton::clicked, this, &frmMiseAJour::cmdSuivant_Click);
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAide, &QPushButton::clicked, this, &frmMiseAJour::cmdAide_Click);

    if (GLChargeImageBouton != 0) {
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdSuivant, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
    }
    TraduireFeuille(this);
    if (QWidget *principale = mainWindowLink.fenetre; principale && principale->isMinimized())
        principale->showNormal();
}

void frmMiseAJour::echec()
{
    OrvMesgBox(Msg(876), 48, QStringLiteral("Message"));
    OrvMesgBox(Msg(878), 36, QStringLiteral("Message"));
    if (GLReponseMsgBox == 6)
        OpenUrl(pageSite("/Odomia/telecharger.html"));
}

bool frmMiseAJour::TelechargeSetup(const QString &url, const QString &destination)
{
    if (QFile::exists(destination)) {
        OrvMesgBox(Msg(877), 36, QStringLiteral("Message"));
        if (GLReponseMsgBox != 6)
            return true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    lbltelechargement->show();
    const QString prefixe = lbltelechargement->text();
    const bool ok = DownloadFile(url, destination, [&](int pourcent) {
        ProgressBar1->setValue(pourcent);
        lbltelechargement->setText(prefixe + QLatin1Char(' ') + UserLocale::get().toString(double(pourcent), 'f', 1) +
                                   QStringLiteral(" %"));
        QApplication::processEvents();
    });
    QApplication::restoreOverrideCursor();
    ProgressBar1->hide();
    lbltelechargement->hide();
    if (!ok)
        echec();
    return ok;
}

void frmMiseAJour::cmdSuivant_Click()
{
    cmdSuivant->hide();
    try {
        const QString url = property("Tag").toString();
        const QString destination = dossierMisesAJour() + QLatin1Char('/') + NomFichierUrl(url);
        if (NomFichierUrl(url).isEmpty() || !TelechargeSetup(url, destination))
            return;
        if (!verifieEmpreinte(destination, url)) {
            // A file that does not match its published digest is not kept.
            QFile::remove(destination);
            echec();
            return;
        }
        m_pret = destination;
        OpenUrl(pageSite("/Odomia/mise_a_jour.html"));
        OrvMesgBox(Msg(855, QDir::toNativeSeparators(QFileInfo(destination).absolutePath())), 64,
                   QStringLiteral("Message"));
        OpenUrl(QUrl::fromLocalFile(QFileInfo(destination).absolutePath()).toString());
        accept();
    } catch (const VbError &e) {
        if (e.number() == 5) {
            OrvMesgBox(Msg(879), 48, QStringLiteral("Message"));
            OrvMesgBox(Msg(878), 36, QStringLiteral("Message"));
            if (GLReponseMsgBox == 6)
                OpenUrl(pageSite("/Odomia/telecharger.html"));
        } else {
            Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure cmdSuivant_Click of Feuille frmMiseAJour")
                              .arg(e.number())
                              .arg(e.description()));
        }
    }
}

void frmMiseAJour::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10044);
}
