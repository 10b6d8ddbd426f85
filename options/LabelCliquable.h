#pragma once

#include <QLabel>
#include <QMouseEvent>

// A label that answers a click, as the colour rows and link labels do.
class LabelCliquable : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            emit Click();
        QLabel::mouseReleaseEvent(event);
    }
};
