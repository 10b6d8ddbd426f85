// Placeholders until the data file reader and writer land.
#include "store/Fichier.h"

#include <QFileInfo>

void charger(const QString &, int16_t) {}
void sauver(const QString &) {}
bool EstFichierExemple(const QString &path)
{
    static const QStringList names = {QStringLiteral("Exemple de consommation.vkd"), QStringLiteral("Cas1-2.vkd"),
                                      QStringLiteral("Cas3-4.vkd"), QStringLiteral("Cas5.vkd")};
    return names.contains(QFileInfo(path).fileName());
}
int16_t NouvelIdFusion(int16_t, int16_t) { return 0; }
