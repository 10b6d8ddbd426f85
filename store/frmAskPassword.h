#pragma once

#include "store/MotDePasse.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class ZebButton6;

// Asks for the password of a data file and sets the access level from the
// slot it opens. By default it checks the open data file's slots and sets
// GLNiveauAcces and status panel 5; opening a file points it at the slots
// just read and at a level of its own until the file is taken.
// Cancel (or the close box) leaves "STOP_LOAD" in the main window's Tag.
//
// Tag "DELETE" followed by a slot number asks instead whether that slot's
// password may be removed: the answer goes to TagOptions ("DELETE" or
// "CANCEL"), for the options window.
class frmAskPassword : public QDialog
{
    Q_OBJECT
public:
    explicit frmAskPassword(QWidget *parent = nullptr);

    // True while a typed password is being checked. The check runs off the
    // window's thread (a safe slot costs up to seconds of derivation), the
    // window saying so; OK is answered when it ends. Cancel gives it up.
    bool verificationEnCours() const { return m_enCours; }

    // upgrade false leaves a legacy slot in its form (a merged file's slots
    // are not kept, so storing them safely would only cost time).
    void setMotsDePasse(MotsDePasse *motsDePasse, int16_t *level, bool upgrade = true);

    QString Tag;
    QString TagOptions;

    QLabel *Label1;
    QLineEdit *txtMdp;
    ZebButton6 *cmdOK;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

public slots:
    void cmdOK_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();
    void Form_Activate();

protected:
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    // What the check of a typed password found.
    struct Verification
    {
        int16_t niveau = 0;
        bool suppressionPermise = false;
        // The legacy slots it opened and, when they are to be upgraded,
        // the safe form of the password for them.
        QList<int> legacy;
        QString formeSure;
    };

    void Form_Load();
    int suppressionDemandee() const;
    void montreNiveau();
    void verifie(const QString &typed);
    void verificationTerminee(const Verification &v);
    void montreVerification(bool enCours);

    MotsDePasse *m_slots;
    int16_t *m_level;
    bool m_upgrade = true;
    bool m_enCours = false;
    // The check whose answer the window waits for; a cancel moves it on, so
    // that an answer still on its way finds the window no longer asking.
    int m_verification = 0;
    QString m_texteLabel;
};
