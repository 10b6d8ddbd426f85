/*
 * Downloads an installer, checks it against a published SHA-256 digest and opens the folder that
 * holds it. cmdSuivant_Click starts a chain of callbacks: TelechargeSetup fetches or reuses the
 * file, verifie asks for the digest, and termine keeps or deletes the file. The address comes from
 * the dialog's "Tag" property, which must be set before the button is clicked. m_transfert follows
 * the transfer under way, and m_annule tells the callbacks that the user closed the window, so
 * that they stay silent.
 */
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

#include <cmath>

namespace {

QString pageSite(const char *page)
{
    return adresseSupport(QString::fromLatin1(page));
}

} // namespace

// "a/b/setup.exe" gives "setup.exe". An address ending in "/" gives "", which cmdSuivant_Click
// takes as nothing to download.
QString NomFichierUrl(const QString &url)
{
    const qsizetype i = url.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : url.mid(i + 1);
}

QByteArray empreintePubliee(const QByteArray &texte)
{
    // The word boundaries demand a run of exactly 64 digits: 65 in a row match nothing, while a
    // digest followed by a space and a file name is found. Lower case is needed because
    // verifieEmpreinte compares with toHex(), which writes lower case.
    static const QRegularExpression hex(QStringLiteral("\\b[0-9a-fA-F]{64}\\b"));
    const auto m = hex.match(QString::fromLatin1(texte));
    return m.hasMatch() ? m.captured().toLower().toLatin1() : QByteArray();
}

QString dossierMisesAJour()
{
    const QString dossier = Paths::userDataFolder() + QStringLiteral("/mises_a_jour");
    QDir().mkpath(dossier);
    // Set on each call, so a folder that already existed is narrowed too. The owner's execute
    // right is what lets the owner enter a folder on Unix systems.
    QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dossier;
}

HttpClient::Transfert *DownloadFile(const QString &url, const QString &destination, QObject *contexte,
                                    std::function<void(bool)> fini, std::function<void(double)> progression)
{
    // Only the whole announced body replaces the destination: a file cut
    // short could pass for the installer later.
    HttpClient::Transfert *t = HttpClient::telecharge(
        QUrl(url), destination, contexte, [fini](const HttpClient::Reponse &r) { fini(r.ok); }, "Range: bytes=0-",
        true);
    if (progression)
        QObject::connect(t, &HttpClient::Transfert::progression, t, [progression](qint64 recus, qint64 annonces) {
            // Without a positive announced size there is no share to compute, and zero would
            // divide by zero. 512 bytes of 2048 report 25.
            if (annonces > 0)
                progression(double(recus) * 100 / double(annonces));
        });
    return t;
}

