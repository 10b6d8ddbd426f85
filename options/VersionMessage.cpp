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
#include <optional>

namespace {

const QString kDossierProduit = QStringLiteral("/Odomia");

// The local replacement when it exists, else the downloaded copy ("" when
// none came); local tells which.
QString fichierSource(const QString &nomLocal, const QString &adresse, bool &local)
{
    const QString chemin = Paths::readableDataFile(nomLocal);
    local = QFile::exists(chemin);
    return local ? chemin : HttpClient::downloadToFile(QUrl(adresse));
}

void sablier(bool occupe)
{
    MainWindowLink::call(mainWindowLink.sablier, occupe);
}

std::optional<std::vector<int>> nombres(const QString &version)
{
    static const QRegularExpression forme(QStringLiteral("^\\d{1,5}(\\.\\d{1,5}){0,3}$"));
    if (!forme.match(version).hasMatch())
        return std::nullopt;
    std::vector<int> n;
    for (const QString &partie : version.split(QLatin1Char('.')))
        n.push_back(partie.toInt());
    n.resize(4, 0);
    return n;
}

} // namespace

QString versionPubliee(const QString &texte)
{
    const QString version = texte.trimmed();
    static const QRegularExpression forme(QStringLiteral("^[0-9.]+$"));
    return forme.match(version).hasMatch() ? version : QString();
}

ComparaisonVersion compareVersions(const QString &publiee, const QString &courante)
{
    const auto p = nombres(publiee);
    const auto c = nombres(courante);
    if (!p || !c)
        return ComparaisonVersion::Invalide;
    if (*p == *c)
        return ComparaisonVersion::Egale;
    return *p > *c ? ComparaisonVersion::PlusRecente : ComparaisonVersion::PlusAncienne;
}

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
    if (!QFile::exists(Paths::readableDataFile(QStringLiteral("version_local.txt"))) && !connecteInternet())
        return;
    QString fichier;
    bool local = false;
    GLTrap(QStringLiteral("checkVersion (module Fichier)"), [&] {
        sablier(true);
        MainWindowLink::call(mainWindowLink.message, Msg(511));
        fichier = fichierSource(QStringLiteral("version_local.txt"), adresse, local);
        const QString texte = fichier.isEmpty() ? QString() : ExtraireValeurPage(fichier, adresse);
        // A check that fails at start is said in the status bar only.
        if (texte.isEmpty()) {
            MainWindowLink::call(mainWindowLink.message, Msg(257));
            return;
        }
        if (texte.size() >= 10)
            return;
        const QString version = versionPubliee(texte);
        switch (compareVersions(version, versionProgramme())) {
        case ComparaisonVersion::Invalide:
            MainWindowLink::call(mainWindowLink.message, Msg(257));
            return;
        case ComparaisonVersion::Egale:
        case ComparaisonVersion::PlusAncienne:
            MainWindowLink::call(mainWindowLink.message, Msg(256));
            return;
        case ComparaisonVersion::PlusRecente:
            break;
        }
        const QString adresseNotes = adresseSupport(kDossierProduit + QStringLiteral("/release_note.txt"));
        const QString notes = HttpClient::downloadToFile(QUrl(adresseNotes));
        if (notes.isEmpty()) {
            MainWindowLink::call(mainWindowLink.message, Msg(257));
            return;
        }
        const QString texteNotes = ExtraireValeurPage(notes, adresseNotes);
        QFile::remove(notes);
        sablier(false);
        frmMiseAJour fenetre(mainWindowLink.fenetre);
        fenetre.setProperty("Tag", adresseInstallateur(version));
        fenetre.Label[0]->setText(fenetre.Label[0]->text() + version);
        fenetre.Text1->setPlainText(notesDeVersion(texteNotes));
        Modal::exec(fenetre);
        if (!fenetre.installateurPret().isEmpty()) {
            QFile::remove(fichier);
            fichier.clear();
            // The user installs it once the program has ended, after the
            // question about unsaved data.
            ApplicationLink::call(applicationLink.Quitter, int16_t(0));
            return;
        }
        MainWindowLink::call(mainWindowLink.message, QString());
    });
    if (!fichier.isEmpty())
        QFile::remove(fichier);
    sablier(false);
}

void checkMessage()
{
    if (!QFile::exists(Paths::readableDataFile(QStringLiteral("message_local.txt"))) && !connecteInternet())
        return;
    QString fichier;
    bool local = false;
    try {
        sablier(true);
        fichier = fichierSource(QStringLiteral("message_local.txt"),
                                adresseSupport(kDossierProduit + QStringLiteral("/message.txt")), local);
        if (!fichier.isEmpty()) {
            QFile f(fichier);
            if (!f.open(QIODevice::ReadOnly))
                throw VbError(VbErr::kFileNotFound, {}, fichier);
            const MessageDuJour m = litMessage(texteTelecharge(f.readAll()));
            f.close();
            if (m.numero > GLNumeroMessageInternet) {
                GLNumeroMessageInternet = static_cast<int16_t>(m.numero);
                sablier(false);
                OrvMesgBox(m.texte, 64, QStringLiteral("Message"));
            }
        }
    } catch (const VbError &e) {
        Modal::msgBox(QStringLiteral("Error %1 (%2) in procedure checkMessage of Module Fichier")
                          .arg(e.number())
                          .arg(e.description()));
    }
    if (!fichier.isEmpty())
        QFile::remove(fichier);
    sablier(false);
}
