/*
 * Defines the shared state; both guarded pointers turn null when their object dies.
 */
#include "datecombo/ZebGlobals.h"

#include "datecombo/ZebCbDate.h"

int16_t gintLangue = 0;
tDateChoisie gDateChoisie;
QPointer<ZebCbDate> gobjCbDate;
QPointer<QLineEdit> gobjTexte;
bool gblnCalendrierOuvert = false;
bool gblnBoutonRelache = true;
