#pragma once

// A list box whose every added line stays readable: it keeps the width of
// the widest line added since it was bound, so that the horizontal scroll
// range covers it, and shows the last line after each addition.

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QListWidget;
class QTimer;
class MesuresTextes;

class CLBHScroll
{
public:
    CLBHScroll() = default;
    ~CLBHScroll();
    CLBHScroll(const CLBHScroll &) = delete;
    CLBHScroll &operator=(const CLBHScroll &) = delete;

    // Binds to the list and empties it; the widest width starts again at 0.
    void Init(QListWidget *list);
    // Must follow Init.
    void AddItem(const QString &text);
    // Many lines at once, as AddItem one after the other would leave them.
    // Measuring every line's text is what takes the time with a whole file:
    // the lines are shown at once with the first one's height, then measured
    // a slice at a time between events, the widest and any of another height
    // given their own size as they are found. Lines emptied from the list
    // meanwhile are no longer measured.
    void AddItems(const QStringList &texts);

    // In pixels of the list's font.
    int largeurMax() const;

private:
    // Measures lines until ms milliseconds are spent; true when all are.
    bool mesureTranche(qint64 ms);
    // The item's size as the list lays it out, measured apart.
    QSize tailleItem(int ligne);
    void arreteTextes();

    QPointer<QListWidget> m_liste;
    QPointer<QTimer> m_tranches;
    std::unique_ptr<QListWidget> m_sonde;
    // The lines added together and not yet measured: [m_aMesurer, m_finMesure).
    int m_aMesurer = 0;
    int m_finMesure = 0;
    QSize m_provisoire;
    int m_largeurVue = 0;
    // The sizes of the texts of a large run of lines, measured ahead on other
    // threads: a line whose text is no wider than one of the run already seen
    // and as high as the first one's cannot change anything, and is not
    // measured itself.
    std::shared_ptr<MesuresTextes> m_textes;
    int m_debutTextes = 0;
    bool m_filtre = false;
    qreal m_largeurTexte = -1;
    qreal m_hauteurTexte = 0;
    // The widest line's text, and the lines whose text was measured: the
    // lines added together are read only when asked for.
    mutable int m_largeurMax = 0;
    mutable int m_largeursLues = 0;
};
