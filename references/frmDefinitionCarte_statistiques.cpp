// The map window's statistics: the shares on the labels, the rankings, and
// the printing of both.
#include "references/frmDefinitionCarte.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "references/PartsDepartements.h"
#include "store/Impression.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

#include <cmath>

namespace {
// update_carte compares the combo's text with this string character for character, so the entry
// that stands for the whole fleet must be spelled the same.
const QString kTousVehicules = QStringLiteral("*** Tous les véhicules ***");
}

// The repaint is immediate because the caller then computes without returning to the event loop,
// so a queued paint would come too late. Each call with true needs one with false to clear the
// label, the cursor and the main window's message.
void frmDefinitionCarte::AfficheAttente(bool show)
{
    lblMessage->setVisible(show);
    if (show) {
        lblMessage->raise();
        setCursor(Qt::WaitCursor);
        repaint();
    } else {
        unsetCursor();
    }
    MainWindowLink::call(mainWindowLink.message, show ? Msg(80) : QString());
}

void frmDefinitionCarte::cboVehicule_Click()
{
    // A text that matches no vehicle leaves IndexVehiculeCarte as it was; update_carte looks at
    // the text itself to recognise the entry for all vehicles.
    if (const int16_t slot = IndexVehiculeNomImmat(trimBlanks(comboText(cboVehicule))); slot > 0)
        IndexVehiculeCarte = slot;
    cboVehicule->setStyleSheet(QString());
    update_carte();
}

void frmDefinitionCarte::update_carte()
{
    if (NomCarte.isEmpty())
        return;
    // Starts as true so that the country notice appears only when CalculeParts has reported it,
    // not when the block ends before that.
    bool paysTrouve = true;
    GLTrap(QStringLiteral("update_carte"), [&] {
        AfficheAttente(true);
        lstTopDepartement->clear();
        lstAutreDepartement->clear();
        SelectionCarte s;
        s.pleins = optPLein->isChecked();
        s.tousVehicules = comboText(cboVehicule) == kTousVehicules;
        s.vehicule = IndexVehiculeCarte;
        s.zerosInvisibles = chkZero->isChecked();
        s.parDepartement = optDepartement->isChecked();
        const PartsCarte parts = CalculeParts(NomCarte, DepartementsCarte, s);
        paysTrouve = parts.paysTrouve;
        for (int n = 1; n <= kNbDepartements; ++n) {
            QLabel *label = lblref[n];
            if (!label)
                continue;
            const EtiquetteCarte &e = parts.etiquettes[n];
            label->setVisible(e.visible);
            if (e.visible) {
                label->setText(e.texte);
                label->setToolTip(e.bulle);
                label->adjustSize();
            }
        }
        lstTopDepartement->addItems(parts.classement);
        lstAutreDepartement->addItems(parts.autres);
        AfficheAttente(false);
    });
    if (!paysTrouve)
        OrvMesgBox(Msg(622), 64, Msg(1));
}

void frmDefinitionCarte::cmdImprimer_Click()
{
    imprimeCarte(printer());
}

void frmDefinitionCarte::imprimeCarte(Printer &p)
{
    MainWindowLink::call(mainWindowLink.message, Msg(164, p.DeviceName()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    imprimeJob(QStringLiteral("cmdImprimer_Click"), p, [&] {
        const int lignes1 = lstTopDepartement->count();
        const int lignes2 = lstAutreDepartement->count();
        // The total must be known before the first footer, so it is worked out from the line
        // counts at 47 lines a page. With 10 and 20 lines, 30 / 47 + 1 = 1.64 rounds to 2, and the
        // remainder 10 is below 23.5, which makes 3. With 40 and 40, 2.70 rounds to 3 and stays 3.
        int16_t total = static_cast<int16_t>(std::nearbyint((lignes1 + lignes2) / 47.0 + 1));
        if (lignes1 % 47 < 23.5)
            ++total;
        int16_t page = 1;
        p.setOrientation(Printer::kLandscape);
        // Lowest position for list lines, one inch (1440 twips) above the bottom. It is read after
        // the orientation is set, so that it measures the landscape page.
        const double bas = p.ScaleHeight() + p.ScaleTop() - 1440;
        if (const QPixmap image = Image1->pixmap(); !image.isNull())
            p.PaintPicture(image.toImage(), 1500, 500, 10068, 9195);
        else
            p.Line(1500, 500, 1500 + 10068, 500 + 9195, 0, DrawSurface::Box::Outline);
        p.setFontSize(10);
        p.Print();
        p.setCurrentX(1000);
        p.Print(Msg(81) + comboText(cboVehicule));
        const int16_t slot = IndexPays(NomCarte);
        // Without a slot for the country the loop does not run and the map prints without labels.
        for (int n = 1; slot > 0 && n <= kNbDepartements; ++n) {
            QLabel *label = lblref[n];
            if (GLLesPays[slot].departements[n].isBlank() || !label || label->isHidden())
                continue;
            // Screen positions become page positions by a fixed shift: a label 3000 twips from the
            // left prints at 4320.
            const double x = twips(label->x()) + 1200 + 120;
            const double y = twipsY(label->y()) + 240;
            const int32_t couleur = label->property("couleur").toInt();
            if (couleur != kCouleurFenetre) {
                p.setFillStyle(DrawSurface::kFillSolid);
                p.Line(x, y, x + 855, y + 255, couleur, DrawSurface::Box::Filled);
            }
            // The fill style carries over from one drawing to the next, so it goes back to
            // transparent before the outline.
            p.setFillStyle(DrawSurface::kFillTransparent);
            p.Line(x, y, x + 855, y + 255, 0, DrawSurface::Box::Outline);
            p.setCurrentX(x + 200);
            p.setCurrentY(y);
            p.Print(label->text());
        }
        printBasPage(1000, static_cast<float>(bas), page, total, p);
        p.NewPage();
        p.setCurrentX(1000);
        p.setCurrentY(1000);
        // Prints a title and its rows from the current height, so the second list follows the
        // first on the same page. The height is tested after each row, and a full page gets its
        // footer before the next one starts.
        auto liste = [&](const QString &titre, const QListWidget *l) {
            p.setCurrentX(1000);
            p.Print(titre);
            for (int i = 0; i < l->count(); ++i) {
                p.setCurrentX(1000);
                p.Print(l->item(i)->text());
                if (p.CurrentY() >= bas) {
                    printBasPage(1000, static_cast<float>(bas), page, total, p);
                    p.NewPage();
                    p.setCurrentY(1000);
                }
            }
        };
        liste(Frame4->title(), lstTopDepartement);
        p.Print();
        liste(Frame5->title(), lstAutreDepartement);
        p.Print();
        printBasPage(1000, static_cast<float>(bas), page, total, p);
    });
    MainWindowLink::call(mainWindowLink.message, QString());
    QApplication::restoreOverrideCursor();
}
