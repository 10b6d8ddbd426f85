#include "expenses/ControlesSaisie.h"

#include "core/Controles.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "datecombo/ZebCbDate.h"
#include "platform/ControlRegistry.h"
#include "platform/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListView>
#include <QSignalBlocker>

namespace saisie {

void prepareFenetre(QWidget *fenetre, const char *name, const QString &caption)
{
    fenetre->setObjectName(QString::fromLatin1(name));
    fenetre->setWindowTitle(caption);
    fenetre->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette palette = fenetre->palette();
    palette.setColor(QPalette::Window, kFond);
    palette.setColor(QPalette::Button, kFond);
    fenetre->setPalette(palette);
    fenetre->setAutoFillBackground(true);
    QFont police = fenetre->font();
    police.setPointSizeF(8);
    fenetre->setFont(police);
}

QComboBox *combo(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *c = nomme(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return place(c, left, top, width, height);
}

QListView *listeOuverte(QComboBox *c, QWidget *parent, const char *name, int height)
{
    auto *liste = nomme(new QListView(parent), name);
    liste->setModel(c->model());
    liste->setGeometry(c->x(), c->y() + c->height(), c->width(), px(height));
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(liste, &QListView::clicked, c, [c](const QModelIndex &index) {
        c->setCurrentIndex(index.row());
        c->setEditText(c->itemText(index.row()));
    });
    return liste;
}

QCheckBox *coche(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *b = nomme(new QCheckBox(caption, parent), name);
    b->adjustSize();
    b->move(px(left), px(top));
    return b;
}

QGroupBox *cadre(QWidget *parent, const char *name, const QString &caption, int left, int top, int width, int height)
{
    return place(new QGroupBox(caption, parent), name, left, top, width, height);
}

ZebCbDate *controleDate(QWidget *parent, const char *name, int left, int top, int width)
{
    QWidget *date = nullptr;
    try {
        date = ControlRegistry::create(QStringLiteral("ZebComboDate6.ZebCbDate"), parent);
    } catch (const VbError &) {
        date = nullptr;
    }
    auto *controle = qobject_cast<ZebCbDate *>(date);
    if (!controle) {
        delete date;
        controle = new ZebCbDate(parent);
    }
    place(controle, name, left, top, width, 315);
    controle->setCalendarBackColor(198 + 256 * 199 + 65536 * 215);
    return controle;
}

void fixeTexteCombo(QComboBox *c, const QString &text)
{
    const QSignalBlocker blocker(c);
    c->setCurrentIndex(c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    c->setEditText(text);
}

void avertit(int message, QWidget *focus)
{
    OrvMesgBox(QStringLiteral("\r\n") + Msg(message), 48, Msg(39));
    if (focus)
        focus->setFocus();
}

} // namespace saisie
