/*
 * Fills the global record tables with a few known rows before each test and resets them
 * afterwards. Setup runs on top of StoreTest, so the base goes first in SetUp and last in
 * TearDown. The static helpers prepare files, options and column lists, and importe passes a text
 * through the line splitter into the import. Because the tables are shared globals, a test may
 * change rows directly and the import sees the change.
 */
#pragma once

// A small world for the import and export: French regional forms, two
// vehicles, a country with two departments and a city, two trip types and
// three kinds; no main window.

#include "store/tests/StoreFixture_test.h"

#include "core/Settings.h"
#include "core/Translate.h"
#include "importexport/Importation.h"
#include "platform/Modal.h"
#include "platform/OleDate.h"
#include "platform/UserLocale.h"

#include <QFile>

class ImportTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        Modal::clearAnswers();
        GLTauxConversion = 6.55957f;
        GLChargeImageBouton = 0;
        GLLesTypesParcours[1] = {1, QStringLiteral("Ville")};
        // Slot 2 holds id 4, so code that confuses a slot with an id gives a visibly different
        // result.
        GLLesTypesParcours[2] = {4, QStringLiteral("Autoroute")};
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLLesPays[1].departements[14] = QStringLiteral("Calvados");
        GLLesPays[1].departements[75] = QStringLiteral("Paris");
        GLLesVilles.assign(3, tVille{});
        GLLesVilles[1] = {1, QStringLiteral("Caen"), 14, 1};
        // Slot 0 stays empty but is counted: one city gives 2, and the three kinds below give 4.
        GLNbVilles = 2;
        GLProchainIdVille = 2;
        GLLesEntretiens.assign(5, tLibelle30{});
        GLLesEntretiens[1] = {1, QStringLiteral("Filtre")};
        GLLesEntretiens[2] = {2, QStringLiteral("Vidange")};
        GLLesEntretiens[3] = {3, QStringLiteral("Pneus")};
        GLNbEntretiens = 4;
        GLProchainIdEntretien = 4;
        vehicule(1, 1, QStringLiteral("Clio"), QStringLiteral("AB-123"));
        vehicule(2, 2, QStringLiteral("Kangoo"), QStringLiteral("CD-456"));
    }

    void TearDown() override
    {
        UserLocale::reset();
        Modal::clearAnswers();
        resetRecordStore();
        GLTauxConversion = 6.55957f;
        GLChargeImageBouton = 1;
        StoreTest::TearDown();
    }

    static QByteArray lit(const QString &chemin)
    {
        // A file that can't be opened reads as empty, the same as an empty file.
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void ecrit(const QString &chemin, const QByteArray &octets)
    {
        QFile f(chemin);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }

    // Returns the row itself, so a test can adjust further fields in place.
    static tVehicule &vehicule(int slot, int16_t id, const QString &nom, const QString &immat)
    {
        tVehicule &v = GLLesVehicules[slot];
        v.id = id;
        v.nom = nom;
        v.immatriculation = immat;
        v.kilometrage = 1000;
        v.dateAchat = jour(2017, 1, 1);
        v.consommationMin = 3;
        v.consommationMax = 15;
        return v;
    }

    static OptionsImport options(GenreImport genre, const QStringList &colonnes)
    {
        OptionsImport o;
        o.genre = genre;
        o.idVehicule = 1;
        o.colonnes = colonnes;
        return o;
    }

    // Imports every line of the text into vehicle 1.
    static FinImport importe(const OptionsImport &o, const QString &texte, RapportImport &rapport)
    {
        const QStringList lignes = lignesFichier(texte.toLatin1());
        // One flag per line, all true, selects the whole text.
        return importeLignes(lignes, std::vector<bool>(static_cast<std::size_t>(lignes.size()), true), o, rapport);
    }

    static QStringList colonnesPlein()
    {
        return {Colonne::Date, Colonne::Kilometrage, Colonne::PrixPlein, Colonne::NombreLitres};
    }
    static QStringList colonnesDepense()
    {
        return {Colonne::Date, Colonne::Kilometrage, Colonne::MontantDepense, Colonne::Depense};
    }
};
