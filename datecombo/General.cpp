/*
 * Builds a modal dialog that edits the settings of one date combo, the first of the selection it
 * is given. SelectionChanged copies the control's values into the fields, the widgets' signals
 * record edits in m_changed, and OK or Apply go through applyReportingErrors to ApplyChanges,
 * which converts the texts and calls the control's setters. m_filling keeps the copying itself
 * from counting as an edit. A text that does not convert raises a VbError, which ends in a message
 * box and leaves the dialog open.
 */
#include "datecombo/General.h"

#include "datecombo/DateLocale.h"
#include "datecombo/ZebCbDate.h"
#include "platform/Modal.h"
#include "platform/VbError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace {
QGroupBox *frame(const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    QPalette palette = box->palette();
    palette.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    box->setPalette(palette);
    return box;
}

// Takes a decimal point whatever the user's locale and rounds to a whole number, halves going to
// the even neighbour under the default rounding mode: 1900.5 gives 1900, 1901.5 gives 1902. Blank
// or non-numeric text is a type mismatch.
int16_t toInteger(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw VbError(VbErr::kTypeMismatch);
    // The range is tested on the rounded double, before the cast, because casting a value outside
    // int16_t is undefined.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        throw VbError(VbErr::kOverflow);
    return static_cast<int16_t>(rounded);
}

// A comma counts as a decimal point, so "17,5" and "17.5" both give 17.5; "1.234,5" becomes
// "1.234.5" and is a type mismatch.
float toSingle(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const float value = QLocale::c().toFloat(t, &ok);
    if (!ok)
        throw VbError(VbErr::kTypeMismatch);
    return value;
}
} // namespace

General::General(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("General"));
    setWindowTitle(QStringLiteral("Général"));

    QGroupBox *control = frame(QStringLiteral("Control"), this);
    Label2 = new QLabel(QStringLiteral("&ButtonWidth"), control);
    txtButtonWidth = new QLineEdit(control);
    Label2->setBuddy(txtButtonWidth);
    chkEnabled = new QCheckBox(QStringLiteral("&Enabled"), control);
    chkLocked = new QCheckBox(QStringLiteral("&Locked"), control);
    lblToolTipText = new QLabel(QStringLiteral("ToolTipText:"), control);
    auto *controlGrid = new QGridLayout(control);
    controlGrid->addWidget(Label2, 0, 0);
    controlGrid->addWidget(chkEnabled, 0, 1);
    controlGrid->addWidget(txtButtonWidth, 1, 0);
    controlGrid->addWidget(chkLocked, 1, 1);
    controlGrid->addWidget(lblToolTipText, 2, 0, 1, 2);

    QGroupBox *format = frame(QStringLiteral("DateFormat"), this);
    lblSample = new QLabel(QStringLiteral("&Sample:"), format);
    Text1 = new QLineEdit(format);
    Text1->setReadOnly(true);
    lblSample->setBuddy(Text1);
    Label1 = new QLabel(QStringLiteral("&DateFormat:"), format);
    cmbDatesFormat = new QComboBox(format);
    // Each item's data equals its index and the DateFormat number: SelectionChanged selects by
    // index, ApplyChanges and the sample read the data.
    cmbDatesFormat->addItem(QStringLiteral("0 - Short Date"), 0);
    cmbDatesFormat->addItem(QStringLiteral("1 - Long Date"), 1);
    Label1->setBuddy(cmbDatesFormat);
    auto *formatGrid = new QVBoxLayout(format);
    formatGrid->addWidget(lblSample);
    formatGrid->addWidget(Text1);
    formatGrid->addWidget(Label1);
    formatGrid->addWidget(cmbDatesFormat);

    QGroupBox *years = frame(QStringLiteral("Calendar and ComboBox"), this);
    Label3 = new QLabel(QStringLiteral("&MinYear:"), years);
    txtMinYear = new QLineEdit(years);
    Label3->setBuddy(txtMinYear);
    Label4 = new QLabel(QStringLiteral("Ma&xYear:"), years);
    txtMaxYear = new QLineEdit(years);
    Label4->setBuddy(txtMaxYear);
    auto *yearGrid = new QVBoxLayout(years);
    yearGrid->addWidget(Label3);
    yearGrid->addWidget(txtMinYear);
    yearGrid->addWidget(Label4);
    yearGrid->addWidget(txtMaxYear);

    const QList<QPair<QWidget *, const char *>> names = {{Label2, "Label2"},
                                                         {txtButtonWidth, "txtButtonWidth"},
                                                         {chkEnabled, "chkEnabled"},
                                                         {chkLocked, "chkLocked"},
                                                         {lblToolTipText, "lblToolTipText"},
                                                         {lblSample, "lblSample"},
                                                         {Text1, "Text1"},
                                                         {Label1, "Label1"},
                                                         {cmbDatesFormat, "cmbDatesFormat"},
                                                         {Label3, "Label3"},
                                                         {Label4, "Label4"},
                                                         {txtMinYear, "txtMinYear"},
                                                         {txtMaxYear, "txtMaxYear"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    // OK closes the dialog only when everything was written; after a conversion error it stays
    // open for correction.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (applyReportingErrors())
            accept();
    });
    // Cancel drops only the edits not yet written; what an earlier Apply wrote to the control
    // stays.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { applyReportingErrors(); });

    auto *grid = new QGridLayout;
    grid->addWidget(control, 0, 0);
    grid->addWidget(format, 1, 0);
    grid->addWidget(years, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // clicked comes from the user alone, not from setChecked, so filling the boxes does not reach
    // edited().
    connect(chkEnabled, &QCheckBox::clicked, this, &General::edited);
    connect(chkLocked, &QCheckBox::clicked, this, &General::edited);
    // textChanged also fires for setText, which is why edited() has to look at m_filling.
    for (QLineEdit *edit : {txtButtonWidth, txtMinYear, txtMaxYear})
        connect(edit, &QLineEdit::textChanged, this, &General::edited);
    // Connected after the items are in: adding the first item already moves the current index from
    // -1 to 0 and would run the slot.
    connect(cmbDatesFormat, &QComboBox::currentIndexChanged, this, &General::cmbDatesFormat_Click);
}

