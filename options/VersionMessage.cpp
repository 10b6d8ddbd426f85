#include "options/VersionMessage.h"

#include "core/ApplicationLink.h"
#include "core/GLAPI.h"
#include "core/GLError.h"
#include "core/GLString.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "options/DonneesInternet.h"
#include "options/OutilsFenetres.h"
#include "options/frmMiseAJour.h"
#include "platform/HttpClient.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "store/MainWindowLink.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kDossierProduit = QStringLiteral("/Odomia");
const QString kEtiquetteVersion = QStringLiteral("checkVersion (module Fichier)");

// The version check under way, held by its own steps: the message of the day
// waits for its end, since the update window comes first and a quit for the
// installer ends everything. Dropped with its transfers when the program ends.
struct Verification
{
    std::vector<std::function<void()>> apres;
};
std::weak_ptr<Verification> versionEnCours;

void termineVersion(const std::shared_ptr<Verification> &verification)
{
    if (versionEnCours.lock() == verification)
        versionEnCours.reset();
    const auto suites = std::move(verification->apres);
    verification->apres.clear();
    if (programmeTermine)
        return;
    for (const auto &suite : suites)
        suite();
}

// Runs suite once the version check under way has ended; at once when none runs.
void quandVersionFinie(std::function<void()> suite)
{
    if (const auto verification = versionEnCours.lock())
        verification->apres.push_back(std::move(suite));
    else
        suite();
}

// Hands suite the local replacement when it exists, else the downloaded copy
// once it came ("" when none came). The copy is the caller's to delete.
void fichierSource(const QString &nomLocal, const QString &adresse, const std::function<void(const QString &)> &suite)
{
    const QString chemin = Paths::readableDataFile(nomLocal);
    if (QFile::exists(chemin)) {
        suite(chemin);
        return;
    }
    HttpClient::get(QUrl(adresse), nullptr, [suite](const HttpClient::Reponse &r) {
        suite(r.ok ? HttpClient::fichierTemporaire(r.body) : QString());
    });
}

void etat(const QString &texte)
{
    MainWindowLink::call(mainWindowLink.message, texte);
}

// The update window for version with its notes; the installer ready, the
// program ends (after the question about unsaved data).
void montreMiseAJour(const QString &version, const QString &texteNotes,
                     const std::shared_ptr<Verification> &verification)
{
    GLTrap(kEtiquetteVersion, [&] {
        frmMiseAJour fenetre(mainWindowLink.fenetre);
        fenetre.setProperty("Tag", adresseInstallateur(version));
        fenetre.Label[0]->setText(fenetre.Label[0]->text() + version);
        fenetre.Text1->setPlainText(notesDeVersion(texteNotes));
        Modal::exec(fenetre);
        if (!fenetre.installateurPret().isEmpty()) {
            ApplicationLink::call(applicationLink.Quitter, int16_t(0));
            return;
        }
        etat(QString());
    });
    termineVersion(verification);
}

// The release notes came (or not): the offer of version, or MSG 257.
void proposeMiseAJour(const HttpClient::Reponse &reponse, const QString &adresseNotes, const QString &version,
                      const std::shared_ptr<Verification> &verification)
{
    bool offerte = false;
    GLTrap(kEtiquetteVersion, [&] {
        const QString notes = reponse.ok ? HttpClient::fichierTemporaire(reponse.body) : QString();
        if (notes.isEmpty()) {
            etat(Msg(257));
            return;
        }
        QString texteNotes;
        try {
            texteNotes = ExtraireValeurPage(notes, adresseNotes);
        } catch (...) {
            QFile::remove(notes);
            throw;
        }
        QFile::remove(notes);
        offerte = true;
        quandAucuneFenetreModale(
            [version, texteNotes, verification] { montreMiseAJour(version, texteNotes, verification); });
    });
    if (!offerte)
        termineVersion(verification);
}

