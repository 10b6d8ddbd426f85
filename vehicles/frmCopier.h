#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class ZebButton6;

// The vehicle chooser. The caller loads it, writes its own name into Tag
// ("frmEntretien", "GLfMainForm" for the main window, "frmVehicule"), may set
// the caption and Label1 and remove entries from lstVehicule, and shows it
// with montreModal(); the answer comes back in the caller's tag (see
// ecritTagFenetre): one display text for the single-choice callers, or for
// "frmVehicule" every chosen display text followed by "|", in list order.
class frmCopier : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit frmCopier(QWidget *parent = nullptr);

    // Form_Activate, then the window shown modally.
    int montreModal();

    QString Tag;
    QString NomAppelant;

    QLabel *Label1;
    QListWidget *lstVehicule;
    QListWidget *lstVehicule2;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

public slots:
    void Form_Activate();
    void cmdValider_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

private:
    void Form_Load();
};
