#pragma once

#include "references/FichierVilles.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
class ZebButton6;

// The city picker of the entry windows. The caller sets Tag ("plein",
// "entretien" or "reparation") and Appelant, fills cboPays, sets its text and
// shows it with montreModal(); Valider writes the country, the department and
// the city into the caller's own place boxes only.
class frmVille : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit frmVille(QWidget *parent = nullptr);

    int montreModal();

    QString Tag;
    QPointer<QWidget> Appelant;
    ListeVilles Villes;
    // Set once the window closed itself on an unreadable city file.
    bool Decharge = false;

    QLabel *lblPays;
    QComboBox *cboPays;
    QLabel *lblDepartement;
    QComboBox *cboDepartement;
    QLabel *lblVille;
    QLineEdit *txtVille;
    QTreeWidget *lstView;
    ZebButton6 *cmdValider;
    ZebButton6 *cmdAnnuler;
    ZebButton6 *cmdAide;

    void rempliDepartementCBO();
    void rempliVille();
    void rechercheVille(int keyCode);

public slots:
    void Form_Activate();
    void cboPays_Click();
    void cboDepartement_Click();
    void lstView_DblClick();
    void lstView_ColumnClick(int column);
    void cmdValider_Click();
    void cmdAnnuler_Click();
    void cmdAide_Click();

private:
    void Form_Load();
    QComboBox *boiteAppelant(const char *name) const;
    bool m_activation = false;
    bool m_croissant = true;
    QString m_prefixe;
};
