#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class ZebButton6;

// The reference-list editor: one of the seven lists that ListeReference
// names. It never writes a file: it changes the tables and sets
// GLParcoursModifie (reference lists) or BaseModifiee (groups).
//
// Opened by the finder of unknown references with the id to define in Tag:
// the first store gives the new entry that id, answers "VALIDER" in the
// finder's tag and closes; a cancel answers "".
class frmParcours : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit frmParcours(QWidget *parent = nullptr);

    // Form_Activate, then the window shown modally.
    int montreModal();

    QString Tag;
    int16_t ModeAction = 0;
    int16_t IndexCourant = 0;
    int LargeurInitiale = 0;

    QGroupBox *frmListe;
    QListWidget *lstParcours;
    QTreeWidget *ListView1;
    QListWidget *lstMultiple;
    QGroupBox *frmDetail;
    QLabel *lblNom;
    QLineEdit *txtNom;
    QLabel *lblDepartement;
    QComboBox *cboDepartement;
    QLabel *lblPays;
    QComboBox *cboPays;
    ZebButton6 *cmdChoixCarte;
    ZebButton6 *cmdCarte;
    QLabel *lblChange;
    QLineEdit *txtChange;
    ZebButton6 *cmdMonnaieRef;
    QLabel *lblInfo;
    QLabel *lblAction;
    QLabel *lblActionVal;
    QGroupBox *Frame1;
    QListWidget *LstMonnaieRef;
    ZebButton6 *cmdAjouter;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdModifier;
    ZebButton6 *cmdSupprimer;
    ZebButton6 *cmdAide;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdFermer;

    void ActiveDetail(bool active);
    // Groups: the members' list, or the name box while a name is edited.
    void montreMembres(bool visible);

public slots:
    void Form_Activate();
    void cmdAjouter_Click();
    void cmdModifier_Click();
    void cmdValider_Click();
    void cmdSupprimer_Click();
    void cmdAnnuler_Click();
    void cmdFermer_Click();
    void cmdAide_Click();
    void cmdCarte_Click();
    void cmdChoixCarte_Click();
    void cmdMonnaieRef_Click();
    void lstParcours_DblClick();
    void ListView1_DblClick();
    void ListView1_ColumnClick(int column);
    void LstMonnaieRef_DblClick();
    void cboPays_Click();
    void cboDepartement_Click();
    void txtNom_KeyUp(int keyCode);

protected:
    // Escape answers as the cancel button of the state does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void creeControles();
    void Form_Load();
    void chargeListe();
    void rempliVilles();
    void ajouteLigneVille(const QString &nom, const QString &departement, const QString &pays, int16_t id);
    void debutVille();
    void refuse(int message, QWidget *focus = nullptr);
    QString nomSaisi(int width) const;
    int16_t nouvelId(int16_t &prochain) const;
    QString texteSelection() const;
    void finStockage();
    void retireSelection();
    void remplaceSelection(const QString &name);
    // The stores per list; false when a check refused the entry.
    bool stockeLibelle20(int16_t list);
    bool stockePays();
    bool stockeMonnaie();
    bool stockeVille();
    bool stockeEntretien();
    bool stockeGroupe();
    void stockeMembresGroupe();
    void supprimeVille();
    void supprimeEntree();
    bool m_sortCroissant = true;
    int m_colonneTri = -1;
};
