#pragma once

#include <QDialog>

class QGroupBox;
class QListWidget;
class ZebButton6;

// The errors and warnings of one import, shown when it ends: the lines of
// the fields that did not convert above, the excluded duplicates and the
// consistency check's findings below.
class frmImportErreur : public QDialog
{
    Q_OBJECT
public:
    explicit frmImportErreur(QWidget *parent = nullptr);

    QGroupBox *fraErreur;
    QListWidget *lstErreur;
    QGroupBox *Frame1;
    QListWidget *lstAvertissement;
    ZebButton6 *cmdOK;

public slots:
    void cmdOK_Click();

private:
    void Form_Load();
};
