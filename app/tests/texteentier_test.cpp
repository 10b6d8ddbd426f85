// Every window of the program opened offscreen on the example file: no
// label, box, button or column title may show less than its whole text at
// today's interface font, and on a laptop's screen as on a desktop's each
// window lies whole on the screen with its buttons in view.
#include "ToutesLesFenetres_test.h"

#include "core/Controles.h"
#include "datecombo/ZebCbDate.h"
#include "datecombo/frmCalendrier.h"
#include "mainwindow/Grille.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/UserLocale.h"
#include "platform/ZebButton6.h"
#include "platform/testing/AutreEcran.h"
#include "references/References.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// The part of a widget its parents leave in view, in its own coordinates.
QRect partVisible(const QWidget *w)
{
    QRect visible = w->rect();
    const QWidget *fenetre = w->window();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        QRect cadre(p->mapTo(fenetre, QPoint()) - w->mapTo(fenetre, QPoint()), p->size());
        // What a view that scrolls leaves out is scrolled to, not cut.
        if (auto *vue = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); vue && vue->viewport() == p) {
            if (vue->horizontalScrollBar()->maximum() > 0)
                cadre.setLeft(visible.left()), cadre.setRight(visible.right());
            if (vue->verticalScrollBar()->maximum() > 0)
                cadre.setTop(visible.top()), cadre.setBottom(visible.bottom());
            return visible & cadre;
        }
        visible &= cadre;
        if (p == fenetre)
            break;
    }
    return visible;
}

QString sansMnemonique(QString texte)
{
    texte.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texte.remove(QLatin1Char('&'));
    texte.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texte;
}

QString nomDe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

struct Coupure
{
    QStringList lignes;
    void ajoute(const QWidget *w, const QString &texte, QSize voulu, QSize place)
    {
        lignes << QStringLiteral("%1 \"%2\": %3x%4 px wanted, %5x%6 shown")
                      .arg(nomDe(w), texte)
                      .arg(voulu.width())
                      .arg(voulu.height())
                      .arg(place.width())
                      .arg(place.height());
    }
};

void verifieEtiquette(const QLabel *l, Coupure &c)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return;
    const QRect place =
        partVisible(l) & l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    const bool riche =
        l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    const QString texte = sansMnemonique(l->text());
    QSize voulu;
    if (riche && !l->wordWrap()) {
        // The label lays its document out itself.
        voulu = l->sizeHint() - (l->size() - place.size());
    } else if (l->wordWrap()) {
        voulu = QSize(0, l->heightForWidth(l->width()) - (l->height() - l->contentsRect().height()));
    } else {
        voulu = l->fontMetrics().size(0, texte);
        voulu.setHeight(l->fontMetrics().height());
    }
    if (voulu.width() > place.width() || voulu.height() > place.height())
        c.ajoute(l, texte, voulu, place.size());
}

void verifieBouton(const QAbstractButton *b, Coupure &c)
{
    if (b->text().isEmpty())
        return;
    const QString texte = sansMnemonique(b->text());
    QSize voulu = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
        const bool radio = qobject_cast<const QRadioButton *>(b);
        const QStyle *s = b->style();
        voulu.rwidth() +=
            s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
            s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
    } else {
        voulu.rwidth() += 4; // the raised edge on both sides
        if (!b->icon().isNull())
            voulu.rwidth() += b->iconSize().width() + 4;
    }
    const QRect place = partVisible(b);
    if (voulu.width() > place.width() || voulu.height() > place.height())
        c.ajoute(b, texte, voulu, place.size());
}

// A combo shows its chosen entry whole in its box.
void verifieCombo(const QComboBox *b, Coupure &c)
{
    const QString texte = b->currentText();
    if (texte.isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(b);
    option.editable = b->isEditable();
    option.frame = b->hasFrame();
    const QRect champ =
        b->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, b) & partVisible(b);
    // An editable box's line edit keeps a pixel of margin on each side.
    const int voulu = b->fontMetrics().horizontalAdvance(texte) + (b->isEditable() ? 4 : 0);
    if (voulu > champ.width())
        c.ajoute(b, texte, QSize(voulu, 0), QSize(champ.width(), 0));
}

