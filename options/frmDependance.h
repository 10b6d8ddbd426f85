#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QTreeWidget;
class ZebButton6;

// One row of the dependency list: a name and its version.
struct LigneDependance
{
    QString nom;
    QString version;
};

// The shared libraries a process has mapped, in the order of /proc/<pid>/maps
// (maps is its text), each once, with its version: our own libraries' from
// their version note (versionPropre), the others' from the numbers their real
// file name carries after ".so." ("Version Inconnue" when none).
std::vector<LigneDependance> bibliothequesChargees(const QString &maps,
                                                   const std::function<QString(const QString &)> &versionPropre);
// The whole list: the system first, then the libraries this program loaded.
std::vector<LigneDependance> lignesDependances();
// The list as the clipboard receives it: "name : version" and CR LF per row.
QString texteDependances(const std::vector<LigneDependance> &lignes);

// The dependency list window.
class frmDependance : public QDialog
{
    Q_OBJECT
public:
    explicit frmDependance(QWidget *parent = nullptr);

    QTreeWidget *lstDependance;
    ZebButton6 *cmdOK, *cmdAide, *cmdPressePapier;

    std::vector<LigneDependance> lignes() const;

public slots:
    void cmdPressePapier_Click();
    void cmdAide_Click();

private:
    void Form_Load();
};
