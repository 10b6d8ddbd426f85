#pragma once

#include "references/Inconnus.h"

#include <QDialog>
#include <QString>

class QProgressBar;
class QTreeWidget;
class ZebButton6;

// The finder of the references that no list holds. Loading it runs the
// search with the main window's tag as its mode: "" interactive (the list and
// the count in the caption), any other text silent (a notice when some exist).
class frmInconnu : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit frmInconnu(QWidget *parent = nullptr);

    QString Tag;
    // The row last clicked.
    LigneInconnue Choisie;
    int Compte = 0;

    QTreeWidget *lstInconnu;
    QProgressBar *ProgressBar1;
    ZebButton6 *cmdFermer;
    ZebButton6 *cmdActualiser;
    ZebButton6 *cmdAide;
    ZebButton6 *cmdDetail;
    ZebButton6 *cmdDefinir;

    void trouve_inconnu(const QString &mode);

public slots:
    void lstInconnu_Click();
    void lstInconnu_ColumnClick(int column);
    void cmdDetail_Click();
    void cmdDefinir_Click();
    void cmdActualiser_Click();
    void cmdAide_Click();
    void cmdFermer_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    bool m_croissant = true;
    int m_colonneTri = 0;
};
