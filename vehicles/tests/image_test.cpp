/*
 * Tests how a vehicle's picture is fitted to its box, picked from disk, stored with the vehicle
 * and removed again. The frame arithmetic is checked directly on numbers, while the other tests
 * drive the vehicle window through its click handlers. Those handlers open modal dialogs, so
 * answers are queued before the click that will consume them. What the window holds (ImagePresente
 * and the box's bitmap) is compared with what reaches GLLesVehicules when the entry is validated.
 */
#include "VehiculesFixture_test.h"

#include "core/Translate.h"
#include "platform/PictureBox.h"
#include "platform/VbError.h"
#include "vehicles/Vehicules.h"
#include "vehicles/frmCopier.h"
#include "vehicles/frmVehicule.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

TEST_F(VehiculesTest, UneImageEstAjusteeALaBoiteSansDeformation)
{
    // pw and ph are the picture's size; attendu holds the two opposite corners of the frame, not a
    // corner and a size.
    struct Cas
    {
        const char *quoi;
        int pw, ph;
        CadreImage attendu;
    };
    // A box of 200 x 100 pixels.
    const Cas cas[] = {
        {"moitié dans les deux sens: taille naturelle, centrée", 100, 50, {50, 25, 150, 75}},
        {"deux fois plus large, moitié de haut: pleine largeur, centrée", 400, 50, {0, 37.5, 200, 62.5}},
        {"trop grande, plutôt large: rapport des largeurs", 800, 200, {0, 25, 200, 75}},
        {"trop grande, plutôt haute: rapport des hauteurs", 400, 400, {50, 0, 150, 100}},
        {"trop grande, rapports égaux: rapport des hauteurs", 400, 200, {0, 0, 200, 100}},
        {"trop haute seulement: pleine hauteur, centrée", 100, 200, {75, 0, 125, 100}},
        {"exactement la boîte", 200, 100, {0, 0, 200, 100}},
    };
    for (const Cas &c : cas) {
        // When a side exceeds the box, one ratio scales both sides: 400 x 50 is halved to 200 x
        // 25, which leaves 37.5 above and below. A picture that fits, such as 100 x 50, is not
        // enlarged.
        const CadreImage r = CadrageImage(200, 100, c.pw, c.ph);
        EXPECT_DOUBLE_EQ(r.x1, c.attendu.x1) << c.quoi;
        EXPECT_DOUBLE_EQ(r.y1, c.attendu.y1) << c.quoi;
        EXPECT_DOUBLE_EQ(r.x2, c.attendu.x2) << c.quoi;
        EXPECT_DOUBLE_EQ(r.y2, c.attendu.y2) << c.quoi;
    }
    // A width of zero gives no ratio to work with, so it raises an error instead of returning a
    // frame.
    EXPECT_THROW(CadrageImage(200, 100, 0, 10), VbError);
}

TEST_F(VehiculesTest, UneImageChoisieEstDessineeEtStockeeUnFichierAbsentNon)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("auto.bmp"));
    QImage rouge(100, 100, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    ASSERT_TRUE(rouge.save(fichier));

    frmVehicule f;
    f.cmdAjouter_Click();
    // The dialog returns a path where no file was written, so the click must leave the window
    // without a picture.
    Modal::queueAnswer(QStringLiteral("OpenFile"), dossier.filePath(QStringLiteral("absent.jpg")));
    f.Picture1_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(f.ImagePresente);

    Modal::queueAnswer(QStringLiteral("OpenFile"), fichier);
    f.Picture1_MouseDown(1, 0, 0, 0);
    ASSERT_TRUE(f.ImagePresente);
    const QImage boite = f.picture1->Image();
    EXPECT_EQ(boite.pixelColor(boite.width() / 2, boite.height() / 2), QColor(Qt::red));
    // The 100 x 100 picture keeps its proportions, so red fills the centre but does not reach
    // column 1.
    EXPECT_NE(boite.pixelColor(1, boite.height() / 2), QColor(Qt::red)) << "a square picture leaves the sides";

    // Right click, answer No: the picture stays.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::No);
    f.Picture1_MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(f.ImagePresente);

    f.txtNom->setText(QStringLiteral("Berline"));
    f.txtImmatriculation->setText(QStringLiteral("AB-1"));
    f.txtKmAcquisition->setText(QStringLiteral("0"));
    f.txtKilometrage->setText(QStringLiteral("0"));
    for (QLineEdit *e : {f.txtPleinDepart, f.txtConsommationMin, f.txtConsommationMax, f.txtVolumePrincipal})
        e->setText(QStringLiteral("1"));
    f.cboCarburant->setEditText(QStringLiteral("Gazole"));
    f.cmdValider_Click();
    ASSERT_EQ(NombreVehicules(), 1);
    // Flags follow the Visual Basic convention here: -1 is true and 0 is false.
    EXPECT_EQ(GLLesVehicules[1].aImage, -1);
    EXPECT_EQ(GLLesVehicules[1].image.size(), f.picture1->size()) << "the box's bitmap, not the file";

    // A file that is no picture is reported and leaves no picture.
    const QString faux = dossier.filePath(QStringLiteral("faux.jpg"));
    QFile texte(faux);
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("pas une image");
    texte.close();
    f.lstVehicule->setCurrentRow(0);
    f.cmdModifier_Click();
    // Modifying loads the stored picture back. Without this check, the final EXPECT_FALSE could
    // pass merely because no picture was there.
    ASSERT_TRUE(f.ImagePresente);
    Modal::queueAnswer(QStringLiteral("OpenFile"), faux);
    // The unreadable file triggers a message box, so its answer has to be queued along with the
    // file name.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    f.Picture1_MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(f.ImagePresente);
}

TEST_F(VehiculesTest, RetirerLesImagesEffaceDrapeauEtImage)
{
    for (int slot = 1; slot <= 3; ++slot) {
        tVehicule &v = vehicule(slot, static_cast<int16_t>(slot), QStringLiteral("V%1").arg(slot),
                                QStringLiteral("I%1").arg(slot));
        v.aImage = -1;
        v.image = QImage(4, 4, QImage::Format_RGB32);
    }
    frmVehicule f;
    f.lstVehicule->setCurrentRow(0);
    f.cmdModifier_Click();
    ASSERT_TRUE(f.ImagePresente);

    // The handler plays the user inside the selection dialog: it picks rows 0 and 2, which are V1
    // and V3, then validates. V2 is left out to show that unselected vehicles keep their picture.
    Modal::queueHandler(QStringLiteral("frmCopier"), [](QDialog &d) {
        auto &choix = static_cast<frmCopier &>(d);
        EXPECT_TRUE(choix.lstVehicule->isHidden());
        EXPECT_EQ(choix.windowTitle(), Msg(853));
        choix.lstVehicule2->item(0)->setSelected(true);
        choix.lstVehicule2->item(2)->setSelected(true);
        choix.cmdValider_Click();
        return d.result();
    });
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Yes);
    f.cmdDeleteAllPicture_Click();
    // The selection comes back through Tag as display texts, each followed by a bar, including the
    // last.
    EXPECT_EQ(f.Tag, QStringLiteral("V1 (I1)|V3 (I3)|"));
    for (const int slot : {1, 3}) {
        EXPECT_EQ(GLLesVehicules[slot].aImage, 0) << slot;
        EXPECT_TRUE(GLLesVehicules[slot].image.isNull()) << slot;
    }
    EXPECT_EQ(GLLesVehicules[2].aImage, -1);
    EXPECT_FALSE(f.ImagePresente) << "the detail shows V1: it must not store its picture back";
    EXPECT_EQ(BaseModifiee, -1);
}