void verifieEntetes(const QHeaderView *h, const QStringList &titres, Coupure &c)
{
    if (!h || h->isHidden())
        return;
    const int marge = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < titres.size() && i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0 || titres[i].isEmpty())
            continue;
        if (h->stretchLastSection() && i == h->count() - 1)
            continue;
        const int voulu = h->fontMetrics().horizontalAdvance(titres[i]) + marge;
        if (voulu > h->sectionSize(i))
            c.ajoute(h, titres[i], QSize(voulu, 0), QSize(h->sectionSize(i), 0));
    }
}

void verifieGrille(const FlexGrid *g, Coupure &c)
{
    if (g->FixedRows() == 0)
        return;
    QFont gras = g->font();
    gras.setBold(true);
    const QFontMetrics fm(gras); // the widest a title may be drawn
    for (int32_t col = 0; col < g->Cols(); ++col) {
        const QString titre = g->TextMatrix(0, col);
        const int largeur = px(g->ColWidth(col));
        if (titre.isEmpty() || largeur == 0)
            continue;
        const int voulu = QFontMetrics(g->font()).horizontalAdvance(titre) + 5; // the cell's margins and rule
        if (voulu > largeur)
            c.ajoute(g, titre, QSize(voulu, 0), QSize(largeur, 0));
    }
}

// What a control shows: its whole box, or for a label or a check box the
// part its text and mark take; in the window's coordinates.
QRect encre(const QWidget *w, const QWidget *fenetre)
{
    QRect r = w->rect();
    if (auto *l = qobject_cast<const QLabel *>(w); l && l->pixmap().isNull() && !l->wordWrap()) {
        const QRect place = l->contentsRect();
        const QSize taille = l->fontMetrics().size(0, sansMnemonique(l->text()));
        r = QStyle::alignedRect(l->layoutDirection(), l->alignment(), taille.boundedTo(place.size()), place);
    } else if (auto *b = qobject_cast<const QAbstractButton *>(w);
               b && (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))) {
        const bool radio = qobject_cast<const QRadioButton *>(w);
        const int largeur =
            b->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
                                    b) +
            b->style()->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                    nullptr, b) +
            (b->text().isEmpty() ? 0 : b->fontMetrics().horizontalAdvance(sansMnemonique(b->text())));
        r.setWidth(std::min(r.width(), largeur));
    }
    return (r & partVisible(w)).translated(w->mapTo(fenetre, QPoint()));
}

// A control a reader works with; the parts inside one are its own.
bool controleVisible(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || w->inherits("PictureBox") || w->inherits("ZebCbDate");
}

// Controls that lie on one another: one of them is hidden, in part or whole.
void verifieRecouvrements(QWidget &fenetre, Coupure &c)
{
    std::vector<std::pair<const QWidget *, QRect>> controles;
    for (QWidget *w : fenetre.findChildren<QWidget *>()) {
        if (w->window() != &fenetre || !w->isVisibleTo(&fenetre) || !controleVisible(w))
            continue;
        bool interne = false;
        for (const QWidget *p = w->parentWidget(); p && p != &fenetre && !interne; p = p->parentWidget())
            interne = controleVisible(p) || qobject_cast<const QTabBar *>(p);
        const QRect r = encre(w, &fenetre);
        if (!interne && !r.isEmpty())
            controles.emplace_back(w, r);
    }
    // A map or photograph carries its labels on purpose.
    const auto image = [](const QWidget *w) {
        auto *l = qobject_cast<const QLabel *>(w);
        return (l && !l->pixmap().isNull()) || w->inherits("PictureBox");
    };
    for (std::size_t i = 0; i < controles.size(); ++i)
        for (std::size_t j = i + 1; j < controles.size(); ++j) {
            const QWidget *a = controles[i].first, *b = controles[j].first;
            if ((image(a) && qobject_cast<const QLabel *>(b)) || (image(b) && qobject_cast<const QLabel *>(a)))
                continue;
            // Two pixels are the frames of neighbours that touch.
            const QRect commun = controles[i].second & controles[j].second;
            if (commun.width() > 2 && commun.height() > 2)
                c.lignes << QStringLiteral("%1 and %2 lie on one another (%3x%4 px)")
                                .arg(nomDe(controles[i].first), nomDe(controles[j].first))
                                .arg(commun.width())
                                .arg(commun.height());
        }
}

