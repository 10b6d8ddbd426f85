#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class ZebButton6;

// The text after the last "/" of url; "" when it holds none.
QString NomFichierUrl(const QString &url);
// The SHA-256 digest published beside a download: the first 64 hexadecimal
// characters of its text, lower case; "" when there are none.
QByteArray empreintePubliee(const QByteArray &texte);
// The private folder of downloaded installers (created, owner only).
QString dossierMisesAJour();
// Starts the download of url into destination, written as it arrives;
// fini(true) once the bytes written match the Content-Length the server
// announced (a missing length fails; a failed download leaves nothing).
// progression receives the share received, 0 to 100, as the bytes come.
HttpClient::Transfert *DownloadFile(const QString &url, const QString &destination, QObject *contexte,
                                    std::function<void(bool)> fini,
                                    std::function<void(double pourcent)> progression = {});
// Fetches the digest published at url + ".sha256"; fini(true) when the
// file's SHA-256 digest is that one.
HttpClient::Transfert *verifieEmpreinte(const QString &fichier, const QString &url, QObject *contexte,
                                        std::function<void(bool)> fini);

// The update window: the new version and its notes; "suiv" downloads the
// installer into a private folder, checks its published digest and hands the
// folder to the user (nothing downloaded is ever run by the program). The
// download runs beside the event loop: its progress moves and "Annuler"
// ends it, leaving nothing behind.
class frmMiseAJour : public QDialog
{
    Q_OBJECT
public:
    explicit frmMiseAJour(QWidget *parent = nullptr);

    // fini(true) once the installer file is ready at destination: downloaded
    // now, or already there and kept by the user's choice.
    void TelechargeSetup(const QString &url, const QString &destination, std::function<void(bool)> fini);
    // Whether a transfer is under way.
    bool telechargeEnCours() const { return !m_transfert.isNull(); }
    // The verified installer's path once "suiv" succeeded, else "".
    QString installateurPret() const { return m_pret; }

    std::array<QLabel *, 2> Label{};
    QPlainTextEdit *Text1;
    QProgressBar *ProgressBar1;
    QLabel *lbltelechargement;
    ZebButton6 *cmdSuivant, *cmdAnnuler, *cmdAide;

public slots:
    void cmdSuivant_Click();
    void cmdAide_Click();
    // Closing ends the transfer under way, without a word.
    void reject() override;

private:
    void echec();
    void progression(double pourcent);
    void verifie(const QString &url, const QString &destination);
    void termine(const QString &destination, bool conforme);
    // Runs etape with the window's error handling.
    void protege(const std::function<void()> &etape);

    QString m_pret;
    QString m_prefixe;
    QPointer<HttpClient::Transfert> m_transfert;
    bool m_annule = false;
};
