#include "mainwindow/IconesXP.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {
struct Image
{
    const char *signe;
    QRgb couleur;
};

// A sign on a coloured square for each picture: drawn here, so the program
// needs no picture files of its own for menus and toolbar.
QHash<int, Image> images()
{
    return {
        {1, {"+", 0x2e7d32}},   {2, {"O", 0x1565c0}},    {3, {"F", 0x6a1b9a}},   {4, {"A", 0x5d4037}},
        {5, {"S", 0x1565c0}},   {6, {"Op", 0x455a64}},   {7, {"P", 0x00838f}},   {8, {"Mp", 0x37474f}},
        {9, {"Im", 0x37474f}},  {10, {"E/I", 0x6d4c41}}, {11, {"X", 0xc62828}},  {12, {"Bn", 0x827717}},
        {13, {"?", 0x1565c0}},  {14, {"V", 0x2e7d32}},   {16, {"C", 0x00695c}},  {17, {"Pl", 0xef6c00}},
        {18, {"R", 0x4527a0}},  {19, {"St", 0xad1457}},  {20, {"Sy", 0x283593}}, {21, {"Ra", 0x4e342e}},
        {22, {"Fr", 0x558b2f}}, {23, {"Vé", 0x0277bd}},  {24, {"Dé", 0xd84315}}, {25, {"¤", 0xf9a825}},
        {26, {"En", 0x6a1b9a}}, {27, {"S…", 0x0d47a1}},  {28, {"Tb", 0x37474f}}, {29, {"→", 0x00838f}},
        {30, {"??", 0x757575}}, {31, {"Ca", 0xbf360c}},  {32, {"Vi", 0x2e7d32}}, {33, {"Gr", 0x0277bd}},
        {34, {"Pa", 0x558b2f}}, {35, {"Mj", 0x1565c0}},  {36, {"Re", 0x1b5e20}}, {37, {"Ch", 0x4527a0}},
        {38, {"La", 0x00695c}}, {39, {"Pé", 0xad1457}},  {42, {"Cu", 0x4e342e}}, {43, {"Rc", 0xef6c00}},
        {45, {"Nc", 0x6d4c41}}, {46, {"Rg", 0xc62828}},  {47, {"Q", 0x1565c0}},  {48, {"Bg", 0xc62828}},
    };
}

QPixmap dessine(const Image &image, int taille)
{
    QPixmap pixmap(taille, taille);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(image.couleur));
    painter.drawRoundedRect(QRectF(0.5, 0.5, taille - 1, taille - 1), taille / 5.0, taille / 5.0);
    const QString signe = QString::fromUtf8(image.signe);
    QFont police(QStringLiteral("Sans Serif"));
    police.setBold(true);
    police.setPixelSize(signe.size() > 2 ? taille * 3 / 8 : signe.size() > 1 ? taille / 2 : taille * 2 / 3);
    painter.setFont(police);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, taille, taille), Qt::AlignCenter, signe);
    return pixmap;
}
} // namespace

QIcon iconeXP(int numero)
{
    static const QHash<int, Image> table = images();
    static QHash<int, QIcon> cache;
    const auto trouvee = table.constFind(numero);
    if (trouvee == table.constEnd())
        return {};
    auto it = cache.find(numero);
    if (it == cache.end()) {
        QIcon icone;
        for (int taille : {16, 24, 32})
            icone.addPixmap(dessine(*trouvee, taille));
        it = cache.insert(numero, icone);
    }
    return *it;
}
