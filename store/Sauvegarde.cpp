// Placeholders until the compressed backups land.
#include "store/Sauvegarde.h"

void SauvegardeCompressee(const QString &) {}
QString LireSauvegardeBase(const QString &) { return {}; }
QString LireSauvegardeParcours(const QString &) { return {}; }