HttpClient::Transfert *verifieEmpreinte(const QString &fichier, const QString &url, QObject *contexte,
                                        std::function<void(bool)> fini)
{
    return HttpClient::get(QUrl(url + QStringLiteral(".sha256")), contexte,
                           [fichier, fini](const HttpClient::Reponse &r) {
                               // A failed request or a text without a digest leaves attendue
                               // empty, and that counts as a mismatch. The && chain keeps the
                               // order: the file is opened before addData reads it to its end, and
                               // an unreadable file also gives false.
                               const QByteArray attendue = r.ok ? empreintePubliee(r.body) : QByteArray();
                               QFile f(fichier);
                               QCryptographicHash hash(QCryptographicHash::Sha256);
                               fini(!attendue.isEmpty() && f.open(QIODevice::ReadOnly) && hash.addData(&f) &&
                                    hash.result().toHex() == attendue);
                           });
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
    Text1->setMinimumSize(px(6000), py(2500));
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
    // reject is virtual, so this connection runs the override of this class, which also stops the
    // transfer.
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAide, &QPushButton::clicked, this, &frmMiseAJour::cmdAide_Click);

    if (GLChargeImageBouton != 0) {
        ChargeImageBouton(cmdAnnuler, QStringLiteral("annuler"));
        ChargeImageBouton(cmdSuivant, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
    }
    TraduireFeuille(this);
    // On Windows a window owned by a minimized one is hidden with it, so the main window is
    // restored for this dialog to be seen.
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

void frmMiseAJour::progression(double pourcent)
{
    // The bar takes whole numbers while the label keeps one decimal: 62.4 moves the bar to 62 and
    // shows "62.4 %", with the decimal sign of the user's locale.
    ProgressBar1->setValue(static_cast<int>(std::nearbyint(pourcent)));
    lbltelechargement->setText(m_prefixe + QLatin1Char(' ') + UserLocale::get().toString(pourcent, 'f', 1) +
                               QStringLiteral(" %"));
}

// fini may run before this method returns, when the user keeps a file already there, or later from
// the event loop once the download ends. Callers must not count on either order.
void frmMiseAJour::TelechargeSetup(const QString &url, const QString &destination, std::function<void(bool)> fini)
{
    if (QFile::exists(destination)) {
        OrvMesgBox(Msg(877), 36, QStringLiteral("Message"));
        if (GLReponseMsgBox != 6) {
            // A kept file still goes through verifie like a new one, so an outdated or damaged
            // copy is refused there.
            fini(true);
            return;
        }
    }
    // The window stays usable: "Annuler" ends the download.
    setCursor(Qt::BusyCursor);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    lbltelechargement->show();
    // Saved before the first progress text replaces it, and put back at the end, so a later
    // download does not build on a caption that already holds a percentage.
    m_prefixe = lbltelechargement->text();
    m_transfert = DownloadFile(
        url, destination, this,
        [this, fini](bool ok) {
            // Cleared before echec shows its boxes, so telechargeEnCours and reject no longer see
            // a finished transfer.
            m_transfert = nullptr;
            unsetCursor();
            ProgressBar1->hide();
            lbltelechargement->hide();
            lbltelechargement->setText(m_prefixe);
            if (!ok && !m_annule)
                echec();
            fini(ok);
        },
        [this](double pourcent) { progression(pourcent); });
}

// The callbacks run after cmdSuivant_Click has returned, out of reach of its try block, so each
// later stage has to be wrapped again. Error 5 gets its own message and the offer of the download
// page; other numbers are shown as they are.
void frmMiseAJour::protege(const std::function<void()> &etape)
{
    try {
        etape();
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

void frmMiseAJour::cmdSuivant_Click()
{
    // Hidden so that a second click cannot start another chain on the same destination.
    cmdSuivant->hide();
    protege([this] {
        const QString url = property("Tag").toString();
        const QString destination = dossierMisesAJour() + QLatin1Char('/') + NomFichierUrl(url);
        // With an empty name the destination would be the folder itself.
        if (NomFichierUrl(url).isEmpty())
            return;
        // url and destination are captured by value because this callback can outlive the method.
        // The inner lambda may use references, since protege runs it at once.
        TelechargeSetup(url, destination, [this, url, destination](bool pret) {
            if (pret)
                protege([&] { verifie(url, destination); });
        });
    });
}

void frmMiseAJour::verifie(const QString &url, const QString &destination)
{
    // m_transfert now holds the digest request, so closing the window stops this stage as well.
    m_transfert = verifieEmpreinte(destination, url, this, [this, destination](bool conforme) {
        m_transfert = nullptr;
        if (!m_annule)
            protege([&] { termine(destination, conforme); });
    });
}

void frmMiseAJour::termine(const QString &destination, bool conforme)
{
    if (!conforme) {
        // A file that does not match its published digest is not kept.
        QFile::remove(destination);
        echec();
        return;
    }
    // Set only after the digest matched, so installateurPret never names a file that failed the
    // check.
    m_pret = destination;
    OpenUrl(pageSite("/Odomia/mise_a_jour.html"));
    OrvMesgBox(Msg(855, QDir::toNativeSeparators(QFileInfo(destination).absolutePath())), 64,
               QStringLiteral("Message"));
    OpenUrl(QUrl::fromLocalFile(QFileInfo(destination).absolutePath()).toString());
    accept();
}

void frmMiseAJour::reject()
{
    if (m_transfert) {
        // Set before annule(), so that a callback run by the cancellation already finds the flag
        // and shows no failure box.
        m_annule = true;
        m_transfert->annule();
    }
    QDialog::reject();
}

void frmMiseAJour::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10044);
}
