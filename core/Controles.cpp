/*
 * Builds and adjusts the widgets of the entry windows: controls placed in twips, combos sorted or
 * emptied, keyboard focus and Escape handled, and a scrolling layout. The small builders go
 * through place and nomme, so a control gets its name and its pixel geometry in one step.
 * contenuDefilant and tailleSansDefilement form a pair: the second finds the content by the name
 * the first gave it and the button row by its position in the layout. New widgets belong to their
 * Qt parent or layout.
 */
#include "core/Controles.h"

#include "core/GLFichier.h"
#include "datecombo/ZebCbDate.h"
#include "platform/ControlRegistry.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "platform/ZebButton6.h"

#include <QAbstractButton>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

void prepareFenetre(QWidget *fenetre, QAnyStringView name, const QString &caption, Qt::WindowFlags cadre)
{
    fenetre->setObjectName(name);
    fenetre->setWindowTitle(caption);
    fenetre->setWindowFlags(cadre);
    appliqueFondFenetre(fenetre);
    // Read after appliqueFondFenetre, so that a window colour set there is the one copied to the
    // Button role.
    QPalette palette = fenetre->palette();
    palette.setColor(QPalette::Button, palette.color(QPalette::Window));
    fenetre->setPalette(palette);
    QFont police = fenetre->font();
    police.setPointSizeF(8);
    fenetre->setFont(police);
}

QLabel *etiquette(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top)
{
    auto *label = nomme(new QLabel(caption, parent), name);
    label->adjustSize();
    label->move(px(left), py(top));
    return label;
}

QLabel *etiquette(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top, int width,
                  int height)
{
    return place(new QLabel(caption, parent), name, left, top, width, height);
}

QLineEdit *boite(QWidget *parent, QAnyStringView name, int left, int top, int width, int height)
{
    return place(new QLineEdit(parent), name, left, top, width, height);
}

void coupeAuxBlancs(QAbstractButton *legende, QWidget *champ, QLabel *suite)
{
    static const QRegularExpression blancs(QStringLiteral(" {3,}"));
    const QStringList parties = legende->text().split(blancs);
    // Three blanks or more make a cut: "Dont", ten blanks, then "km fait" gives two parts. A
    // caption already cut gives one part, so a later call keeps both texts and only places the
    // controls again.
    if (parties.size() == 2) {
        legende->setText(parties[0]);
        suite->setText(parties[1]);
    }
    legende->adjustSize();
    suite->adjustSize();
    suite->setVisible(!suite->text().isEmpty());
    suite->setEnabled(legende->isEnabled());
    const int milieu = legende->y() + legende->height() / 2;
    // QRect::right() is left + width - 1, hence the + 1 before the gap of 60 twips. Each control
    // is centred on the caption's middle line.
    champ->move(legende->geometry().right() + 1 + px(60), milieu - champ->height() / 2);
    suite->move(champ->geometry().right() + 1 + px(60), milieu - suite->height() / 2);
    // The property marks a caption that already has its filter, so repeated calls don't stack one
    // more on it each time.
    if (legende->property("suiteAuxBlancs").isValid())
        return;
    legende->setProperty("suiteAuxBlancs", true);
    struct Grise : QObject
    {
        QLabel *suite;
        Grise(QObject *parent, QLabel *s) : QObject(parent), suite(s) {}
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::EnabledChange)
                suite->setEnabled(static_cast<QWidget *>(o)->isEnabled());
            return false;
        }
    };
    legende->installEventFilter(new Grise(legende, suite));
}

ZebButton6 *bouton(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top, int width,
                   int height)
{
    return place(new ZebButton6(caption, parent), name, left, top, width, height);
}

void aucunBoutonParDefaut(QWidget *fenetre)
{
    // Reaches only the buttons that exist at the time of the call, so it belongs after the window
    // has made them all.
    for (QPushButton *b : fenetre->findChildren<QPushButton *>())
        b->setAutoDefault(false);
}