QStringList coupuresDe(QWidget &fenetre)
{
    Coupure c;
    verifieRecouvrements(fenetre, c);
    for (QWidget *w : fenetre.findChildren<QWidget *>()) {
        // A control its parents hide whole (a folded panel) is not shown.
        if (w->window() != &fenetre || !w->isVisibleTo(&fenetre) || partVisible(w).isEmpty())
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            verifieEtiquette(l, c);
        else if (auto *b = qobject_cast<QAbstractButton *>(w);
                 b && (qobject_cast<QPushButton *>(w) || qobject_cast<QCheckBox *>(w) ||
                       qobject_cast<QRadioButton *>(w) || w->inherits("ZebButton6")))
            verifieBouton(b, c);
        else if (auto *g = qobject_cast<FlexGrid *>(w))
            verifieGrille(g, c);
        else if (auto *b = qobject_cast<QComboBox *>(w))
            verifieCombo(b, c);
        else if (auto *t = qobject_cast<QTreeWidget *>(w)) {
            QStringList titres;
            for (int i = 0; i < t->headerItem()->columnCount(); ++i)
                titres << t->headerItem()->text(i);
            verifieEntetes(t->header(), titres, c);
        } else if (auto *t = qobject_cast<QTableWidget *>(w)) {
            QStringList titres;
            for (int i = 0; i < t->columnCount(); ++i)
                titres << (t->horizontalHeaderItem(i) ? t->horizontalHeaderItem(i)->text() : QString());
            verifieEntetes(t->horizontalHeader(), titres, c);
        }
    }
    return c.lignes;
}

// A check of the window as shown, then of each page of each of its notebooks
// in turn.
QStringList surChaquePage(QWidget &fenetre, const std::function<QStringList(QWidget &)> &verifie)
{
    QStringList fautes = verifie(fenetre);
    for (QTabWidget *onglets : fenetre.findChildren<QTabWidget *>()) {
        if (onglets->window() != &fenetre || !onglets->isVisibleTo(&fenetre))
            continue;
        const int courant = onglets->currentIndex();
        for (int i = 0; i < onglets->count(); ++i) {
            onglets->setCurrentIndex(i);
            QApplication::processEvents();
            fautes << verifie(fenetre);
        }
        onglets->setCurrentIndex(courant);
    }
    fautes.removeDuplicates();
    return fautes;
}

QStringList coupuresDesPages(QWidget &fenetre)
{
    return surChaquePage(fenetre, coupuresDe);
}

// The part of a control the user sees: every parent clips it, the window's
// own scroll area too (the caller scrolls it there first); a list or text
// view scrolls its content itself.
QRect partAffichee(const QWidget *w)
{
    QRect visible = w->rect();
    const QWidget *fenetre = w->window();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *vue = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            vue && vue->viewport() == p && !qobject_cast<const QScrollArea *>(vue))
            return partVisible(w);
        visible &= QRect(p->mapTo(fenetre, QPoint()) - w->mapTo(fenetre, QPoint()), p->size());
        if (p == fenetre)
            break;
    }
    return visible;
}

QString enTexte(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of a control in view as the window stands, in its own
// coordinates: every parent clips it, each scroll area's viewport where it
// is scrolled now, and the screen's free area.
QRect partALEcran(const QWidget *w)
{
    QRect visible = w->rect();
    const QWidget *fenetre = w->window();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        visible &= QRect(p->mapTo(fenetre, QPoint()) - w->mapTo(fenetre, QPoint()), p->size());
        if (p == fenetre)
            break;
    }
    const QRect zone = w->screen()->availableGeometry();
    return visible & QRect(w->mapFromGlobal(zone.topLeft()), zone.size());
}

