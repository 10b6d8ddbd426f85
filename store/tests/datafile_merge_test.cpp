/*
 * Checks that a merge brings another file's vehicles, fields and records into the open data under
 * new ids and leaves the open file's own settings alone. Each test builds and saves the file to
 * merge with fichierFusionne, then calls ouvre: both work in the same global record store, and the
 * second wipes what the first put there, so the order matters. charger with -1 then merges the
 * saved file, and the tests read the globals and the boxes shown. The cases are a full merge done
 * twice, one with no vehicle slot left, and one whose password is first cancelled.
 */
#include "DataFileFixture_test.h"

#include "platform/ZebButton6.h"
#include "store/frmAskPassword.h"

#include <QLineEdit>

namespace {

class Fusion : public DataFileTest
{
protected:
    // The file merged: Van (clashing with the open Van) and Moto, two extra
    // fields of which one the open data has under another id, a fill-up of
    // a vehicle the file does not hold, a group.
    QString fichierFusionne(const QString &motDePasse = {})
    {
        vehicule(1, 1, QStringLiteral("Van"), QStringLiteral("AB-123"));
        vehicule(2, 2, QStringLiteral("Moto"), QStringLiteral("MO-1"));
        GLNbChamps = 2;
        GLDernierIdChamp = 8;
        GLLesChamps[1].id = 7;
        GLLesChamps[1].nom = QStringLiteral("Conducteur");
        GLLesChamps[1].type = 2;
        GLLesChamps[2].id = 8;
        GLLesChamps[2].nom = QStringLiteral("Péage");
        GLLesVehicules[1].champsPlein[1] = tLibelle30{7, QStringLiteral("Paul")};
        GLLesVehicules[1].champsPlein[2] = tLibelle30{8, QStringLiteral("0")};
        tPlein avecChamps = plein(1, jour(2023, 1, 1), 100, 30);
        // Three entries for two values: the values are addressed from 1, like GLLesChamps, and
        // entry 0 stays blank.
        avecChamps.champs.assign(3, tLibelle30{});
        avecChamps.champs[1] = tLibelle30{7, QStringLiteral("Paul")};
        avecChamps.champs[2] = tLibelle30{8, QStringLiteral("4")};
        // No vehicle of this file has id 9, so that fill-up has nothing to follow and must be
        // dropped by the merge; those of 1 and 2 go with Van and Moto.
        pleins({avecChamps, plein(2, jour(2023, 1, 2), 10, 5), plein(9, jour(2023, 1, 3), 20, 5)});
        ajouteReparation(depense(2, jour(2023, 2, 1)));
        GLLesGroupes[1].nom = QStringLiteral("Motos");
        GLLesGroupes[1].idVehicules[1] = 2;
        if (!motDePasse.isEmpty())
            GLMotsDePasse[1] = FormeSureMotDePasse(motDePasse, 1000);
        const QString path = chemin(QStringLiteral("Fusion.vkd"));
        sauver(path);
        return path;
    }

    // The open data: Van and Break, one extra field, a group, a password.
    void ouvre()
    {
        resetRecordStore();
        vehicule(1, 1, QStringLiteral("Van"), QStringLiteral("AB-123"));
        // Slot and id differ on purpose: slot 2 holds id 3, so a merge has to number on from 4,
        // not from the count of vehicles.
        vehicule(2, 3, QStringLiteral("Break"), QStringLiteral("BR-1"));
        GLIdVehiculeCourant = 3;
        GLNbChamps = 1;
        GLDernierIdChamp = 2;
        GLLesChamps[1].id = 2;
        GLLesChamps[1].nom = QStringLiteral("Conducteur");
        GLLesChamps[1].type = 2;
        pleins({plein(3, jour(2022, 6, 1), 5000, 40)});
        GLLesGroupes[1].nom = QStringLiteral("Famille");
        GLMotsDePasse[1] = FormeSureMotDePasse(QStringLiteral("ouvert"), 1000);
        GLNiveauAcces = 3;
        GLNomBase = QStringLiteral("Ouvert.vkd");
        GLCheminBase = dossier.path();
        GLDateCreationBase = jour(2001, 1, 1);
        // Cleared last, so that a -1 found later comes from the merge and not from this set-up.
        BaseModifiee = 0;
    }

