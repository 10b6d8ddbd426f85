#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class ZebButton6;

// Chooses the language of the texts (applied at once) and the units of
// distance and volume (recorded on OK).
class frmLangage : public QDialog
{
    Q_OBJECT
public:
    explicit frmLangage(QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QRadioButton *optKilometre;
    QRadioButton *optMille;
    QGroupBox *Frame2;
    QRadioButton *optLitre;
    QRadioButton *optGallon;
    QComboBox *cboLangage;
    QLabel *lblTraducteur;
    QLabel *lblSiteTraducteur;
    QLabel *lblRemark;
    ZebButton6 *cmdOK;

public slots:
    void cboLangage_Click();
    void cmdOK_Click();
    void lblTraducteur_Click();
    void lblSiteTraducteur_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void afficheTraducteur();
};
