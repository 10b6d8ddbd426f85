/*
 * Checks the number patterns for decimal counts 0 to 6, with the global amount setting changed and
 * then put back.
 */
#include "core/Settings.h"
#include "store/Formats.h"

#include <gtest/gtest.h>

TEST(FormatNombre, PatternsByDecimals)
{
    const uint8_t saved = GLNombreDigitMontant;
    const QString patterns[] = {"#0", "#0.0", "#0.00", "#0.000", "#0.0000", "#0.00000", "#"};
    for (uint8_t d = 0; d <= 6; ++d) {
        GLNombreDigitMontant = d;
        EXPECT_EQ(FormatMontant(), patterns[d]) << int(d);
        // FormatNombre stops at three decimals, so 4 gives "#" where FormatMontant gives
        // "#0.0000".
        EXPECT_EQ(FormatNombre(0, d), d <= 3 ? patterns[d] : QStringLiteral("#")) << int(d);
    }
    GLNombreDigitMontant = saved;
    EXPECT_EQ(FormatMontantPompe(), QStringLiteral("#0.000"));
    EXPECT_EQ(FormatNombre(99, -1), QStringLiteral("#"));
}
