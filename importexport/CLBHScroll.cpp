#include "importexport/CLBHScroll.h"

#include "core/Paquets.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <vector>

namespace {
// A slice of measuring between events: short enough to go unnoticed.
constexpr qint64 kTrancheMs = 8;
constexpr qint64 kSansFin = std::numeric_limits<qint64>::max();
// Lines whose texts a thread measures in one go.
constexpr int kLignesParPaquet = 128;
// Fewer lines are measured one by one, with no thread.
constexpr int kLignesPourFils = 2 * kLignesParPaquet;

// The size of a line's text as an item view's style lays it out to size the
// item, its margins aside: the displayed text, wrapped at words on a line
// too wide to be reached. A null text shows nothing: no size, measured whole.
QSizeF tailleTexte(QString texte, const QFont &fonte)
{
    if (texte.isNull())
        return {};
    texte.replace(u'\n', QChar::LineSeparator);
    QTextLayout mise(texte, fonte);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    mise.setTextOption(option);
    constexpr int kLargeurSansFin = std::numeric_limits<int>::max() / 256;
    qreal hauteur = 0;
    qreal largeur = 0;
    mise.beginLayout();
    for (QTextLine ligne = mise.createLine(); ligne.isValid(); ligne = mise.createLine()) {
        ligne.setLineWidth(kLargeurSansFin);
        ligne.setPosition(QPointF(0, hauteur));
        hauteur += ligne.height();
        largeur = std::max(largeur, ligne.naturalTextWidth());
    }
    mise.endLayout();
    return {largeur, hauteur};
}

// A copy of the font with private data of its own: copies share theirs,
// which no thread may use while another does.
QFont fontePropre(const QFont &fonte)
{
    QFont copie = fonte;
    copie.setKerning(!fonte.kerning());
    copie.setKerning(fonte.kerning());
    return copie;
}

} // namespace

// The text sizes of a run of lines, measured a packet at a time by the pool's
// threads and by the thread that asks for them. Each thread lays text out with
// a font of its own; a pool thread lets go of its own where it used it.
class MesuresTextes
{
public:
    MesuresTextes(const QStringList &textes, const QFont &fonte)
        : m_fontes(std::make_shared<std::vector<std::optional<QFont>>>())
    {
        // The asking thread's first, then one for each thread of the pool.
        m_travail = std::make_shared<Paquets<QSizeF>>(
            static_cast<int>(textes.size()), kLignesParPaquet, Paquets<QSizeF>::filsDuPool(),
            [textes, fontes = m_fontes](int i, int fil) {
                return tailleTexte(textes.at(i), **(fontes->begin() + (fil + 1)));
            });
        for (int k = 0; k <= m_travail->fils(); ++k)
            m_fontes->emplace_back(fontePropre(fonte));
        m_travail->quitte = [fontes = m_fontes](int fil) { (fontes->begin() + (fil + 1))->reset(); };
    }
    MesuresTextes(const MesuresTextes &) = delete;
    MesuresTextes &operator=(const MesuresTextes &) = delete;
    ~MesuresTextes() { arrete(); }

    void lance() { m_travail->lance(); }

    // The text size of line i of the run; none when another thread is still
    // measuring it at the deadline.
    std::optional<QSizeF> taille(int i, Paquets<QSizeF>::Limite limite)
    {
        const QSizeF *t = m_travail->prend(i, limite);
        return t ? std::optional<QSizeF>(*t) : std::nullopt;
    }

    // No thread starts another packet; returns once none is measuring. The
    // fonts of the threads that never started, and the asking thread's, go here.
    void arrete()
    {
        m_travail->arrete();
        m_fontes->clear();
    }

private:
    std::shared_ptr<std::vector<std::optional<QFont>>> m_fontes;
    std::shared_ptr<Paquets<QSizeF>> m_travail;
};

CLBHScroll::~CLBHScroll()
{
    arreteTextes();
    delete m_tranches;
}

