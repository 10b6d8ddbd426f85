#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

// The gradient button of every window: a caption, a tip, a picture and a
// picture shown while the pointer is over it, a gradient background that can
// be switched off, and the caption in red while the pointer is over it.
class ZebButton6 : public QPushButton
{
    Q_OBJECT
public:
    explicit ZebButton6(QWidget *parent = nullptr);
    explicit ZebButton6(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString &tip) { setToolTip(tip); }

    // Pixels of the transparent colour (yellow, 65535) are not drawn.
    QPixmap Picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    QPixmap OverPicture() const { return m_overPicture; }
    void setOverPicture(const QPixmap &picture);

    // A small picture beside the caption, shown only while the button is wide
    // enough for both, so that it never cuts the caption. A Picture wins.
    QIcon CommandIcon() const { return m_commandIcon; }
    void setCommandIcon(const QIcon &icon);
    bool commandIconShown() const { return m_commandIconShown; }

    // Room for the picture beside the caption, for buttons that a layout sizes.
    QSize sizeHint() const override;

    bool GradientBackColor() const { return m_gradient; }
    void setGradientBackColor(bool on);

protected:
    void enterEvent(QEnterEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyStyle();
    void showCommandIcon();
    QSize roomForCommandIcon() const;

    QPixmap m_picture;
    QPixmap m_overPicture;
    QIcon m_commandIcon;
    bool m_commandIconShown = false;
    bool m_gradient = true;
};
