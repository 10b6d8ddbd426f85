/*
 * Gives tests two sources of data-file bytes. The fixture links its own widgets into
 * mainWindowLink, fills the global record store through remplitBase and has fichierCourant run the
 * real writer into memory. FichierAncien instead spells a file out by hand through BinaryWriter,
 * in layout order, and notes the offsets of chosen fields, which position and avecEntier then use
 * to change one 16-bit value. The store and the link are process-wide, so SetUp must come before
 * remplitBase, and TearDown must drop the link before the widgets die with the fixture.
 */
#pragma once

// Data-file tests: a scratch folder, the main window's selector, a data set
// holding every kind of record, and a writer of the older layouts.

#include "StoreFixture_test.h"

#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/BinaryIO.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/ZebButton6.h"
#include "store/AccesBase.h"
#include "store/Fichier.h"
#include "store/FichierDonnees.h"
#include "store/ListControls.h"
#include "store/MotDePasse.h"
#include "store/Sauvegarde.h"
#include "store/frmAskPassword.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>

class DataFileTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        InitMotDePasseDefaut();
        resetRecordStore();
        GLLibelleSelectionMultiple = QStringLiteral("Plusieurs véhicules");
        // This flag and the next two are held at 0 during a test; TearDown sets them to 1.
        Backup = 0;
        ControleEntretien = 0;
        GLRechercheInconnu = 0;
        GLRestaurationFaite = 0;
        AutoSaveValue = 10;
        GLNbOuvertures = 0;
        GLOuvertureCourante = 0;
        modes.addItems({Msg(544), Msg(545)});
        markAsCheckList(&liste);
        // These are plain pointers to members of the fixture, valid only until it is destroyed,
        // hence the reset in TearDown.
        mainWindowLink.cbovehicule = &selection;
        mainWindowLink.cboVehiculeGroupe = &modes;
        mainWindowLink.lstVehicule = &liste;
    }
    void TearDown() override
    {
        Backup = 1;
        ControleEntretien = 1;
        GLRechercheInconnu = 1;
        resetSauvegardes();
        // The lock of a file the test opened or saved goes with its folder;
        // the hooks a test set may name its own variables, gone by now.
        mainWindowLink = MainWindowLink{};
        libereBaseOuverte();
        StoreTest::TearDown();
    }

    QString chemin(const QString &name) const { return dossier.filePath(name); }

    static QByteArray octets(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened gives the same empty array as an empty file, so a test that
        // must tell them apart has to check existence itself.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void ecrit(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed ASSERT leaves only this helper, not the calling test, which runs on without the
        // file. Opening with WriteOnly truncates whatever the file held.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Answers the next message boxes with OK and gives back their texts.
    static void okPour(int n)
    {
        // Answers are queued ahead, so this has to be called before the action that opens the
        // boxes.
        for (int i = 0; i < n; ++i)
            Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), 1);
    }
    static QString dernierMessage()
    {
        const QStringList shown = Modal::shownPrompts();
        return shown.isEmpty() ? QString() : shown.last();
    }

    // A data set with every kind of record: two extra fields, a vehicle with
    // a picture, a periodic-cost slot with two dates and a dependent one,
    // extra-field choices and values, invoice lines, income, a group, and a
    // selector showing the vehicles with one of them unticked.
    void remplitBase()
    {
        GLDateCreationBase = jour(2020, 2, 29) + 0.5;
        // Equals the highest field id used below. The ids 3 and 5 differ from the slots 1 and 2,
        // so code that mixes up slot and id gives a visible difference.
        GLDernierIdChamp = 5;
        GLNbChamps = 2;
        GLLesChamps[1].id = 3;
        GLLesChamps[1].nom = QStringLiteral("Conducteur");
        GLLesChamps[1].type = 2;
        // Three elements give indexes 0 to 2; the choices start at 1 and element 0 stays blank.
        GLLesChamps[1].valeurs.assign(3, FixedText<30>());
        GLLesChamps[1].valeurs[1] = QStringLiteral("Paul");
        GLLesChamps[1].valeurs[2] = QStringLiteral("Marie-Hélène");
        GLLesChamps[2].id = 5;
        GLLesChamps[2].nom = QStringLiteral("Péage");
        GLLesChamps[2].type = 0;
        GLLesChamps[2].valeurs[0] = QStringLiteral("0");

        vehicule(1, 1, QStringLiteral("Berline"), QStringLiteral("AB-123"), 1200.5);
        tVehicule &v = GLLesVehicules[1];
        QImage image(5, 3, QImage::Format_RGB32);
        // Each pixel gets its own colour, so a flipped or shifted picture cannot pass for the
        // right one: (0,0) is 0,0,200 and (4,2) is 160,160,200.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.setPixel(x, y, qRgb(40 * x, 80 * y, 200));
        v.image = image;
        // Flags in these records use -1 for set and 0 for clear.
        v.aImage = -1;
        // The outer spaces and the accents are deliberate test matter: trimming or a wrong
        // character set would change the text.
        v.commentaire = QStringLiteral("  Révision à prévoir ");
        v.dateAchat = jour(2019, 5, 1);
        v.prixAchat = 15999.5f;
        v.nbDecimales = 1;
        v.reserve3 = 77;
        v.reserve5 = -5;
        tEntretienVehicule &vidange = v.frais[1];
        vidange.idEntretien = 12;
        vidange.periodeKm = 15000;
        vidange.declencheurKm = -1;
        vidange.commentaire = QStringLiteral("Huile 5W30");
        vidange.datesSpecifiques[1] = jour(2024, 6, 1);
        vidange.datesSpecifiques[2] = jour(2025, 6, 1);
        tEntretienVehicule &filtre = v.frais[2];
        filtre.idEntretien = 13;
        filtre.dependant = -1;
        // Names the parent by its idEntretien, 12, not by its slot, 1.
        filtre.idEntretienParent = 12;
        filtre.occurrences = 3;
        filtre.occurrencesRestantes = 2;
        v.champsPlein[1] = tLibelle30{3, QStringLiteral("Paul")};
        v.champsDepense[2] = tLibelle30{5, QStringLiteral("12")};
        vehicule(3, 4, QStringLiteral("Utilitaire"), QStringLiteral("CD-456"));
        // Matches the highest vehicle id, the 4 just given to the second vehicle; the fill-up,
        // expense and group below refer to it by that id.
        GLDernierIdVehicule = 4;
        GLIdVehiculeCourant = 1;

        tPlein p1 = plein(1, jour(2024, 1, 5), 1300, 40.5f);
        p1.commentaire = QStringLiteral("Autoroute");
        p1.champs.assign(3, tLibelle30{});
        p1.champs[1] = tLibelle30{3, QStringLiteral("Marie-Hélène")};
        p1.champs[2] = tLibelle30{5, QStringLiteral("42")};
        p1.reserve1 = 9;
        // Needs more than 32 bits, so a reader or writer that cuts the field short changes the
        // value.
        p1.reserve4 = 123456789012LL;
        p1.pieceJointe = QStringLiteral("/home/u/ticket.pdf");
        tPlein p2 = plein(1, jour(2024, 2, 5) + 0.75, 1900, 38);
        // Agrees with the readings: 1900 - 1300 is 600, and 38 over 600 is 6.33 per hundred, held
        // here as 6.3.
        p2.consommation = 6.3f;
        p2.distance = 600;
        // The braces copy p1 and p2, so every field has to be set before this call.
        pleins({p1, p2, plein(4, jour(2024, 2, 6), 50, 60)});

        tReparation r1 = depense(1, jour(2024, 3, 1), 250);
        // The two lines add up to the 250 of the expense: 1 x 80 plus 2 x 85.
        r1.lignes[1] = tLigneReparation{12, 1, 80, 0};
        r1.lignes[2] = tLigneReparation{13, 2, 85, 10};
        r1.champs.assign(2, tLibelle30{});
        // Field 5 sits at index 1 here but at index 2 in p1, so the stored id, not the position,
        // ties a value to its field.
        r1.champs[1] = tLibelle30{5, QStringLiteral("3,5")};
        tReparation r2 = depense(4, jour(2024, 3, 2), 1000);
        r2.recette = -1;
        r2.commentaire = QStringLiteral("Location");
        ajouteReparation(r1);
        ajouteReparation(r2);
        // Clears the mark on every expense just added; the records count from 1, and the loop
        // takes in slot 0 as well.
        for (int i = 0; i <= GLNbReparations; ++i)
            GLLesReparations[i].nouveau = 0;

        GLLesGroupes[2].nom = QStringLiteral("Famille");
        // Groups hold vehicle ids, here in descending order, so a sort on the way would show.
        GLLesGroupes[2].idVehicules[1] = 4;
        GLLesGroupes[2].idVehicules[2] = 1;

        RempliListeVehicules();
        setComboText(&modes, Msg(544));
        // Must follow RempliListeVehicules, which supplies the rows. The row is found by its full
        // label, name and plate; if that format changes, nothing is unticked and no error is
        // raised here.
        for (int i = 0; i < liste.count(); ++i)
            if (liste.item(i)->text() == QStringLiteral("Utilitaire (CD-456)"))
                setItemSelected(&liste, i, false);
    }

    // The file the current writer makes of the open data set.
    static QByteArray fichierCourant()
    {
        // The buffer writes straight into this array, so no disk file is needed; the content is
        // whatever the global store holds at the time of the call.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ecrireFichierDonnees(buffer);
        return bytes;
    }

    QTemporaryDir dossier;
    QComboBox modes;
    QListWidget liste;
    QLineEdit selection;
};

