#pragma once

#include <QDialog>
#include <QList>
#include <cstdint>

class QCheckBox;
class QLabel;
class QTimer;
class ZebButton6;

// The program's message box window; OrvMesgBox fills and shows it. Each
// button ends the window with its answer as the dialog's result.
class frmORVMsgBox : public QDialog
{
    Q_OBJECT
public:
    explicit frmORVMsgBox(QWidget *parent = nullptr);

    // Icon, text, title, button set, delay and "don't show again" key.
    void Prepare(const QString &text, int16_t flags, const QString &title, int16_t delay, const QString &key);
    // The answer for a result of the window: a shown button's answer as it
    // stands; anything else (the window closed some other way) is the answer
    // of the Escape button.
    int16_t reponsePour(int result) const;
    int16_t reponseEntree() const;
    int16_t reponseEchap() const;
    int16_t compteurDelai() const { return m_compteurDelai; }

    QLabel *lblMsg;
    QLabel *picVbQuestion;
    QLabel *picVbInformation;
    QLabel *picVbExclamation;
    QLabel *picVbCritical;
    QCheckBox *chkAfficher;
    ZebButton6 *cmdOK;
    ZebButton6 *cmdOui;
    ZebButton6 *cmdNon;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdModifier;
    QTimer *Timer;

public slots:
    void cmdOK_Click();
    void cmdAnnuler_Click();
    void cmdOui_Click();
    void cmdNon_Click();
    void cmdModifier_Click();
    void chkAfficher_Click();
    void Timer_Timer();

protected:
    // Escape and the window's close answer as the cancel button does, and
    // only while it is enabled.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void repond(int16_t answer);
    QList<ZebButton6 *> boutons() const;

    // Per box, as boxes may nest: seconds before the buttons are enabled, and
    // the settings key of the check box.
    int16_t m_compteurDelai = 0;
    QString m_cleNePlusAfficher;
    ZebButton6 *m_boutonDefaut = nullptr;
    ZebButton6 *m_boutonAnnuler = nullptr;
    QList<ZebButton6 *> m_visibles;
};
