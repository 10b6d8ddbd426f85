#pragma once

#include <QDialog>

#include <functional>
#include <initializer_list>
#include <utility>

class QCloseEvent;
class QComboBox;
class QKeyEvent;

// An entry window that its own code closes, once (Unload), and whose close
// box and Escape key are its Cancel button: the work Cancel does on the way
// out (the due check after a store, the entry state put to rest) is not
// skipped by closing the window another way.
class FenetreSaisie : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    // True once the window was unloaded (closed by its own code).
    bool Decharge() const { return m_decharge; }

protected:
    // Closes the window the first time; the caller's code after it still runs.
    void Unload();
    // What the window's Cancel button does.
    virtual void annule() = 0;
    // Sends the control's events to eventFilter, those of an editable
    // combo's text box too.
    void surveille(QWidget *control);
    // The control an event went to: the combo for the text box inside it.
    static QObject *controleSurveille(QObject *watched);
    // A key come up in a watched box: the city and the comment keep to their
    // lengths; a combo that completes to one of its entries runs what
    // choosing that entry runs. Typing in a combo's text box reaches the
    // combo too: the key is taken once, from the combo.
    using ChoixCombo = std::pair<QComboBox *, std::function<void()>>;
    static void toucheRelachee(QObject *watched, const QKeyEvent &key, QComboBox *ville, QWidget *commentaire,
                               std::initializer_list<ChoixCombo> choix);

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    bool m_decharge = false;
    QObject *m_touches = nullptr;
};