int General::showFor(const QList<ZebCbDate *> &selection, QWidget *parent)
{
    General page(parent);
    page.SelectionChanged(selection);
    return Modal::exec(page);
}

// Writes the first control's value in the format asked for, which may differ from the control's
// own; empty when there is no control or it has been destroyed.
QString General::sample(int dateFormat) const
{
    const ZebCbDate *first = m_selection.value(0);
    if (!first)
        return {};
    const DateLocale locale = DateLocale::current();
    const QDate date = Ole::toDate(first->Value());
    return dateFormat == 1 ? locale.longText(date) : locale.shortText(date);
}

// An empty selection or a null first entry leaves the fields and the earlier selection as they
// were.
void General::SelectionChanged(const QList<ZebCbDate *> &selection)
{
    if (selection.isEmpty() || !selection.first())
        return;
    // m_selection has to be filled before the fields, since sample() reads the control from it.
    m_selection.clear();
    for (ZebCbDate *control : selection)
        m_selection.append(control);
    const ZebCbDate *first = selection.first();
    // From here to the reset below, the signals raised by setText and setCurrentIndex are ignored.
    m_filling = true;
    Text1->setText(sample(first->DateFormat()));
    txtMaxYear->setText(QString::number(first->MaxYear()));
    txtMinYear->setText(first->MinYear().toString());
    txtButtonWidth->setText(QString::number(static_cast<double>(first->ButtonWidth())));
    chkLocked->setChecked(first->Locked());
    chkEnabled->setChecked(first->Enabled());
    cmbDatesFormat->setCurrentIndex(first->DateFormat());
    m_filling = false;
    m_changed = false;
}

void General::edited()
{
    if (!m_filling)
        m_changed = true;
}

// Shows the sample in the picked format at once; the control keeps its old format until
// ApplyChanges.
void General::cmbDatesFormat_Click()
{
    if (m_filling)
        return;
    m_changed = true;
    Text1->setText(sample(cmbDatesFormat->currentData().toInt()));
}

void General::ApplyChanges()
{
    ZebCbDate *first = m_selection.value(0);
    if (!first)
        return;
    // Setters run in this order, and a throw on the way skips the reset of m_changed, so the next
    // OK or Apply writes all the values again.
    first->setMaxYear(toInteger(txtMaxYear->text()));
    // The lower bound is handed over as typed text, without toInteger, unlike the upper one.
    first->setMinYear(txtMinYear->text());
    first->setButtonWidth(toSingle(txtButtonWidth->text()));
    first->setLocked(chkLocked->isChecked());
    first->setEnabledValue(chkEnabled->isChecked());
    first->setDateFormat(static_cast<int16_t>(cmbDatesFormat->currentData().toInt()));
    m_changed = false;
}

bool General::applyReportingErrors()
{
    // With nothing edited this counts as success, so OK closes the page without calling a setter.
    if (!m_changed)
        return true;
    try {
        ApplyChanges();
        return true;
    } catch (const VbError &error) {
        Modal::msgBox(QStringLiteral("%1 (%2)").arg(error.number()).arg(error.description()), Modal::Exclamation,
                      windowTitle());
        return false;
    }
}