// A small data file in a given layout ("4.3", "4.4" or the current one),
// written field by field; named offsets let a test damage one field.
class FichierAncien
{
public:
    explicit FichierAncien(const QString &version) : m_version(version), m_out(m_buffer)
    {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::WriteOnly);
    }

    QByteArray construit(const MotsDePasse &motsDePasse = vides())
    {
        // Version 4.3 lacks four blocks: 20 bytes for the vehicle, 6 for its cost slot, 18 for the
        // fill-up and 18 for the expense. With the same passwords its file is thus 62 bytes
        // shorter than a 4.4 one.
        const bool v43 = m_version == kVersionDonnees43;
        const bool courant = m_version == kVersionDonneesCourante;
        m_out.writeFixedText(m_version, 5);
        m_out.writeDate(jour(2015, 1, 2));
        m_out.writeInteger(0);
        for (const QString &slot : motsDePasse) {
            // The current layout puts a used-or-not flag and a run of zero bytes, sized by the
            // salt and digest constants, before the 20-character text; older layouts have the text
            // alone.
            if (courant) {
                m_out.writeInteger(MotDePasseVide(slot) ? 0 : 1);
                m_out.writeBytes(QByteArray(4 + kTailleSelMotDePasse + kTailleEmpreinteMotDePasse, '\0'));
                m_out.writeFixedText(MotDePasseVide(slot) ? QString() : slot, 20);
            } else {
                m_out.writeFixedText(slot, 20);
            }
        }
        m_out.writeInteger(0); // last field id
        marque("GLNbChamps");
        m_out.writeInteger(0);
        marque("GLDernierIdVehicule");
        m_out.writeInteger(2); // last vehicle id
        marque("NombreVehicules");
        // Each count must match the number of records written after it, or all later fields shift.
        // One vehicle with id 2 also keeps count and id distinct.
        m_out.writeInteger(1);
        m_out.writeInteger(2); // default vehicle
        // The vehicle.
        marque("tVehicule.id");
        m_out.writeInteger(2);
        m_out.writeFixedText(QStringLiteral("Camping-car"), 30);
        m_out.writeFixedText(QStringLiteral("EF-789"), 15);
        m_out.writeDouble(50000);
        m_out.writeInteger(1);
        m_out.writeDate(jour(2010, 4, 1));
        m_out.writeSingle(30000);
        m_out.writeSingle(0);
        m_out.writeSingle(9);
        m_out.writeSingle(14);
        m_out.writeInteger(0);
        // The mark falls on the start of the counted text, where its length is, not on the first
        // letter.
        marque("tVehicule.commentaire");
        m_out.writeCountedText(QStringLiteral("Ancien"));
        m_out.writeDate(0);
        m_out.writeSingle(0);
        m_out.writeSingle(100);
        m_out.writeSingle(0);
        m_out.writeInteger(-1);
        m_out.writeInteger(0);
        m_out.writeDate(jour(2010, 4, 2));
        m_out.writeDouble(49000);
        m_out.writeBytes(QByteArray(1, '\0'));
        marque("tVehicule.aImage");
        // With 0 here no picture bytes follow, and the next field comes at once.
        m_out.writeInteger(0);
        if (!v43)
            m_out.writeBytes(QByteArray(20, '\x01')); // reserved fields, kept as read
        marque("tVehicule.frais");
        m_out.writeInteger(1);
        m_out.writeDouble(0);
        m_out.writeSingle(0);
        m_out.writeLong(0);
        m_out.writeDate(jour(2014, 1, 1));
        m_out.writeLong(20000);
        m_out.writeInteger(12);
        m_out.writeInteger(-1);
        m_out.writeInteger(0);
        m_out.writeDate(0);
        m_out.writeSingle(90);
        m_out.writeLong(0);
        m_out.writeLong(1);
        m_out.writeFixedText(QStringLiteral("Vidange"), 255);
        m_out.writeInteger(1);
        m_out.writeInteger(14);
        m_out.writeLong(3);
        if (!v43)
            m_out.writeBytes(QByteArray::fromHex("010007000201"));
        marque("datesSpecifiques");
        m_out.writeInteger(1);
        m_out.writeDate(jour(2016, 5, 5));
        // One fill-up.
        marque("GLNbPleins");
        m_out.writeInteger(1);
        m_out.writeDate(jour(2015, 3, 15));
        // The figures agree with one another: 60 at 1.5 make 90, 50500 less the vehicle's 50000 is
        // 500, and 60 over 500 is 12 per hundred.
        m_out.writeDouble(50500);
        m_out.writeSingle(60);
        m_out.writeSingle(90);
        m_out.writeInteger(1);
        m_out.writeSingle(1.5f);
        m_out.writeInteger(2);
        m_out.writeSingle(12);
        m_out.writeInteger(14);
        m_out.writeInteger(1);
        m_out.writeLong(3);
        marque("tPlein.commentaire");
        m_out.writeCountedText(QString());
        m_out.writeInteger(0);
        m_out.writeInteger(0);
        m_out.writeInteger(0);
        m_out.writeDouble(0);
        m_out.writeInteger(0);
        m_out.writeDouble(0);
        m_out.writeDouble(500);
        m_out.writeFixedText(QString(), 260);
        m_out.writeSingle(0);
        m_out.writeInteger(0);
        m_out.writeSingle(0);
        m_out.writeSingle(0);
        marque("tPlein.champs");
        m_out.writeInteger(0);
        if (!v43)
            m_out.writeBytes(QByteArray(18, '\0'));
        // One expense with one line.
        marque("GLNbReparations");
        m_out.writeInteger(1);
        m_out.writeDate(jour(2015, 4, 1));
        m_out.writeDouble(50600);
        m_out.writeSingle(120);
        m_out.writeInteger(2);
        marque("tReparation.lignes");
        m_out.writeInteger(1);
        // The same id 12 as in the vehicle's cost slot above, so the line refers to an entry the
        // file really has.
        m_out.writeInteger(12);
        m_out.writeSingle(120);
        m_out.writeSingle(1);
        m_out.writeSingle(0);
        m_out.writeInteger(14);
        m_out.writeInteger(1);
        m_out.writeLong(3);
        m_out.writeCountedText(QStringLiteral("Garage"));
        m_out.writeInteger(0);
        m_out.writeFixedText(QString(), 260);
        m_out.writeInteger(0);
        if (!v43)
            m_out.writeBytes(QByteArray(18, '\0'));
        marque("NombreGroupes");
        m_out.writeInteger(0);
        marque("selection");
        m_out.writeInteger(-1);
        m_out.writeInteger(-1);
        // Valid for one call per object: the buffer is never rewound, so a second call would
        // append another file and move every mark into it.
        return m_bytes;
    }

    static MotsDePasse vides()
    {
        MotsDePasse m;
        // Runs anew whenever construit is called without passwords, so the slots take the value
        // MotDePasseDefaut() has at that moment.
        for (QString &slot : m)
            slot = MotDePasseDefaut();
        return m;
    }

    // Throws std::out_of_range for a name that was not marked, which includes every name before
    // construit has run.
    qint64 position(const char *name) const { return m_positions.at(name); }