    // Scans from slot 1 and gives the first whose trimmed name matches. 0 means that no vehicle
    // has the name; it can't be mistaken for a slot, as these start at 1.
    int16_t slotNomme(const QString &name) const
    {
        for (int slot = 1; slot <= NbMaxVehicules; ++slot)
            if (GLLesVehicules[slot].nom.trimmed() == name)
                return static_cast<int16_t>(slot);
        return 0;
    }
};

} // namespace

TEST_F(Fusion, LesVehiculesPrennentDeNouveauxIdsEtLesNomsEnDoubleUnSuffixe)
{
    const QString path = fichierFusionne();
    ouvre();
    const QString motDePasse = GLMotsDePasse[1];
    // Two boxes need an answer: one for the renamed Van, one for the single fill-up left out.
    okPour(2);
    charger(path, -1);
    const QStringList shown = Modal::shownPrompts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], Msg(411, QStringLiteral("Van"), QStringLiteral("Van")) + QStringLiteral("_1 >."));
    EXPECT_EQ(shown[1], Msg(900, Msg(298) + QStringLiteral(" : 1")));

    const int16_t van = slotNomme(QStringLiteral("Van_1"));
    const int16_t moto = slotNomme(QStringLiteral("Moto"));
    ASSERT_NE(van, 0);
    ASSERT_NE(moto, 0);
    EXPECT_EQ(GLLesVehicules[van].id, 4);
    EXPECT_EQ(GLLesVehicules[moto].id, 5);
    EXPECT_EQ(GLDernierIdVehicule, 5);
    // The renumbering can still be asked for after the merge: old id 1 became 4, 2 became 5, and
    // 9, which had no vehicle, gives 0.
    EXPECT_EQ(NouvelIdFusion(2, 1), 4);
    EXPECT_EQ(NouvelIdFusion(2, 2), 5);
    EXPECT_EQ(NouvelIdFusion(2, 9), 0);

    // The open data's fields stay; the merged file's are mapped onto them by
    // name, a new one takes the next id.
    ASSERT_EQ(GLNbChamps, 2);
    EXPECT_EQ(GLLesChamps[1].id, 2);
    EXPECT_EQ(GLLesChamps[2].id, 3);
    EXPECT_EQ(GLLesChamps[2].nom.trimmed(), QStringLiteral("Péage"));
    EXPECT_EQ(GLDernierIdChamp, 3);
    EXPECT_EQ(GLLesVehicules[van].champsPlein[1], (tLibelle30{2, QStringLiteral("Paul")}));
    EXPECT_EQ(GLLesVehicules[van].champsPlein[2], (tLibelle30{3, QStringLiteral("0")}));

    // The fill-up of no vehicle is left out, the others follow their vehicle.
    ASSERT_EQ(GLNbPleins, 3);
    // The total of 3 is the open fill-up plus two of the three merged ones. Just one of them
    // belongs to Van_1, and its field ids 7 and 8 must have become 2 and 3.
    int merged = 0;
    for (int i = 0; i < GLNbPleins; ++i) {
        const tPlein &p = GLLesPleins[i];
        EXPECT_TRUE(p.idVehicule == 3 || p.idVehicule == 4 || p.idVehicule == 5) << p.idVehicule;
        if (p.idVehicule == 4) {
            ++merged;
            EXPECT_EQ(p.champs[1], (tLibelle30{2, QStringLiteral("Paul")}));
            EXPECT_EQ(p.champs[2], (tLibelle30{3, QStringLiteral("4")}));
        }
    }
    EXPECT_EQ(merged, 1);
    ASSERT_EQ(GLNbReparations, 1);
    EXPECT_EQ(GLLesReparations[0].idVehicule, 5);

    // What belongs to the open file stays.
    EXPECT_EQ(GLMotsDePasse[1], motDePasse);
    EXPECT_EQ(GLNiveauAcces, 3);
    EXPECT_EQ(GLNomBase, QStringLiteral("Ouvert.vkd"));
    EXPECT_EQ(GLDateCreationBase, jour(2001, 1, 1));
    EXPECT_EQ(GLIdVehiculeCourant, 3);
    EXPECT_EQ(GLLesGroupes[1].nom.trimmed(), QStringLiteral("Famille"));
    EXPECT_TRUE(GLLesGroupes[2].nom.isBlank());
    EXPECT_EQ(BaseModifiee, -1);
    EXPECT_EQ(GLNbOuvertures, 0);
    EXPECT_EQ(selection.text(), GLLibelleTousVehicules);

    // The same file once more: Van and Van_1 are both taken, so the suffix moves on to _2, and
    // Moto now clashes too. Two renames and the dropped fill-up make three boxes, and the new ids
    // are 6 and 7.
    okPour(3);
    charger(path, -1);
    EXPECT_NE(slotNomme(QStringLiteral("Van_2")), 0);
    EXPECT_NE(slotNomme(QStringLiteral("Moto_1")), 0);
    EXPECT_EQ(GLDernierIdVehicule, 7);
}

