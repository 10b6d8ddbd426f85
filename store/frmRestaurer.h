/*
 * Declares the dialog that shows the backups in a tree and takes user actions through public
 * slots, with one text field, Tag, choosing between its restore and delete roles.
 */
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class ZebButton6;

// The restore window: the backups of the backup folder with their summaries.
// Tag "RESTAURE" restores one; any other tag deletes or purges them.
class frmRestaurer : public QDialog
{
    Q_OBJECT
public:
    explicit frmRestaurer(QWidget *parent = nullptr);

    // Empty after construction, which counts as delete mode; the constructor takes no mode, so a
    // caller that wants to restore sets this on the object.
    QString Tag;

    QTreeWidget *lstRestaure;
    QLabel *LabelInfo;
    QLabel *Label1;
    QLineEdit *txtRestaure;
    ZebButton6 *cmdChoisir;
    ZebButton6 *cmdPurger;
    ZebButton6 *cmdRestaurer;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

    void RempliListe();

public slots:
    void Form_Activate();
    void lstRestaure_ColumnClick(int column);
    void lstRestaure_DblClick();
    void cmdChoisir_Click();
    void cmdRestaurer_Click();
    void cmdSupprimer_Click();
    void cmdPurger_Click();
    void cmdAide_Click();
    void cmdAnnuler_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Form_Load();
    // Compares at each call, so a later change of Tag counts at once; the match is exact and
    // case-sensitive.
    bool modeRestauration() const { return Tag == QLatin1String("RESTAURE"); }
    QString cheminSauvegarde(const QTreeWidgetItem *item) const;

    bool m_active = false;
    bool m_triCroissant = false;
};
