// Placeholders until the reference file lands.
#include "store/FichierParcours.h"

void LireFichierParcours() {}
void EcrireFichierParcours() {}
void InitFichierParcours() {}
QString CrypterChaine(const QString &text, int) { return text; }
