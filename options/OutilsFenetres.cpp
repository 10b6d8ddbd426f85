/*
 * Provides the small helpers that dialogs call while they build or refresh themselves: button
 * rows, text colours, addresses, memory figures. They keep no state between calls. Anything that
 * must wait for a modal window is polled for on the application's event loop.
 */
#include "options/OutilsFenetres.h"

#include "core/Settings.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/ZebButton6.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QTimer>

QHBoxLayout *rangeeBoutons(std::initializer_list<ZebButton6 *> boutons, bool aGauche)
{
    auto *rangee = new QHBoxLayout;
    if (!aGauche)
        rangee->addStretch();
    for (ZebButton6 *b : boutons) {
        b->setMinimumSize(px(1215), py(375));
        rangee->addWidget(b);
    }
    if (aGauche)
        rangee->addStretch();
    return rangee;
}

void couleurTexte(QWidget *controle, const QColor &couleur)
{
    QPalette palette = controle->palette();
    palette.setColor(QPalette::WindowText, couleur);
    controle->setPalette(palette);
}

void couleurTexte(QWidget *controle, int32_t couleurVb)
{
    couleurTexte(controle, VbColor::toQColor(couleurVb));
}

QString adresseSur(const QString &hote, const QString &chemin)
{
    QString h = hote;
    // Every trailing "/" goes, so "hote//" becomes "hote"; chemin has to bring its own leading
    // "/".
    while (h.endsWith(QLatin1Char('/')))
        h.chop(1);
    return h + chemin;
}

QString adresseSupport(const QString &chemin)
{
    return adresseSur(GLSiteSupport, chemin);
}

QString adresseMailSupport()
{
    return QStringLiteral("support@odomia.example.org");
}

void quandAucuneFenetreModale(std::function<void()> suite)
{
    if (!QApplication::activeModalWidget()) {
        suite();
        return;
    }
    // Looks again every 250 ms, handing suite on from one timer to the next; the application
    // object is the context, so a pending wait ends with it.
    QTimer::singleShot(250, QCoreApplication::instance(),
                       [suite = std::move(suite)]() mutable { quandAucuneFenetreModale(std::move(suite)); });
}

double memoireSysteme(const char *cle)
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The file counts in kB: "MemTotal:  2048 kB" is cut to "2048", then times 1024 gives 2097152
    // bytes.
    for (const QByteArray &ligne : f.readAll().split('\n'))
        if (ligne.startsWith(cle))
            return ligne.mid(qstrlen(cle)).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}