void rendLeClavier(QWidget *fenetre, QWidget *controle)
{
    const QWidget *focus = fenetre->focusWidget();
    // isVisibleTo tells a hidden box from one whose window is simply not shown yet. A focus that
    // is still usable stays where it is.
    if (!focus || !focus->isEnabled() || !focus->isVisibleTo(fenetre))
        controle->setFocus();
}

bool echapPresseAnnulation(const QKeyEvent &event, QAbstractButton *annuler, QAbstractButton *fermer)
{
    if (event.key() != Qt::Key_Escape || event.modifiers() != Qt::NoModifier)
        return false;
    (annuler->isVisibleTo(annuler->window()) ? annuler : fermer)->click();
    return true;
}

ZebCbDate *creeControleDate(QWidget *parent)
{
    QWidget *date = nullptr;
    try {
        date = ControlRegistry::create(QStringLiteral("ZebComboDate6.ZebCbDate"), parent);
    } catch (const VbError &) {
        date = nullptr;
    }
    // A registered control of another class fails the cast and is deleted, or it would stay in the
    // parent as a stray child. When creation threw, date is null and the delete does nothing.
    if (auto *controle = qobject_cast<ZebCbDate *>(date))
        return controle;
    delete date;
    return new ZebCbDate(parent);
}

bool avantDansListe(const QString &a, const QString &b)
{
    QCollator collator(UserLocale::get());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(a, b) < 0;
}

void trieCombo(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // Only the texts are sorted and put back, so data attached to an entry is lost. Entries equal
    // but for case keep their order.
    std::stable_sort(items.begin(), items.end(), avantDansListe);
    const QString text = combo->currentText();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void videTexteCombo(QComboBox *combo)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

namespace {

// A scroll area gives a content whose texts wrap the height it prefers for
// its width, never less, which scrolled a window that had room for the
// least: the content asks for its least.
class Contenu : public QWidget
{
public:
    int heightForWidth(int largeur) const override
    {
        // The -1 is Qt's answer for a height that doesn't depend on the width.
        return layout()->hasHeightForWidth() ? layout()->totalMinimumHeightForWidth(largeur) : -1;
    }
};

} // namespace

QScrollArea *contenuDefilant(QWidget &fenetre, QLayout *contenu, QLayout *boutons)
{
    auto *zone = nomme(new Contenu, "contenu");
    zone->setLayout(contenu);
    auto *defilement = nomme(new QScrollArea, "defilement");
    defilement->setWidget(zone);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    // The row keeps the content's margins on three sides; the content's own
    // bottom margin parts them.
    const QMargins marges = contenu->contentsMargins();
    // With content margins of 9 all round, the row gets 9, 0, 9, 9.
    boutons->setContentsMargins(marges.left(), 0, marges.right(), marges.bottom());
    auto *cadre = new QVBoxLayout(&fenetre);
    cadre->setContentsMargins(0, 0, 0, 0);
    cadre->setSpacing(0);
    // The scroll area must go in first: tailleSansDefilement takes item 1 of this layout for the
    // button row. Its stretch of 1 gives it the spare height.
    cadre->addWidget(defilement, 1);
    cadre->addLayout(boutons);
    return defilement;
}

QSize tailleSansDefilement(const QWidget &fenetre)
{
    // The style's fonts and margins first: they make the sizes.
    fenetre.ensurePolished();
    const QWidget *zone = fenetre.findChild<const QWidget *>(QStringLiteral("contenu"));
    QSize contenu = zone->minimumSizeHint();
    // Texts that wrap take most lines at the least width.
    contenu.setHeight(std::max(contenu.height(), zone->heightForWidth(contenu.width())));
    const QSize boutons = fenetre.layout()->itemAt(1)->minimumSize();
    return QSize(std::max(contenu.width(), boutons.width()), contenu.height() + boutons.height());
}