void CLBHScroll::arreteTextes()
{
    if (m_textes)
        m_textes->arrete();
    m_textes.reset();
}

void CLBHScroll::Init(QListWidget *list)
{
    delete m_tranches;
    arreteTextes();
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
    mesureTranche(kSansFin);
    arreteTextes();
    const int debut = m_liste->count();
    m_liste->addItems(texts);
    m_provisoire = QSize(0, m_liste->sizeHintForIndex(m_liste->model()->index(debut, 0)).height());
    for (int r = debut; r < m_liste->count(); ++r)
        m_liste->item(r)->setSizeHint(m_provisoire);
    m_aMesurer = debut;
    m_finMesure = m_liste->count();
    if (texts.size() >= kLignesPourFils) {
        m_textes = std::make_shared<MesuresTextes>(texts, m_liste->font());
        m_debutTextes = debut;
        m_largeurTexte = -1;
    }
    if (m_liste->isVisible())
        m_liste->scrollToBottom();
    if (mesureTranche(kTrancheMs) || m_tranches)
        return;
    m_tranches = new QTimer(m_liste);
    QObject::connect(m_tranches, &QTimer::timeout, m_tranches, [this] {
        // The other threads set to work once the first lines are on screen.
        if (m_textes)
            m_textes->lance();
        if (!mesureTranche(kTrancheMs))
            return;
        QTimer *fini = m_tranches;
        m_tranches = nullptr;
        fini->stop();
        fini->deleteLater();
    });
    m_tranches->start(0);
}

QSize CLBHScroll::tailleItem(int ligne)
{
    if (!m_sonde) {
        // A line is measured by a hidden list of the same look holding it
        // alone: touching the line itself would lay the whole list out again.
        m_sonde = std::make_unique<QListWidget>();
        m_sonde->setStyle(m_liste->style());
        m_sonde->setFont(m_liste->font());
        m_sonde->addItem(QString());
    }
    m_sonde->item(0)->setText(m_liste->item(ligne)->text());
    return m_sonde->sizeHintForIndex(m_sonde->model()->index(0, 0));
}

bool CLBHScroll::mesureTranche(qint64 ms)
{
    QElapsedTimer temps;
    temps.start();
    std::optional<std::chrono::steady_clock::time_point> limite;
    if (ms != kSansFin)
        limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Lines emptied from the list are not measured.
    m_finMesure = m_liste ? std::min(m_finMesure, m_liste->count()) : 0;
    while (m_aMesurer < m_finMesure) {
        QListWidgetItem *item = m_liste->item(m_aMesurer);
        std::optional<QSizeF> texte;
        if (m_textes) {
            texte = m_textes->taille(m_aMesurer - m_debutTextes, limite);
            if (!texte)
                break;
        }
        // The run's first line is measured itself: its text's height stands
        // for the height every line shares, unless it is not that height.
        const bool premiere = m_textes && m_aMesurer == m_debutTextes;
        const bool mesurer = !texte || premiere || !m_filtre || !texte->isValid() || texte->width() > m_largeurTexte ||
                             texte->height() != m_hauteurTexte;
        if (mesurer) {
            const QSize taille = tailleItem(m_aMesurer);
            if (premiere) {
                m_filtre = texte->isValid() && taille.height() == m_provisoire.height();
                m_hauteurTexte = texte->height();
            }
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
        }
        // A later line whose text is no wider than this one's is no wider
        // than this line: the style's size grows with the text's.
        if (texte && texte->isValid())
            m_largeurTexte = std::max(m_largeurTexte, texte->width());
        ++m_aMesurer;
        if ((m_aMesurer & 63) == 0 && temps.hasExpired(ms))
            break;
    }
    const bool fini = m_aMesurer >= m_finMesure;
    if (fini) {
        m_sonde.reset();
        arreteTextes();
    }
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