// The user scrolls each scroll area that holds the control to it.
void defileJusqua(QWidget *controle)
{
    for (QWidget *p = controle->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *defilement = qobject_cast<QScrollArea *>(p))
            defilement->ensureWidgetVisible(controle, 0, 0);
}

QString enVue(const QAbstractButton *b, const QRect &vu)
{
    return QStringLiteral("%1 \"%2\": %3x%4 px of %5x%6 in view")
        .arg(nomDe(b), sansMnemonique(b->text()))
        .arg(vu.width())
        .arg(vu.height())
        .arg(b->width())
        .arg(b->height());
}

// The window inside the screen's free area, frame included, and small enough
// to stay there (a window manager keeps a window no smaller than its least
// size, maximised too); each of its push buttons whole in view as it comes,
// nothing scrolled; each check box and option button whole in view once its
// scroll area is scrolled to it.
QStringList horsDAtteinte(QWidget &fenetre)
{
    QStringList fautes;
    const QRect zone = fenetre.screen()->availableGeometry();
    if (!zone.contains(fenetre.frameGeometry()))
        fautes << QStringLiteral("the frame %1 leaves the screen's %2")
                      .arg(enTexte(fenetre.frameGeometry()), enTexte(zone));
    const QSize cadre = fenetre.frameGeometry().size() - fenetre.size();
    if (fenetre.minimumWidth() + cadre.width() > zone.width() ||
        fenetre.minimumHeight() + cadre.height() > zone.height())
        fautes << QStringLiteral("a least size of %1x%2 does not fit the screen")
                      .arg(fenetre.minimumWidth())
                      .arg(fenetre.minimumHeight());
    const auto boutons = [&fenetre](const auto &sorte) {
        QList<QAbstractButton *> r;
        for (QAbstractButton *b : fenetre.findChildren<QAbstractButton *>())
            if (b->window() == &fenetre && b->isVisibleTo(&fenetre) && sorte(b))
                r << b;
        return r;
    };
    // The push buttons first: looking at the others scrolls.
    for (QAbstractButton *b : boutons([](QAbstractButton *b) { return qobject_cast<QPushButton *>(b) != nullptr; }))
        if (const QRect vu = partALEcran(b); vu != b->rect())
            fautes << enVue(b, vu);
    for (QAbstractButton *b : boutons([](QAbstractButton *b) {
             return qobject_cast<QCheckBox *>(b) != nullptr || qobject_cast<QRadioButton *>(b) != nullptr;
         })) {
        defileJusqua(b);
        if (const QRect vu = partAffichee(b); vu != b->rect())
            fautes << enVue(b, vu);
    }
    return fautes;
}

// The program started on the example file, with nothing asked on the way:
// its main window.
frmMain *demarreSurLExemple()
{
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLLangage"), QStringLiteral("Français"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("CurrentVersion"), versionProgramme());
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("ControleEntretien"), QStringLiteral("0"));
    SettingsStore::save(QStringLiteral("Options"), QStringLiteral("GLRechercheInconnu"), QStringLiteral("0"));
    resetRecordStore();
    Main(QStringList{Paths::programFolder() + QStringLiteral("/Exemple de consommation.vkd")});
    return mainWindow();
}

// A window shown as its opener shows it, with the dialogs it holds.
std::unique_ptr<QWidget> montreAvecSesDialogues(const OuvreFenetre &ouvre)
{
    std::unique_ptr<QWidget> w = ouvre();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    for (QWidget *enfant : w->findChildren<QDialog *>())
        enfant->show();
    QApplication::processEvents();
    return w;
}

// Every window on the example file, for the French user it was laid out for.
class TexteEntier : public FenetresSurLExemple
{
};

} // namespace

