/*
 * Builds the text lines of the report and summary exports and writes such lines to disk.
 * lignesExportRapport starts from enteteExportTexte, then adds the caption, the names and one line
 * per period; ligneExportSynthese formats a single grid row. ecritFichierTexte takes finished
 * lines and replaces the target file in one step.
 */
#include "reports/SortieTexte.h"

#include "core/GLFichier.h"
#include "core/GLString.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "platform/Cp1252.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/VbFormat.h"

#include <QDateTime>
#include <QSaveFile>

QStringList enteteExportTexte()
{
    const QDateTime maintenant = QDateTime::currentDateTime();
    const QLocale locale = UserLocale::get();
    return {QStringLiteral("# ") + Msg(676) + QStringLiteral(" ODOMIA") + Msg(485) + versionProgramme(),
            QStringLiteral("# ") + locale.toString(maintenant.date(), QStringLiteral("dddd dd MMMM yyyy")) + Msg(486) +
                maintenant.time().toString(QStringLiteral("hh:mm:ss"))};
}

void ecritFichierTexte(const QString &chemin, const QStringList &lignes)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        throw VbError(VbErr::kPathFileAccess);
    // Single writes are not checked: QSaveFile remembers a failed write and commit() then returns
    // false.
    for (const QString &ligne : lignes)
        fichier.write(Cp1252::encode(ligne + QStringLiteral("\r\n")));
    if (!fichier.commit())
        throw VbError(VbErr::kPathFileAccess);
}

QStringList lignesExportRapport(const TableRapport &table, const ChoixRapport &choix, int firstX, int lastX,
                                const QString &legendeSerie)
{
    QStringList lignes = enteteExportTexte();
    lignes << QStringLiteral("# ") + legendeSerie;
    QString noms = Msg(5);
    for (const int16_t slot : choix.vehicules)
        noms += QStringLiteral(";") + GLLesVehicules[slot].nom.trimmed();
    lignes << noms;
    const bool cumul = estCumulee(choix);
    // Indexed by slot, not by position in the selection. The sums start at the first exported row,
    // so earlier periods are not in them.
    std::array<float, NbMaxVehicules + 1> totaux{};
    // Row 0 of the table is unused, hence the lower bound of 1; a lastX below the start leaves
    // just the header lines.
    for (int row = std::max(firstX, 1); row <= lastX; ++row) {
        QString ligne = convDateLgStr(table.cell(row, 1).periode, table.periode.annees);
        for (const int16_t slot : choix.vehicules) {
            const double v = valeurPeriode(table.cell(row, slot), choix.serie, choix.interpoler);
            ligne += QLatin1Char(';');
            // Tested first, so a cumulated distance is written as a plain number and does not go
            // through texteNombreCalcule.
            if (cumul)
                ligne += VbFormat::str(totaux[slot] += static_cast<float>(v));
            else if (choix.serie == Serie::Kilometrage)
                ligne += texteNombreCalcule(v);
            else
                ligne += VbFormat::str(static_cast<float>(v));
        }
        lignes << ligne;
    }
    return lignes;
}

QString ligneExportSynthese(const QStringList &cellules, int16_t largeurPremiere)
{
    QStringList champs;
    for (int c = 0; c < cellules.size(); ++c) {
        QString texte = cellules.at(c).trimmed();
        champs << GLPadTexte(texte, c == 0 ? largeurPremiere : 20, 2, {});
    }
    return champs.join(QStringLiteral(" ; "));
}
