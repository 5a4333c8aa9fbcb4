#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/design_data.h"
#include "tests/core/io_check.h"
#include "tests/core/data_test_support.h"

using namespace velmora;
using namespace velmora_test;

namespace {

class DesignDataFile : public ScratchTest {
protected:
    // A record whose every byte differs from its neighbours, gaps included.
    static TData patterned()
    {
        std::string img(kDataSize, '\0');
        for (std::size_t i = 0; i < img.size(); ++i) img[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        img[0] = 2;
        TData d;
        fromBytes(img, d);
        return d;
    }
};

}  // namespace

TEST_F(DesignDataFile, RoundTripKeepsEveryByte)
{
    TData d = patterned();
    d.F.Projekt.set("Kl\xc3\xa4r" "anlage S\xc3\xbc" "d");
    d.L[LoadCase::SonderBelueftung].Pamb = 1013.25;
    d.A.VCount = 3.0;

    fs::path file = dir / "plant.qde";
    std::string err;
    ASSERT_TRUE(keepMessage(writeRecordFile(file, d), err)) << err;
    std::string onDisk = slurp(file);
    ASSERT_EQ(onDisk.size(), kDataSize);
    EXPECT_EQ(onDisk, toBytes(d));

    // Field positions in the file image (little-endian doubles, bytes).
    double pamb;
    std::memcpy(&pamb, onDisk.data() + loadCaseOffset(6) + 1408, sizeof pamb);
    EXPECT_EQ(pamb, 1013.25);
    EXPECT_EQ(static_cast<std::uint8_t>(onDisk[1904 + 1472 * 3]), d.L[3].DV);
    EXPECT_EQ(static_cast<std::uint8_t>(onDisk[8]), 14);  // Projekt: length byte, then cp1252
    EXPECT_EQ(onDisk.substr(9, 14), "Kl\xe4ranlage S\xfc" "d");

    TData back;
    zeroFill(back);
    ASSERT_TRUE(keepMessage(readRecordFile(file, back), err)) << err;
    EXPECT_TRUE(sameBytes(back, d));
    EXPECT_EQ(back.F.Projekt.get(), "Kl\xc3\xa4r" "anlage S\xc3\xbc" "d");

    // No temporary left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(DesignData, ZeroFillAndImage)
{
    TData d;
    d.Magic = 9;
    zeroFill(d);
    EXPECT_EQ(toBytes(d), std::string(kDataSize, '\0'));
    TData e;
    EXPECT_FALSE(fromBytes(std::string(kDataSize - 1, '\1'), e));
    std::string longer(kDataSize + 10, '\3');
    ASSERT_TRUE(fromBytes(longer, e));
    EXPECT_EQ(toBytes(e), longer.substr(0, kDataSize));
}

TEST(DesignData, ShortStringEncoding)
{
    TData d;
    zeroFill(d);
    String255& s = d.F.Bearbeiter;

    s.set("M\xc3\xbcller \xe2\x82\xac \xc3\x9f");  // Müller € ß
    EXPECT_EQ(s.length(), 10u);                   // one byte per character on disk
    EXPECT_EQ(s.raw(), "M\xfcller \x80 \xdf");
    EXPECT_EQ(s.get(), "M\xc3\xbcller \xe2\x82\xac \xc3\x9f");

    s.set("a\xe4\xb8\xad" "b");  // a CJK character becomes '?'
    EXPECT_EQ(s.get(), "a?b");

    // The limit counts encoded bytes: 300 umlauts (600 UTF-8 bytes) -> 255.
    std::string umlauts;
    for (int i = 0; i < 300; ++i) umlauts += "\xc3\xa4";
    s.set(umlauts);
    EXPECT_EQ(s.length(), 255u);
    EXPECT_EQ(s.get().size(), 510u);
    std::string exact(255, 'x');
    d.F.Projekt.set(exact);
    EXPECT_EQ(d.F.Projekt.get(), exact);
    EXPECT_EQ(d.F.Bearbeiter.raw(), std::string(255, '\xe4'));  // neighbour untouched

    // A shorter text leaves zeros after it: nothing of the earlier one stays.
    s.set("abc");
    EXPECT_EQ(s.bytes[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.bytes) + 4, 252), std::string(252, '\0'));
    s.setRaw("");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.bytes), 256), std::string(256, '\0'));
    // The text it already holds changes nothing, not even bytes a file left
    // after the length.
    s.set("abc");
    s.bytes[200] = 'x';
    s.set("abc");
    EXPECT_EQ(s.bytes[200], 'x');
    s.set("abd");
    EXPECT_EQ(s.bytes[200], 0);
}

