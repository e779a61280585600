// kyntool descendants: its lines, field by field, and its exit statuses.
#include <gtest/gtest.h>

#include "pedigree/descendants_family.h"
#include "support/TestSupport.h"

using namespace kyntest;

// An entry has seven fields: its number, RIN, name, birth date and place, death date and place.
// Each marriage adds five: MRIN, spouse's RIN, name, date and place; Bill's marriage 10 has spouse
// 0 and empty texts. A person already listed gets "see" and the earlier number instead, and is not
// followed again: this ends the loop where John returns as his own descendant at 1.3.1.1.
TEST(DescendantsTool, OneLinePerEntryWithTheMarriagesOrTheReference) {
    desctest::Family family;
    TempDir database, work;
    family.Damaged().Write(database.Path());
    const ToolResult r = RunKyntool({"descendants", database.Path(), "1", "--generations=20"}, work);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> expected = {
        "1\t1\tJohn ROOT\t12 Jan 1850\tSpringfield, USA\tAbt 3 Mar 1920\tChicago"
        "\t1\t2\tMary FIRST\t5 Jun 1872\tSpringfield, USA\t2\t3\tJane SECOND\t\t",
        "1.1\t4\tAnne ROOT\t1875\t\t\t\t3\t7\tXavier CHILDLESS\t\t\t4\t8\tYves OTHER\t\t",
        "1.1.1\t10\tDora OTHER\t\t\t\t\t6\t11\tEd ROOT\t\t",
        "1.1.1.1\t12\tFay ROOT\t\t\t\t",
        "1.2\t5\tBill ROOT\t\t\t1 Feb 1950\t\t5\t9\tBeth INLAW\t\t\t10\t0\t\t\t",
        "1.2.1\t11\tEd ROOT\t\t\t\t\t6\t10\tDora OTHER\t\t",
        "1.2.1.1\t12\tFay ROOT\t\t\t\t\tsee 1.1.1.1",
        "1.2.2\t18\tUna ROOT\t\t\t\t",
        "1.3\t6\tCarl ROOT\t\t\t\t\t7\t13\tGina GEE\t\t\t8\t14\tIris EYE\t\t",
        "1.3.1\t15\tHal ROOT\t\t\t\t\t9\t17\tKim KAY\t\t",
        "1.3.1.1\t1\tJohn ROOT\t12 Jan 1850\tSpringfield, USA\tAbt 3 Mar 1920\tChicago\tsee 1",
        "1.3.2\t16\tIvy ROOT\t\t\t\t",
    };
    EXPECT_EQ(r.lines, expected);

    // Four generations by default; -g as the short form.
    EXPECT_EQ(RunKyntool({"descendants", database.Path(), "1"}, work).lines, expected);
    const ToolResult anne = RunKyntool({"descendants", database.Path(), "4", "-g", "1"}, work);
    // Anne is now the root, so her number 1.1 (three characters) becomes 1 and the rest of her
    // line stays. Her marriages are still listed although her children are not.
    EXPECT_EQ(anne.lines, std::vector<std::string>{"1" + expected[1].substr(3)});
}

TEST(DescendantsTool, ExitStatuses) {
    desctest::Family family;
    TempDir database, work;
    family.b.Write(database.Path());
    // Status 1 is for a record or directory that is not there, 2 for a wrong command line. 0 and
    // 21 lie just outside the generations accepted in the test above, 1 and 20.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"descendants", database.Path(), "0"}, 0, ""},
        {{"descendants", database.Path(), "99"}, 1, "kyntool: RIN 99 is past the last individual (18)\n"},
        {{"descendants", database.Path(), "1", "--generations", "21"}, 2, "--generations must be"},
        {{"descendants", database.Path(), "1", "--generations", "0"}, 2, "--generations must be"},
        {{"descendants", database.Path()}, 2, "needs DBDIR and RIN"},
        {{"descendants", work.File("missing"), "1"}, 1, "no such directory"},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunKyntool(c.args, work);
        EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
        // An empty text is found in any string, so the row that succeeds passes this whatever
        // stderr holds.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        if (c.status != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
}
