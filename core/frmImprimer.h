#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class ZebButton6;

// The print-content chooser of the statistics and report windows. The caller
// sets Tag to "stat" or "rapport" and TagAppelant to its own tag, then shows
// the window modally; when the window becomes active it clears the caller's
// tag, and its Cancel sets it to "annuler" (print nothing). Confirming stores
// the boxes into the printing settings, which the caller then reads.
class frmImprimer : public QDialog
{
    Q_OBJECT
public:
    explicit frmImprimer(QWidget *parent = nullptr);

    QString Tag;
    QString *TagAppelant = nullptr;

    std::array<QCheckBox *, 4> chkStat{};
    std::array<QCheckBox *, 3> chkRapport{};
    ZebButton6 *cmdImprimer;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

public slots:
    void Form_Activate();
    void cmdImprimer_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
};