TEST_F(Fusion, CeQuiNeTrouvePasDePlaceEstSignaleEtLaisse)
{
    const QString path = fichierFusionne();
    ouvre();
    // Slots 1 and 2 are in use, so filling the others leaves no room. Ids of slot + 10, 13 for
    // slot 3, keep clear of the open ids 1 and 3.
    for (int slot = 3; slot <= NbMaxVehicules; ++slot)
        vehicule(slot, static_cast<int16_t>(slot + 10), QStringLiteral("V%1").arg(slot));
    const int16_t pleinsAvant = GLNbPleins;
    okPour(1);
    charger(path, -1);
    // With neither vehicle placed, their records have no owner: all three fill-ups and the one
    // expense are left out and counted in the box.
    const QString text = dernierMessage();
    for (const QString &part : {QStringLiteral("Van (AB-123)"), QStringLiteral("Moto (MO-1)"),
                                Msg(298) + QStringLiteral(" : 3"), Msg(271) + QStringLiteral(" : 1")})
        EXPECT_TRUE(text.contains(part)) << text.toStdString();
    EXPECT_EQ(GLNbPleins, pleinsAvant);
    EXPECT_EQ(GLNbReparations, 0);
    EXPECT_EQ(slotNomme(QStringLiteral("Moto")), 0);
}

TEST_F(Fusion, AnnulerLeMotDePasseNAnnuleQueLaFusion)
{
    const QString path = fichierFusionne(QStringLiteral("secret"));
    ouvre();
    const QString motDePasse = GLMotsDePasse[1];
    // Plays a user who closes the password window. It must be queued before charger, which is what
    // opens that window.
    Modal::queueHandler(QStringLiteral("frmAskPassword"), [](QDialog &d) {
        d.reject();
        return d.result();
    });
    okPour(1);
    charger(path, -1);
    EXPECT_EQ(dernierMessage(), Msg(705));
    EXPECT_TRUE(mainWindowLink.Tag.isEmpty());
    // Nothing came in and nothing was lost: Break keeps slot 2, the one fill-up is there and the
    // base is not marked modified.
    EXPECT_EQ(slotNomme(QStringLiteral("Break")), 2);
    EXPECT_EQ(slotNomme(QStringLiteral("Moto")), 0);
    EXPECT_EQ(GLNbPleins, 1);
    EXPECT_EQ(GLNomBase, QStringLiteral("Ouvert.vkd"));
    EXPECT_EQ(BaseModifiee, 0);

    Modal::queueHandler(QStringLiteral("frmAskPassword"), [](QDialog &d) {
        return tapeMotDePasse(static_cast<frmAskPassword &>(d), QStringLiteral("secret"));
    });
    okPour(2);
    charger(path, -1);
    EXPECT_NE(slotNomme(QStringLiteral("Moto")), 0);
    // The password typed only lets the merged file be read; the open data keeps its own password
    // slot and access level.
    EXPECT_EQ(GLMotsDePasse[1], motDePasse);
    EXPECT_EQ(GLNiveauAcces, 3);
}
