/*
 * Gives a widget the Qt cursor that stands for a mouse-pointer number. Numbers without a case of
 * their own drop the widget's cursor, so Qt shows the parent's again; a null widget is left alone.
 */
#include "datecombo/APIbas.h"

#include <QWidget>

void applyVbPointer(QWidget *widget, int16_t pointer)
{
    if (!widget)
        return;
    switch (pointer) {
    // Setting the arrow differs from the default branch: the widget then shows an arrow even
    // inside a parent with another cursor.
    case 1:
        widget->setCursor(Qt::ArrowCursor);
        break;
    case 2:
        widget->setCursor(Qt::CrossCursor);
        break;
    case 3:
        widget->setCursor(Qt::IBeamCursor);
        break;
    case 4:
        widget->setCursor(Qt::ArrowCursor);
        break;
    case 5:
        widget->setCursor(Qt::SizeAllCursor);
        break;
    // 6 is the diagonal rising to the right, 8 the one falling to the right.
    case 6:
        widget->setCursor(Qt::SizeBDiagCursor);
        break;
    case 7:
        widget->setCursor(Qt::SizeVerCursor);
        break;
    case 8:
        widget->setCursor(Qt::SizeFDiagCursor);
        break;
    case 9:
        widget->setCursor(Qt::SizeHorCursor);
        break;
    case 10:
        widget->setCursor(Qt::UpArrowCursor);
        break;
    case 11:
        widget->setCursor(Qt::WaitCursor);
        break;
    case 12:
        widget->setCursor(Qt::ForbiddenCursor);
        break;
    case 13:
        widget->setCursor(Qt::BusyCursor);
        break;
    case 14:
        widget->setCursor(Qt::WhatsThisCursor);
        break;
    case 15:
        widget->setCursor(Qt::SizeAllCursor);
        break;
    default:
        widget->unsetCursor();
        break; // 0 and the custom picture, which nothing applies
    }
}
