#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>

class QLabel;
class ZebButton6;

// -1 once the user has confirmed the cancellation of a long computation; 0
// again whenever the progress window is created.
inline int16_t GLAnnulerProgression = 0;

// The progress window of long computations. The caller creates it, shows it
// without waiting, writes its progress into Label1, lets pending events run
// between steps, stops when GLAnnulerProgression is set and destroys it at
// the end; the window never closes itself.
// Whether a step of a long computation is shown and pending events let run:
// at the first step, then at most every 50 ms. Showing a step and letting
// events run cost far more than a step of the computation.
class CadenceProgression
{
public:
    bool aMontrer()
    {
        if (m_montre.isValid() && !m_montre.hasExpired(kPasMs))
            return false;
        m_montre.start();
        return true;
    }
    // The next step is the first again.
    void recommence() { m_montre.invalidate(); }

private:
    static constexpr qint64 kPasMs = 50;
    QElapsedTimer m_montre;
};

class frmProgression : public QDialog
{
    Q_OBJECT
public:
    explicit frmProgression(QWidget *parent = nullptr);

    QLabel *Label1;
    ZebButton6 *cmdAnnuler;

public slots:
    void cmdAnnuler_Click();

protected:
    // No frame and no close box: Escape and close requests do nothing.
    void reject() override {}

private:
    void Form_Load();
};
