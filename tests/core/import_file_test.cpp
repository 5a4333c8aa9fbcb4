// The import as the main window runs it on the A 131 module: names looked up
// in the views dG, dX and dP, the views taken back into the record by the
// data module.
#include "core/import_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/data_module.h"
#include "core/table_store.h"
#include "tests/core/data_test_support.h"

namespace velmora {
namespace {

// A view that is read through the table interface only.
class ReadOnlyView : public TableReader {
public:
    const std::string& tableName() const override { return name_; }
    // One field and one record, so field and valueAt ignore their indexes and always hand back the
    // FEST float 1.0.
    int fieldCount() const override { return 1; }
    const FieldDef& field(int) const override { return field_; }
    int recordCount() const override { return 1; }
    const FieldValue& valueAt(int, int) const override { return value_; }

private:
    std::string name_ = "fest";
    // FEST can be found by the lookup, yet the line FEST;2 in RefusedLinesChangeNothing must be
    // reported: this view can only be read.
    FieldDef field_{"FEST", FieldType::Float, 0};
    FieldValue value_ = 1.0;
};

class ImportFile : public velmora_test::ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        // The record is set up before the lookup is built, so dP already holds the record's Yh
        // that RefusedLinesChangeNothing compares against.
        m.InitData("");
        m.DataToSet();
        dG.open();
        // Three rows with ID 10, 11 and 12 and nmax left null, so a line addressed as nmax#2 can
        // hit the last row while row 0 stays null.
        for (int i = 0; i < 3; ++i) {
            dG.append();
            dG.setInteger("ID", 10 + i);
        }
        // Names are searched in these four views, and a name found in none of them is reported by
        // its line number.
        target.lookup = lookupInViews({&dG, &m.dX, &m.dP, &fixed});
        // takeBack writes the views into the record through SetToData; takeBackFails makes it fail
        // with the text zurück, which the failure test expects in the result.
        target.takeBack = [this] { return takeBackFails ? IoResult::failure("zurück") : m.SetToData(); };
    }
    std::filesystem::path write(const std::string& text)
    {
        const auto p = dir / "import.csv";
        // Each call overwrites the same import.csv, and binary mode keeps the mixed line ends
        // exactly as written.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    TDataModul m;
    MemTable dG{kSelectedBlowersTable, selectedBlowerFields()};
    ReadOnlyView fixed;
    ImportTarget target;
    bool takeBackFails = false;
};

TEST_F(ImportFile, AppliesToTheViewsAndTheRecord)
{
    bool applied = false;
    // Yh uses a decimal comma, matching the German number format, and nmax#2 addresses row index 2
    // of dG.
    const IoResult r =
        importFile(write("\xEF\xBB\xBFYh;0,61\r\nnmax#2;4000\nTSBB;9\nohne\n"), target, NumberFormat::german(), &applied);
    // An unknown name does not fail the import; it only adds a note to the message.
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(applied);
    EXPECT_EQ(m.Data.P.Yh, 0.61);
    EXPECT_EQ(dG.integerAt(2, dG.fieldIndex("nmax")), 4000);
    EXPECT_TRUE(dG.isNullAt(0, dG.fieldIndex("nmax")));
    EXPECT_NE(r.message.find("Zeile 3."), std::string::npos) << r.message;  // TSBB is in none of the views
}

TEST_F(ImportFile, RefusedLinesChangeNothing)
{
    const TData before = m.Data;
    // applied starts true, so the test shows that importFile itself sets it to false.
    bool applied = true;
    const IoResult r = importFile(write("Yh;0,5\nFEST;2\nBh;abc\nYa#;1\n"), target, NumberFormat::german(), &applied);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(applied);
    for (const char* line : {"Zeile 2", "Zeile 3", "Zeile 4"}) EXPECT_NE(r.message.find(line), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find("Zeile 1:"), std::string::npos);
    // Both the record and the view dP must be untouched.
    EXPECT_TRUE(sameBytes(m.Data, before));
    EXPECT_EQ(m.dP.floatAt(0, m.dP.fieldIndex("Yh")), before.P.Yh);
}

TEST_F(ImportFile, FailedTakeBackRestoresTheViews)
{
    takeBackFails = true;
    // Yh is read before the import, so the check below shows the views were put back after the
    // take-back failed; the C format reads 0.5 with a point.
    const double yh = m.dP.floatAt(0, m.dP.fieldIndex("Yh"));
    const IoResult r = importFile(write("Yh;0.5\nnmax;7\n"), target, NumberFormat::c());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("zurück"), std::string::npos) << r.message;
    EXPECT_EQ(m.dP.floatAt(0, m.dP.fieldIndex("Yh")), yh);
    EXPECT_TRUE(dG.isNullAt(0, dG.fieldIndex("nmax")));
}

TEST_F(ImportFile, UnreadableFileIsNamed)
{
    // The file does not exist; the message must name it so the user sees which file failed.
    const IoResult r = importFile(dir / "fehlt.csv", target, NumberFormat::c());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("fehlt.csv"), std::string::npos) << r.message;
}

}  // namespace
}  // namespace velmora
