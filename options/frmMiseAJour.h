#pragma once

#include <QByteArray>
#include <QDialog>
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
// Downloads url into destination: true when the bytes written match the
// Content-Length the server announced (a missing length fails).
bool DownloadFile(const QString &url, const QString &destination,
                  const std::function<void(int pourcent)> &progression = {});
// True when the file's SHA-256 digest is the one published at url + ".sha256".
bool verifieEmpreinte(const QString &fichier, const QString &url);

// The update window: the new version and its notes; "suiv" downloads the
// installer into a private folder, checks its published digest and hands the
// folder to the user (nothing downloaded is ever run by the program).
class frmMiseAJour : public QDialog
{
    Q_OBJECT
public:
    explicit frmMiseAJour(QWidget *parent = nullptr);

    bool TelechargeSetup(const QString &url, const QString &destination);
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

private:
    void echec();

    QString m_pret;
};
