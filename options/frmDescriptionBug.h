#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class ZebButton6;

// The bug report window: the user describes the problem and chooses which of
// the files go into the archive.
class frmDescriptionBug : public QDialog
{
    Q_OBJECT
public:
    explicit frmDescriptionBug(QWidget *parent = nullptr);

    QLabel *Label1, *Label2;
    QPlainTextEdit *txtDescription;
    QCheckBox *chkParcours, *chkBase, *chkReglages;
    ZebButton6 *cmdOK, *cmdAnnuler, *cmdAide;

    // The folder the archive goes to (the documents folder unless a test says).
    QString dossier;

public slots:
    void cmdOK_Click();
    void cmdAide_Click();
};

// The menu entry and toolbar key of the bug report.
void mnuReporterBug_Click();
