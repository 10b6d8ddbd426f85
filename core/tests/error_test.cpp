/*
 * Checks that GLTrap turns a thrown error into one message box and a false result, and that
 * toVbError gives C++ standard exceptions their run-time error numbers.
 */
#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "platform/Modal.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(GLTrap, ReportsTheErrorUnderItsLabelAndStops)
{
    // Queued before GLTrap runs, because the report opens a message box.
    Modal::queueAnswer(QStringLiteral("frmORVMsgBox"), Modal::Ok);
    bool after = false;
    const bool ok = GLTrap(QStringLiteral("updatePlein"), [&] {
        throw VbError(VbErr::kDivisionByZero);
        after = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(after);
    ASSERT_EQ(Modal::shownPrompts().size(), 1);
    EXPECT_TRUE(Modal::shownPrompts().first().contains(QStringLiteral("updatePlein")));
}

TEST(GLTrap, StandardExceptionsBecomeRunTimeErrors)
{
    EXPECT_EQ(toVbError(std::out_of_range("x")).number(), VbErr::kSubscriptOutOfRange);
    EXPECT_EQ(toVbError(std::bad_alloc()).number(), VbErr::kOutOfMemory);
}
