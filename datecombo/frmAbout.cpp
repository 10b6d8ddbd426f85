/*
 * Builds the fixed-size about dialog and makes two plain labels act as links. The constructor
 * creates the labels and the button, and installs the dialog as event filter on both link labels.
 * Their mouse releases then reach eventFilter, which calls the matching click slot, and that slot
 * gives the label's own text to the desktop to open.
 */
#include "datecombo/frmAbout.h"

#include "datecombo/ZebComboDate6.h"
#include "platform/VbColor.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The library's links.
const QString kEmail = QStringLiteral("zebcombodate6@example.org");
const QString kUrl = QStringLiteral("https://www.example.org/zebcombodate6");

void colour(QLabel *label, int32_t vbColour)
{
    // Works on a copy of the label's palette, so its other colour roles stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, VbColor::toQColor(vbColour));
    label->setPalette(palette);
}
} // namespace

frmAbout::frmAbout(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("À propos de ") + ZebComboDate6::kFileName);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // With version 1.0.0 the caption ends in ".ocx  V1.0.0".
    lblControlInfo = new QLabel(ZebComboDate6::kFileName + QStringLiteral(".ocx  V%1.%2.%3")
                                                               .arg(ZebComboDate6::kMajor)
                                                               .arg(ZebComboDate6::kMinor)
                                                               .arg(ZebComboDate6::kRevision),
                                this);
    lblControlInfo->setObjectName(QStringLiteral("lblControlInfo"));
    QFont bold = lblControlInfo->font();
    bold.setBold(true);
    lblControlInfo->setFont(bold);
    colour(lblControlInfo, 0x00800000);

    lblEmail = new QLabel(kEmail, this);
    lblEmail->setObjectName(QStringLiteral("lblEmail"));
    lblUrl = new QLabel(kUrl, this);
    lblUrl->setObjectName(QStringLiteral("lblUrl"));
    // QLabel has no clicked signal, so the filter is what makes these two labels respond to a
    // click.
    for (QLabel *link : {lblEmail, lblUrl}) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    // The literal is above the int32_t maximum, hence the unsigned suffix and the cast.
    colour(lblEmail, static_cast<int32_t>(0x8000000Du));
    colour(lblUrl, 0x00FF0000);

    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);

    auto *texts = new QVBoxLayout;
    texts->addWidget(lblControlInfo);
    texts->addWidget(lblEmail);
    texts->addWidget(lblUrl);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(texts, 1);
    layout->addWidget(cmdOk, 0, Qt::AlignTop);
    // Twips at 15 to the pixel: 5145 / 15 = 343 wide and 1530 / 15 = 102 high.
    setFixedSize(5145 / 15, 1530 / 15);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button only; other buttons do nothing.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == lblEmail)
            lblEmail_Click();
        else if (watched == lblUrl)
            lblUrl_Click();
    }
    // Reached after a click too: the base class decides whether the label still gets the event.
    return QDialog::eventFilter(watched, event);
}

void frmAbout::lblEmail_Click()
{
    // No handler or a bad address: nothing is shown.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + lblEmail->text()));
}

void frmAbout::lblUrl_Click()
{
    // The result is ignored, so a failed opening leaves the dialog as it was.
    QDesktopServices::openUrl(QUrl(lblUrl->text()));
}

void frmAbout::cmdOk_Click()
{
    accept();
}