TEST_F(TexteEntier, ChaqueFenetreMontreTousSesTextes)
{
    ASSERT_GT(GLNbPleins, 0);
    // The windows open at their own size on the smallest screen they are laid out for.
    ASSERT_GE(QGuiApplication::primaryScreen()->size().width(), 1280);
    ASSERT_GE(QGuiApplication::primaryScreen()->size().height(), 1024);
    const auto fenetres = toutesLesFenetres();
    for (const auto &[nom, ouvre] : fenetres) {
        const std::unique_ptr<QWidget> w = montreAvecSesDialogues(ouvre);
        QStringList coupures = coupuresDesPages(*w);
        for (QWidget *enfant : w->findChildren<QDialog *>())
            coupures << coupuresDesPages(*enfant);
        EXPECT_TRUE(coupures.isEmpty()) << nom << " (" << w->width() << "x" << w->height() << "):\n  "
                                        << coupures.join(QStringLiteral("\n  ")).toStdString();
        w->hide();
    }
}

// The main window as the program starts on the example file: the log-book
// grids filled, each notebook page in turn.
TEST_F(TexteEntier, LaFenetrePrincipaleMontreTousSesTitres)
{
    frmMain *principale = demarreSurLExemple();
    ASSERT_NE(principale, nullptr);
    ASSERT_GT(GLNbPleins, 0);
    QApplication::processEvents();
    const QStringList coupures = coupuresDesPages(*principale);
    EXPECT_TRUE(coupures.isEmpty()) << "frmMain (" << principale->width() << "x" << principale->height() << "):\n  "
                                    << coupures.join(QStringLiteral("\n  ")).toStdString();
}