private:
    // Called just before a write, so the offset is that of the field's first byte; a repeated name
    // would keep the last offset only.
    void marque(const char *name) { m_positions[name] = m_buffer.pos(); }

    QString m_version;
    QByteArray m_bytes;
    // Declared before m_out, whose constructor takes it; members are built in declaration order.
    QBuffer m_buffer;
    BinaryWriter m_out;
    std::map<std::string, qint64> m_positions;
};

// Writes a 16-bit value into bytes at offset.
inline QByteArray avecEntier(QByteArray bytes, qint64 offset, int16_t value)
{
    // Low byte first: 300, or 0x012C, becomes 2C 01, and -1 becomes FF FF. The array came by
    // value, so the caller's bytes stay as they were, and two bytes must exist from offset on.
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
    return bytes;
}

// Types text into the password window and presses OK; the check runs off the
// window's thread, so this waits for its answer. The window's result.
inline int tapeMotDePasse(frmAskPassword &fenetre, const QString &text)
{
    fenetre.txtMdp->setText(text);
    fenetre.cmdOK->click();
    // The click is handled before click() returns, so the check must already be under way here.
    // EXPECT is used because ASSERT cannot return from a function that gives back an int.
    EXPECT_TRUE(fenetre.verificationEnCours()) << "the check runs off the window's thread";
    // Waiting this way keeps the event loop running, so the answer can reach the window. After 60
    // seconds the test is marked failed, and the result is still returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fenetre.verificationEnCours(); }, 60000));
    return fenetre.result();
}
