/*
 * Gives each test the same starting data and checks at the end that its queued prompts were used
 * up. SetUp resets the links and the store before it fills in two fuels, one country and two of
 * its departments; a test that needs cities or expense kinds adds them with ville and natures. A
 * test queues its answers before the call that asks, and TearDown fails it when one is left over.
 */
#pragma once

// A clean record store with a few references for every test, no main window,
// and no prompt left unanswered.

#include "core/Settings.h"
#include "platform/Modal.h"
#include "platform/UserLocale.h"
#include "references/References.h"
#include "store/MainWindowLink.h"
#include "store/ReferencesLink.h"
#include "store/Tables.h"
#include "store/dataBase.h"

#include <QStringList>
#include <gtest/gtest.h>

class ReferencesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindowLink = MainWindowLink{};
        referencesLink = ReferencesLink{};
        resetRecordStore();
        Modal::clearAnswers();
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        ListeReference = 1;
        GLModeCarte = 0;
        GLNiveauAcces = 0;
        GLChargeImageBouton = 0;
        GLLesCarburants[1] = tLibelle20{1, QStringLiteral("Gazole")};
        GLLesCarburants[2] = tLibelle20{2, QStringLiteral("Essence")};
        GLProchainIdCarburant = 3;
        GLLesPays[1].id = 1;
        GLLesPays[1].nom = QStringLiteral("France");
        GLLesPays[1].departements[14] = QStringLiteral("Calvados");
        GLLesPays[1].departements[37] = QStringLiteral("Indre-et-Loire");
        GLProchainIdPays = 2;
    }
    void TearDown() override
    {
        EXPECT_EQ(Modal::pendingAnswers(), 0) << "an expected prompt was not shown";
        Modal::clearAnswers();
        mainWindowLink = MainWindowLink{};
        referencesLink = ReferencesLink{};
        ListeReference = 1;
        GLModeCarte = 0;
        UserLocale::reset();
    }

    // Rows count from 1 and GLNbVilles is one past the last used row: ville(1, 7, ...) on an empty
    // list leaves GLNbVilles at 2 and GLProchainIdVille at 8 or more.
    static void ville(int row, int16_t id, const QString &nom, int16_t departement, int16_t idPays)
    {
        if (GLNbVilles <= row) {
            GLNbVilles = static_cast<int16_t>(row + 1);
            GLLesVilles.redimPreserve(GLNbVilles);
        }
        GLLesVilles[row] = tVille{id, nom, departement, idPays};
        if (GLProchainIdVille <= id)
            GLProchainIdVille = static_cast<int16_t>(id + 1);
    }
    static void natures(const QStringList &noms)
    {
        for (const QString &n : noms)
            AjouteEntretien(n);
    }
};

// The message boxes shown so far, their leading line break dropped.
inline QStringList messagesAffiches()
{
    QStringList texts = Modal::shownPrompts();
    // trimmed() strips both ends, so an expected text that ends in white space must be trimmed
    // too.
    for (QString &t : texts)
        t = t.trimmed();
    return texts;
}
