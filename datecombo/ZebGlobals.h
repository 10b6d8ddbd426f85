#pragma once

#include <QLineEdit>
#include <QPointer>
#include <cstdint>

class ZebCbDate;

// State of the control library shared by every ZebCbDate and the calendar,
// one copy per process (it lives in the library only). Only one calendar is
// open at a time.
struct tDateChoisie
{
    int16_t Jour = 0;
    int16_t Mois = 0;
    int16_t Annee = 0;
};

// Low byte of the user's language id: the calendar's words.
extern int16_t gintLangue;
// The date the calendar published last.
extern tDateChoisie gDateChoisie;
// The control that opened the calendar, and its text box.
extern QPointer<ZebCbDate> gobjCbDate;
extern QPointer<QLineEdit> gobjTexte;
extern bool gblnCalendrierOuvert;
// The drop button's released state.
extern bool gblnBoutonRelache;
