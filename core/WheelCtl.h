#pragma once

#include <QWidget>
#include <cstdint>

// The invisible wheel control of the main window and of the summary window:
// the hook hands it the wheel turns meant for its window's grid, and it
// raises them as WheelRotate. It removes its window's hook when it goes.
class WheelCtl : public QWidget
{
    Q_OBJECT
public:
    explicit WheelCtl(QWidget *parent = nullptr);
    ~WheelCtl() override;

    // Installs the wheel hook for this control's window; returns its handle.
    int32_t Hook();
    int32_t hookHandle() const { return m_hook; }
    void unHook();
    void WheelMoved(int32_t delta, int32_t shift, int32_t x, int32_t y);

signals:
    void WheelRotate(int32_t delta, int32_t shift, int32_t x, int32_t y);

private:
    int32_t m_hook = 0;
};

// The grid row a wheel turn leads to: step rows down when delta is 0 or
// less, up otherwise, kept within firstRow..lastRow.
int32_t ligneApresMolette(int32_t row, int32_t delta, int32_t step, int32_t firstRow, int32_t lastRow);
// The rows per notch of the summary grid for n rows per notch set by the
// user: (n + 1) / 2 when n is odd, n / 2 - 1 when even, at least 1.
int32_t pasMoletteSynthese(int32_t n);
