#include "core/Controles.h"

#include "platform/ZebButton6.h"

#include <QLabel>
#include <QLineEdit>

QLabel *etiquette(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top)
{
    auto *label = nomme(new QLabel(caption, parent), name);
    label->adjustSize();
    label->move(px(left), px(top));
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

ZebButton6 *bouton(QWidget *parent, QAnyStringView name, const QString &caption, int left, int top, int width,
                   int height)
{
    return place(new ZebButton6(caption, parent), name, left, top, width, height);
}