// The calendar that every date field drops down paints its texts: each
// month's name with its year whole between the arrows, the arrows pointing
// the way they move, each weekday's name within its day column.
TEST_F(TexteEntier, LeCalendrierMontreTousSesTextes)
{
    QWidget fenetre;
    ZebCbDate *date = creeControleDate(&fenetre);
    fenetre.show();
    for (int mois = 1; mois <= 12; ++mois) {
        date->setValue(QDate(2026, mois, 28));
        QTest::mouseClick(date->dropButton(), Qt::LeftButton);
        auto *calendrier = qobject_cast<frmCalendrier *>(QApplication::activePopupWidget());
        ASSERT_NE(calendrier, nullptr) << mois;
        const QRect cadre = calendrier->rect();
        const QRect nom = calendrier->monthLabelRect(), annee = calendrier->yearLabelRect();
        EXPECT_TRUE(cadre.contains(nom) && cadre.contains(annee)) << mois;
        EXPECT_LE(calendrier->todayRect().right(), cadre.right()) << calendrier->todayLine().toStdString();
        for (int fleche = 0; fleche < 2; ++fleche) {
            const QRect f = calendrier->arrowRect(fleche);
            EXPECT_FALSE(f.intersects(nom) || f.intersects(annee)) << mois << " arrow " << fleche;
        }
        EXPECT_FALSE(nom.intersects(annee)) << mois;
        const QFontMetrics metriques(calendrier->font());
        for (int colonne = 1; colonne <= 7; ++colonne)
            EXPECT_LE(metriques.horizontalAdvance(calendrier->weekDay(colonne)),
                      calendrier->cellRect(colonne - 1).width() - 2)
                << calendrier->weekDay(colonne).toStdString();
        // An arrow is tallest at its base, opposite its point.
        const QImage image = calendrier->grab().toImage();
        const QColor trait = calendrier->palette().color(QPalette::ButtonText);
        for (int fleche = 0; fleche < 2; ++fleche) {
            const QRect f = calendrier->arrowRect(fleche).adjusted(2, 2, -2, -2);
            int base = f.left(), plusHaute = 0;
            for (int x = f.left(); x <= f.right(); ++x) {
                int hauteur = 0;
                for (int y = f.top(); y <= f.bottom(); ++y)
                    hauteur += image.pixelColor(x, y) == trait;
                if (hauteur > plusHaute)
                    plusHaute = hauteur, base = x;
            }
            EXPECT_EQ(base > f.center().x(), fleche == 0) << "arrow " << fleche << " points the wrong way";
        }
        QTest::keyClick(calendrier, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The reference-list editor on each of its lists, browsing, then adding an
// entry and, for groups, choosing members: the detail's controls show whole,
// none under another.
TEST_F(TexteEntier, LesListesDeReferenceMontrentTousLeursTextes)
{
    const int16_t avant = ListeReference;
    for (int16_t liste = 1; liste <= 7; ++liste) {
        ListeReference = liste;
        frmParcours f;
        f.show();
        QApplication::processEvents();
        const auto verifie = [&](const char *etat) {
            QApplication::processEvents();
            const QStringList coupures = coupuresDe(f);
            EXPECT_TRUE(coupures.isEmpty())
                << "list " << liste << ", " << etat << ":\n  " << coupures.join(QStringLiteral("\n  ")).toStdString();
        };
        verifie("browsing");
        f.cmdAjouter_Click();
        verifie("adding");
        f.cmdAnnuler_Click();
        if (liste == 7 && f.lstParcours->count() > 0) {
            f.lstParcours->setCurrentRow(0);
            emit f.lstParcours->itemDoubleClicked(f.lstParcours->item(0));
            verifie("choosing members");
        }
    }
    ListeReference = avant;
}

// The vehicle window with each vehicle of the example open for changes:
// its fuel and every other field show whole.
TEST_F(TexteEntier, LaFenetreDesVehiculesMontreChaqueVehicule)
{
    frmVehicule f;
    f.show();
    QApplication::processEvents();
    ASSERT_GT(f.lstVehicule->count(), 0);
    for (int i = 0; i < f.lstVehicule->count(); ++i) {
        f.lstVehicule->setCurrentRow(i);
        f.cmdModifier_Click();
        QApplication::processEvents();
        const QStringList coupures = coupuresDe(f);
        EXPECT_TRUE(coupures.isEmpty()) << f.lstVehicule->item(i)->text().toStdString() << ":\n  "
                                        << coupures.join(QStringLiteral("\n  ")).toStdString();
        f.cmdAnnuler_Click();
    }
}

namespace {

// The screens the windows must fit: a laptop's and a desktop's.
struct Ecran
{
    int largeur;
    int hauteur;
};

std::string nomEcran(const ::testing::TestParamInfo<Ecran> &e)
{
    return std::to_string(e.param.largeur) + "x" + std::to_string(e.param.hauteur);
}

void PrintTo(const Ecran &e, std::ostream *os)
{
    *os << nomEcran({e, 0});
}

// Every window on the example file, on a screen of each size.
class FenetresEntieres : public FenetresSurLExemple, public ::testing::WithParamInterface<Ecran>
{
protected:
    // The screen is the process's: a process with another one runs this test
    // again in a process that has it, with the same locale and fonts.
    bool surUnAutreEcran()
    {
        const QSize taille(GetParam().largeur, GetParam().hauteur);
        if (QGuiApplication::primaryScreen()->size() == taille)
            return false;
        relanceSurEcran(QStringLiteral("ecran-%1.json").arg(QString::fromStdString(nomEcran({GetParam(), 0}))));
        return true;
    }
};

// Whatever keeps the window as shown, the windows it holds, and the window
// maximised from lying whole on the screen.
QStringList fautesDeTaille(QWidget &w)
{
    const auto verifie = [](QWidget &f) { return horsDAtteinte(f) + coupuresDe(f); };
    QStringList fautes = surChaquePage(w, verifie);
    for (QWidget *enfant : w.findChildren<QWidget *>())
        if (enfant->isWindow() && enfant->isVisible())
            for (const QString &faute : surChaquePage(*enfant, verifie))
                fautes << nomDe(enfant) + QStringLiteral(": ") + faute;
    if (w.windowFlags() & Qt::WindowMaximizeButtonHint) {
        w.showMaximized();
        QApplication::processEvents();
        for (const QString &faute : surChaquePage(w, horsDAtteinte))
            fautes << QStringLiteral("maximised: ") + faute;
    }
    return fautes;
}

} // namespace

// Each window comes up whole on the screen, with every push button in view
// without scrolling and every text whole; maximised, its buttons are still
// in view. The help window and the main window too.
TEST_P(FenetresEntieres, ChaqueFenetreVientEntiereSurLEcran)
{
    if (surUnAutreEcran())
        return;
    ASSERT_GT(GLNbPleins, 0);
    auto fenetres = toutesLesFenetres();
    // The help window left low on the screen, then asked for again.
    fenetres.emplace_back("HelpViewer", [] {
        CHelp().Show(FichierAideProgramme(), QString());
        QWidget *aide = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("HelpViewer"))
                aide = w;
        aide->move(aide->x(), aide->screen()->availableGeometry().bottom() - aide->height() / 2);
        CHelp().Show(FichierAideProgramme(), QString(), 10041);
        return std::unique_ptr<QWidget>(aide);
    });
    // The help asked from a dialog low on the screen, as one centred on the
    // main window: the help joins it.
    fenetres.emplace_back("HelpViewer from a dialog", [] {
        auto dialogue = std::make_unique<QDialog>();
        dialogue->setWindowModality(Qt::ApplicationModal);
        const QRect zone = dialogue->screen()->availableGeometry();
        dialogue->setGeometry(zone.center().x() - 150, zone.bottom() - 250, 300, 200);
        dialogue->show();
        CHelp().Show(FichierAideProgramme(), QString(), 10011);
        return std::unique_ptr<QWidget>(std::move(dialogue));
    });
    for (const auto &[nom, ouvre] : fenetres) {
        const std::unique_ptr<QWidget> w = montreAvecSesDialogues(ouvre);
        const QStringList fautes = fautesDeTaille(*w);
        EXPECT_TRUE(fautes.isEmpty()) << nom << ":\n  " << fautes.join(QStringLiteral("\n  ")).toStdString();
        w->hide();
    }
    frmMain *principale = demarreSurLExemple();
    ASSERT_NE(principale, nullptr);
    QApplication::processEvents();
    const QStringList fautes = fautesDeTaille(*principale);
    EXPECT_TRUE(fautes.isEmpty()) << "frmMain:\n  " << fautes.join(QStringLiteral("\n  ")).toStdString();
}

namespace {

// Where each scroll bar of the window stands.
QList<int> positions(const QWidget &fenetre)
{
    QList<int> r;
    for (const QAbstractScrollArea *vue : fenetre.findChildren<QAbstractScrollArea *>())
        r << vue->horizontalScrollBar()->value() << vue->verticalScrollBar()->value();
    return r;
}

// A turn of the mouse wheel over a control, as the platform delivers it.
void molette(QWidget *w, int crans)
{
    const QPointF ici = w->rect().center();
    QWheelEvent e(ici, w->mapToGlobal(ici), QPoint(), QPoint(0, 120 * crans), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(w, &e);
}

void clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
}

} // namespace

// The statistics window's period used by mouse and keyboard, the way the
// user goes: the window stays where it stands, its period controls and
// buttons in view, whatever the period shows.
TEST_P(FenetresEntieres, LaPeriodeDesStatistiquesNeFaitRienDefiler)
{
    if (surUnAutreEcran())
        return;
    frmStatistiques f;
    montreAuClavier(f);
    // Where the period lies out of view, the user scrolls to it first.
    defileJusqua(f.Frame4);
    const QList<int> avant = positions(f);
    clic(f.optPeriode[3]);
    clic(f.ZebCbDates[0]->textBox());
    const double debut = f.ZebCbDates[0]->Value();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_NE(f.ZebCbDates[0]->Value(), debut);
    molette(f.ZebCbDates[1]->textBox(), 1);
    clic(f.optPeriode[1]);
    clic(f.cmdAnneeMoins);
    clic(f.optPeriode[2]);
    clic(f.cmdMoisPlus);
    QApplication::processEvents();
    EXPECT_EQ(positions(f), avant);
    const QStringList fautes = horsDAtteinte(f);
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(QStringLiteral("\n  ")).toStdString();
    f.Tag = QStringLiteral("NO");
}

INSTANTIATE_TEST_SUITE_P(Ecrans, FenetresEntieres, ::testing::Values(Ecran{1366, 768}, Ecran{1920, 1080}), nomEcran);
