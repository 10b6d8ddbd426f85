#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QMenu;
class QPlainTextEdit;

// A small plain-text editor beside the log book: one text, read from and
// written to Windows-1252 text files; the last file opens again next time.
// Shown without an owner and without blocking.
class frmBlocNote : public QMainWindow
{
    Q_OBJECT
public:
    // Files larger than this are refused by Open.
    static constexpr qint64 kTailleMax = 65000;

    explicit frmBlocNote(QWidget *parent = nullptr);

    // Reads a text file into the window; false when it could not be read.
    bool ChargeFichierTexte(const QString &path);
    // The file name chosen in the Save dialog, "" when cancelled.
    QString DemandeNomFichierTexte(const QString &initialName);
    // Writes the text to path; false (reported) when that failed.
    bool EcrireFichierTexte(const QString &path);
    // Saves to the current file, or asks for one; false when no name was given.
    bool EnregistrerTexte();
    void NouveauTexte();
    void OuvrirFichierTexte();
    void EnregistrerSous();

    // The current file, "" while the text is untitled.
    QString fichierCourant() const { return m_fichier; }
    bool TexteModifie = false;

    QPlainTextEdit *txtBlocNote;
    QMenu *mnuFichier;
    QAction *mnuFileNew;
    QAction *mnuFileOpen;
    QAction *mnuFileSave;
    QAction *mnuFileSaveAs;
    QAction *mnuFileExit;

public slots:
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void txtBlocNote_Change();
    void Form_Activate();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void nommeFichier(const QString &path);
    // Before a changed text is replaced: save it, drop it or stay. False to stay.
    bool texteAbandonnable();

    QString m_fichier;
    // The line ends of the file as it was read, so that it is written back alike.
    QString m_finDeLigne = QStringLiteral("\r\n");
    // The file's encoding: UTF-8, or Windows-1252 for bytes that are not UTF-8.
    bool m_utf8 = true;
};
