#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;
class QTimer;

// The splash window: fades in while the program starts and shows what is
// being loaded. A click or a key closes it; the start-up goes on without it.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    ~frmSplash() override;

    QLabel *Image1;
    QLabel *lblProductName;
    QLabel *lblVersion;
    QLabel *lblWarning;
    QLabel *lblWarning2;
    QLabel *lblMessage;
    QLabel *lblPourcent;

    // The window's opacity level, 0 transparent to 255 opaque.
    int16_t alpha = 0;

    // Setting a label's text raises the window's opacity, as its change
    // handler did, even when the text stays the same.
    void setMessage(const QString &text);
    void setPourcent(const QString &text);

    // Fades the window in from transparent to level fin, a step every 5 ms,
    // while start-up goes on; the opacity the labels raised meanwhile shows
    // once the fade ends.
    void fondu(int fin);
    bool enFondu() const;

public slots:
    void lblMessage_Change();
    void lblPourcent_Change();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void etapeFondu();
    void appliqueTransparence(int niveau);

    QTimer *m_fondu;
    int m_niveauFondu = 0;
    int m_finFondu = 0;
};

// The loaded splash window, nullptr when none is.
frmSplash *splashCharge();
// The splash window, loaded (hidden) when it is not.
frmSplash *chargeSplash();
// Unloads it (its unload handler runs).
void dechargeSplash();
bool splashVisible();
// Starts the fade of the loaded splash window (frmSplash::fondu).
void fonduSplash(int fin);
