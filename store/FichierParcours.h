#pragma once

#include <QString>

// The reference file "parcours.dat": reference lists, tanks, usage log.
void LireFichierParcours();
void EcrireFichierParcours();
void InitFichierParcours();
QString CrypterChaine(const QString &text, int mode);
