// The copy of an unsaved list read back: the list whole, or why it cannot be trusted.
#include "recovery_copy.h"

#include <gtest/gtest.h>

#include <string>

namespace morvela {
namespace {

// 41 bytes: 34 up to the first line end, then 7 of a last line with neither a line end nor its
// other fields. That line still counts as one.
const std::string kList = "1+1+I[012345678900[JO\xC3O[1[1[4321\r\n1+1+E[0";

TEST(RecoveryCopy, GivesBackTheListWithItsLines) {
    const TRecoveryCopy copy = ReadRecoveryCopy(RecoveryCopyBytes(kList));
    EXPECT_EQ(copy.Shape, TRecoveryShape::rsList);
    EXPECT_EQ(copy.Bytes, kList);
    EXPECT_EQ(copy.Lines, 2U);
    // Twenty characters of heading, the byte count 41 and a line end make 24, so the 25th byte is
    // the list's first.
    EXPECT_EQ(RecoveryCopyBytes(kList).substr(0, 25), "MORVELA RECUPERACAO 41\r\n1");
}

TEST(RecoveryCopy, TellsWhyACopyCannotBeTrusted) {
    const std::string whole = RecoveryCopyBytes(kList);
    // Fewer bytes than the count says is rsTruncated, more is rsDamaged. The rsNotText copies have
    // a count that fits, so only their bytes are refused.
    const struct {
        std::string File;
        TRecoveryShape Shape;
    } cases[] = {
        {"", TRecoveryShape::rsEmpty},
        {whole.substr(0, whole.size() - 1), TRecoveryShape::rsTruncated},
        {whole.substr(0, 21), TRecoveryShape::rsTruncated}, // cut inside the count
        {"MORVELA RECUP", TRecoveryShape::rsTruncated},
        {whole + "1", TRecoveryShape::rsDamaged},
        {kList, TRecoveryShape::rsDamaged}, // a list without the heading
        {"MORVELA RECUPERACAO x\r\n", TRecoveryShape::rsDamaged},
        {"MORVELA RECUPERACAO \r\n", TRecoveryShape::rsDamaged},
        {RecoveryCopyBytes(std::string("1+1+I[0\x81\r\n", 10)), TRecoveryShape::rsNotText},
        {RecoveryCopyBytes(std::string("1+1+\0", 5)), TRecoveryShape::rsNotText},
    };
    for (const auto& [file, shape] : cases) {
        EXPECT_EQ(ReadRecoveryCopy(file).Shape, shape) << file;
        EXPECT_TRUE(ReadRecoveryCopy(file).Bytes.empty()) << file;
    }
}

} // namespace
} // namespace morvela
