#pragma once

// Small shared pieces of the options tests: a web server on 127.0.0.1 with
// fixed answers per path, and the language and record store the windows read.

#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/UserLocale.h"
#include "platform/testing/ServeurHttpEssai.h"
#include "store/Tables.h"

#include <gtest/gtest.h>

// The web server on 127.0.0.1 with fixed answers per path.
using ServeurLocal = ServeurHttpEssai;

// The French language file of the program folder and a French locale.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLCheminProgramme = Paths::programFolder();
        GLDossierLangue = QStringLiteral("francais");
        GLLesMessages.fill(QString());
        UserLocale::set(QLocale(QLocale::French, QLocale::France));
        resetRecordStore();
    }
    void TearDown() override
    {
        UserLocale::reset();
        resetRecordStore();
    }
};
