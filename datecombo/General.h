#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class ZebCbDate;

// The property page "General" of the date combo: button width, enabled and
// locked states, date format with a sample, and the year bounds. It works on
// the first control of the selection and writes through the control's own
// setters, which apply their rules.
class General : public QDialog
{
    Q_OBJECT
public:
    explicit General(QWidget *parent = nullptr);

    // Shows the page for the selection (modally, through the modal helper);
    // OK and Apply write the edits to the first control.
    static int showFor(const QList<ZebCbDate *> &selection, QWidget *parent);

    void SelectionChanged(const QList<ZebCbDate *> &selection);
    // Raises the conversion error of the first value that does not convert;
    // the values before it are applied, those after it are not.
    void ApplyChanges();
    bool Changed() const { return m_changed; }

    QLabel *Label2;
    QLineEdit *txtButtonWidth;
    QCheckBox *chkEnabled;
    QCheckBox *chkLocked;
    QLabel *lblToolTipText;
    QLabel *lblSample;
    QLineEdit *Text1;
    QLabel *Label1;
    QComboBox *cmbDatesFormat;
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *txtMinYear;
    QLineEdit *txtMaxYear;
    QDialogButtonBox *buttons;

private slots:
    void cmbDatesFormat_Click();
    void edited();

private:
    bool applyReportingErrors();
    QString sample(int dateFormat) const;

    QList<QPointer<ZebCbDate>> m_selection;
    bool m_changed = false;
    bool m_filling = false;
};