TEST_F(DesignDataFile, BadFilesAreRefusedAndLeaveTargetUnchanged)
{
    TData good = patterned();
    good.Magic = 1;
    std::string img = toBytes(good);

    struct Case {
        const char* name;
        std::string bytes;
        const char* expect;  // part of the message
    };
    std::string wrongMark = img;
    wrongMark[0] = 3;
    std::string zeroMark = img;
    zeroMark[0] = 0;
    const Case cases[] = {
        {"empty.qde", "", "zu kurz"},
        {"short.qde", img.substr(0, kDataSize - 1), "zu kurz"},
        {"mark3.qde", wrongMark, "Formatkennung 3"},
        {"mark0.qde", zeroMark, "Formatkennung 0"},
    };

    TData target;
    zeroFill(target);
    target.F.VBB = 4711.0;
    const std::string before = toBytes(target);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / c.name;
        spit(file, c.bytes);
        std::string err;
        EXPECT_FALSE(keepMessage(readRecordFile(file, target), err));
        EXPECT_NE(err.find(c.expect), std::string::npos) << err;
        EXPECT_NE(err.find(c.name), std::string::npos) << err;
        EXPECT_EQ(toBytes(target), before);
        EXPECT_EQ(slurp(file), c.bytes);  // never touched
    }

    std::string err;
    EXPECT_FALSE(keepMessage(readRecordFile(dir / "missing.qde", target), err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(keepMessage(readRecordFile(dir, target), err));
    EXPECT_EQ(toBytes(target), before);

    // A longer file with mark 2 is accepted; only the first record counts.
    fs::path longer = dir / "longer.qde";
    std::string two = img;
    two[0] = 2;
    spit(longer, two + "trailing");
    ASSERT_TRUE(keepMessage(readRecordFile(longer, target), err)) << err;
    EXPECT_EQ(toBytes(target), two);
}

TEST_F(DesignDataFile, FailedWriteKeepsPreviousFile)
{
    TData first = patterned();
    fs::path file = dir / "keep.qde";
    std::string err;
    ASSERT_TRUE(keepMessage(writeRecordFile(file, first), err)) << err;
    const std::string firstImage = slurp(file);

    TData second = first;
    second.F.VBB = 1234.5;

    // Into a missing folder.
    EXPECT_FALSE(keepMessage(writeRecordFile(dir / "nowhere" / "x.qde", second), err));
    EXPECT_NE(err.find("x.qde"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "nowhere"));

    // Over a directory of the same name.
    fs::create_directories(dir / "adir.qde");
    EXPECT_FALSE(keepMessage(writeRecordFile(dir / "adir.qde", second), err));

    // Into a folder that may not be written: the old file stays whole.
    if (lockFolder(dir, true)) {
        EXPECT_FALSE(keepMessage(writeRecordFile(file, second), err));
        lockFolder(dir, false);
        EXPECT_NE(err.find("keep.qde"), std::string::npos) << err;
        EXPECT_EQ(slurp(file), firstImage);
    }

    // A target whose name takes the whole allowed length still saves.
    fs::path longName = dir / (std::string(250, 'n') + ".qde");
    ASSERT_TRUE(keepMessage(writeRecordFile(longName, second), err)) << err;

    // A successful overwrite replaces it whole.
    ASSERT_TRUE(keepMessage(writeRecordFile(file, second), err)) << err;
    EXPECT_EQ(slurp(file), toBytes(second));
}