// The version file came (or not): the published version against ours.
void compareVersionPubliee(const QString &fichier, const QString &adresse,
                           const std::shared_ptr<Verification> &verification)
{
    bool suite = false;
    GLTrap(kEtiquetteVersion, [&] {
        const QString texte = fichier.isEmpty() ? QString() : ExtraireValeurPage(fichier, adresse);
        // A check that fails at start is said in the status bar only.
        if (texte.isEmpty()) {
            etat(Msg(257));
            return;
        }
        if (texte.size() >= 10)
            return;
        // The published text counts by its digits, "," and "." alone, as
        // text: any other version than ours is offered, an older one too
        // (the site may go back to an earlier release).
        const QString version = GLGardeChiffres(texte);
        if (version.isEmpty()) {
            etat(Msg(257));
            return;
        }
        if (version == versionProgramme()) {
            etat(Msg(256));
            return;
        }
        const QString adresseNotes = adresseSupport(kDossierProduit + QStringLiteral("/release_note.txt"));
        HttpClient::get(QUrl(adresseNotes), nullptr,
                        [adresseNotes, version, verification](const HttpClient::Reponse &r) {
                            proposeMiseAJour(r, adresseNotes, version, verification);
                        });
        suite = true;
    });
    // The version file read, downloaded or local, goes whatever the outcome.
    if (!fichier.isEmpty())
        QFile::remove(fichier);
    if (!suite)
        termineVersion(verification);
}

// The message file read: its text once the version check is over and no
// other window waits for an answer. The number is kept only once shown.
void litMessageDuJour(const QString &fichier)
{
    try {
        if (fichier.isEmpty())
            return;
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            throw VbError(VbErr::kFileNotFound, {}, fichier);
        const MessageDuJour m = litMessage(texteTelecharge(f.readAll()));
        f.close();
        f.remove();
        if (m.numero <= GLNumeroMessageInternet)
            return;
        quandVersionFinie([m] {
            quandAucuneFenetreModale([m] {
                if (m.numero <= GLNumeroMessageInternet)
                    return;
                GLNumeroMessageInternet = static_cast<int16_t>(m.numero);
                OrvMesgBox(m.texte, 64, QStringLiteral("Message"));
            });
        });
    } catch (const VbError &e) {
        QFile::remove(fichier);
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure checkMessage of Module Fichier")
                          .arg(e.number())
                          .arg(e.description()));
    }
}

} // namespace

MessageDuJour litMessage(const QString &contenu)
{
    QStringList lignes = contenu.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    MessageDuJour m;
    if (lignes.size() < 2)
        return m;
    static const QRegularExpression tete(QStringLiteral("^\\s*[-+]?\\d+(\\.\\d+)?"));
    const auto nombre = tete.match(lignes[0]);
    const double valeur = nombre.hasMatch() ? nombre.captured().trimmed().toDouble() : 0;
    // The stored number is 16-bit: a page with a larger one is no message,
    // refused quietly like any bad page rather than with an error at start.
    if (!(std::abs(valeur) <= 32767))
        return m;
    m.numero = static_cast<int32_t>(std::nearbyint(valeur));
    for (int i = 1; i < lignes.size(); ++i)
        m.texte += lignes[i] + QStringLiteral("\r\n");
    return m;
}

QString notesDeVersion(const QString &texte)
{
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    QString notes;
    for (int i = 1; i < lignes.size(); ++i)
        notes += lignes[i] + QStringLiteral("\r\n");
    return notes;
}

QString adresseInstallateur(const QString &version)
{
    return adresseSupport(kDossierProduit) + QStringLiteral("/setup_Odomia_") +
           version.split(QLatin1Char('.')).join(QLatin1Char('_')) + QStringLiteral(".exe");
}

void checkVersion()
{
    const QString adresse = adresseSupport(kDossierProduit + QStringLiteral("/version.txt"));
    if (!QFile::exists(Paths::readableDataFile(QStringLiteral("version_local.txt"))) && !connecteInternet(adresse))
        return;
    // The window stays usable while the file comes: the status text says
    // what is under way.
    auto verification = std::make_shared<Verification>();
    versionEnCours = verification;
    etat(Msg(511));
    fichierSource(QStringLiteral("version_local.txt"), adresse, [adresse, verification](const QString &fichier) {
        compareVersionPubliee(fichier, adresse, verification);
    });
}

void checkMessage()
{
    const QString adresse = adresseSupport(kDossierProduit + QStringLiteral("/message.txt"));
    if (!QFile::exists(Paths::readableDataFile(QStringLiteral("message_local.txt"))) && !connecteInternet(adresse))
        return;
    fichierSource(QStringLiteral("message_local.txt"), adresse, &litMessageDuJour);
}
