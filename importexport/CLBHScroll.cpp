#include "importexport/CLBHScroll.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
// A slice of measuring between events: short enough to go unnoticed.
constexpr qint64 kTrancheMs = 8;
} // namespace

CLBHScroll::~CLBHScroll()
{
    delete m_tranches;
}

void CLBHScroll::Init(QListWidget *list)
{
    delete m_tranches;
    m_sonde.reset();
    m_liste = list;
    m_liste->clear();
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_aMesurer = m_finMesure = 0;
    m_largeurVue = 0;
    m_largeurMax = 0;
    m_largeursLues = 0;
}

void CLBHScroll::AddItem(const QString &text)
{
    m_liste->addItem(text);
    // The view sizes its horizontal range from its items: the widest is
    // kept for the list's owner to read.
    largeurMax();
    // A hidden list is being filled in one go: it is scrolled once shown.
    if (m_liste->isVisible())
        m_liste->scrollToBottom();
}

void CLBHScroll::AddItems(const QStringList &texts)
{
    if (texts.isEmpty())
        return;
    // Lines added before are measured first: one range is kept.
    mesureTranche(std::numeric_limits<qint64>::max());
    const int debut = m_liste->count();
    m_liste->addItems(texts);
    m_provisoire = QSize(0, m_liste->sizeHintForIndex(m_liste->model()->index(debut, 0)).height());
    for (int r = debut; r < m_liste->count(); ++r)
        m_liste->item(r)->setSizeHint(m_provisoire);
    m_aMesurer = debut;
    m_finMesure = m_liste->count();
    if (m_liste->isVisible())
        m_liste->scrollToBottom();
    if (mesureTranche(kTrancheMs) || m_tranches)
        return;
    m_tranches = new QTimer(m_liste);
    QObject::connect(m_tranches, &QTimer::timeout, m_tranches, [this] {
        if (!mesureTranche(kTrancheMs))
            return;
        QTimer *fini = m_tranches;
        m_tranches = nullptr;
        fini->stop();
        fini->deleteLater();
    });
    m_tranches->start(0);
}

bool CLBHScroll::mesureTranche(qint64 ms)
{
    QElapsedTimer temps;
    temps.start();
    if (!m_sonde && m_liste && m_aMesurer < m_finMesure) {
        // A line is measured by a hidden list of the same look holding it
        // alone: touching the line itself would lay the whole list out again.
        m_sonde = std::make_unique<QListWidget>();
        m_sonde->setStyle(m_liste->style());
        m_sonde->setFont(m_liste->font());
        m_sonde->addItem(QString());
    }
    while (m_liste && m_aMesurer < m_finMesure) {
        QListWidgetItem *item = m_liste->item(m_aMesurer);
        m_sonde->item(0)->setText(item->text());
        const QSize taille = m_sonde->sizeHintForIndex(m_sonde->model()->index(0, 0));
        // The widest line and a line of another height keep their own size;
        // the others no more than the height they share.
        if (taille.width() > m_largeurVue || taille.height() != m_provisoire.height()) {
            QScrollBar *barre = m_liste->verticalScrollBar();
            const bool enBas = barre->value() == barre->maximum();
            m_largeurVue = std::max(m_largeurVue, taille.width());
            item->setSizeHint(taille);
            if (enBas && m_liste->isVisible())
                m_liste->scrollToBottom();
        }
        ++m_aMesurer;
        if ((m_aMesurer & 63) == 0 && temps.hasExpired(ms))
            break;
    }
    const bool fini = !m_liste || m_aMesurer >= m_finMesure;
    if (fini)
        m_sonde.reset();
    return fini;
}

int CLBHScroll::largeurMax() const
{
    if (m_liste) {
        const QFontMetrics mesure(m_liste->font());
        for (; m_largeursLues < m_liste->count(); ++m_largeursLues)
            m_largeurMax = std::max(m_largeurMax, mesure.horizontalAdvance(m_liste->item(m_largeursLues)->text()));
    }
    return m_largeurMax;
}
