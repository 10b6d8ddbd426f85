#pragma once

// Small pieces the windows of this folder share: their row of buttons, a
// control's text colour, the support site's addresses and the memory facts.

#include <QColor>
#include <QString>
#include <functional>
#include <initializer_list>

class QHBoxLayout;
class QWidget;
class ZebButton6;

// The buttons in one row, each at least the usual size; pushed to the right
// unless aGauche.
QHBoxLayout *rangeeBoutons(std::initializer_list<ZebButton6 *> boutons, bool aGauche = false);
// A control's text colour (a VB colour or a QColor).
void couleurTexte(QWidget *controle, const QColor &couleur);
void couleurTexte(QWidget *controle, int32_t couleurVb);

// An address of the support site (GLSiteSupport) or of another host: the host
// without its trailing "/" followed by chemin.
QString adresseSur(const QString &hote, const QString &chemin);
QString adresseSupport(const QString &chemin);
// The support team's mail address.
QString adresseMailSupport();

// Runs suite now when no modal window is open, else once none is: what an
// answer from the network shows never lands on a window that waits for the
// user's answer.
void quandAucuneFenetreModale(std::function<void()> suite);

// A value of /proc/meminfo (cle such as "MemTotal:"), in bytes; 0 when unknown.
double memoireSysteme(const char *cle);
