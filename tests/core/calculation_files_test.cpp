// The three files of a calculation (record, notes, selected blowers) are
// saved as one set: a save that fails or is killed leaves whole files, and
// records of one version with notes or blowers of another only in the
// moment of the renames.
#include "core/calculation_files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/safe_file.h"
#include "core/table_store.h"
#include "tests/core/data_test_support.h"
#include "tests/core/file_faults.h"
#include "tests/core/german_message.h"
#include "tests/core/plant_fixture.h"
#include "tests/core/version_save.h"

extern char** environ;

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::slurp;
using velmora_test::spit;

class CalculationFiles : public velmora_test::ScratchTest {
protected:
    void SetUp() override
    {
        ScratchTest::SetUp();
        folder = dir;
    }
    void TearDown() override
    {
        if (folder != dir) fs::remove_all(folder);
        ScratchTest::TearDown();
    }

    CalculationPaths paths() const { return {folder / "anlage.qde", folder / "anlage.qdx", folder / "anlage.vda"}; }

    // Saves version v the way the helper process does.
    IoResult save(long long v) { return testing::saveVersion(paths(), v); }

    // The version each file holds; false (with the reason) when a file does
    // not open whole.
    bool versions(long long& record, long long& notes, long long& blowers, std::string& why) const
    {
        TData d;
        if (IoResult r = readRecordFile(paths().record, d); !r) return why = "record: " + r.message, false;
        record = static_cast<long long>(d.F.VBB);
        Notes n;
        if (IoResult r = loadNotesFile(paths().notes.string(), n); !r) return why = "notes: " + r.message, false;
        const std::string text = n.plainText();
        if (text.rfind("Version ", 0) != 0) return why = "notes: \"" + text + "\"", false;
        notes = std::atoll(text.c_str() + 8);
        MemTable t;
        if (IoResult r = loadSelectedBlowers(paths().blowers.string(), t); !r) return why = "blowers: " + r.message, false;
        if (t.recordCount() != 1) return why = "blowers: " + std::to_string(t.recordCount()) + " rows", false;
        t.first();
        blowers = t.asInteger("ID");
        return true;
    }

    // Every file of the set holds version v, and no other file (no
    // temporary) lies beside them.
    void expectWholeSetOf(long long v) const
    {
        long long r = 0, n = 0, b = 0;
        std::string why;
        ASSERT_TRUE(versions(r, n, b, why)) << why;
        EXPECT_EQ(r, v);
        EXPECT_EQ(n, v);
        EXPECT_EQ(b, v);
        EXPECT_EQ(entries(), (std::vector<std::string>{"anlage.qde", "anlage.qdx", "anlage.vda"}));
    }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(folder)) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

    fs::path folder;  // where the calculation is saved
};

TEST_F(CalculationFiles, SavedSetReadsBack)
{
    ASSERT_TRUE(save(7).ok);
    ASSERT_TRUE(save(8).ok);
    expectWholeSetOf(8);
}

TEST_F(CalculationFiles, AFailureKeepsThePreviousSet)
{
    ASSERT_TRUE(save(1).ok);
    // The blowers cannot be written: no file of the set is replaced, and the
    // message says which file failed.
    ASSERT_EQ(::chmod(paths().blowers.c_str(), 0444), 0);
    TData record = testing::makePlant();
    record.F.VBB = 2;
    MemTable blowers(kSelectedBlowersTable, selectedBlowerFields());
    blowers.open();
    CalculationFile failed = CalculationFile::Record;
    const IoResult r = saveCalculationFiles(paths(), record, notesFromPlainText("Version 2"), blowers, failed);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(failed, CalculationFile::Blowers);
    EXPECT_NE(r.message.find("anlage.vda"), std::string::npos) << r.message;
    expectWholeSetOf(1);  // no temporary left
}

// Notes and blowers that could not be read are saved as their bytes: left
// alone where they are the target, copied to another target; a copy whose
// source cannot be read fails the save and leaves every file as it was.
TEST_F(CalculationFiles, UnreadCompanionsAreLeftOrCopied)
{
    ASSERT_TRUE(save(1).ok);
    const std::string notes = "{\\rtf1 unlesbar", blowers = "keine Tabellendatei";
    spit(paths().notes, notes);
    spit(paths().blowers, blowers);
    TData record = testing::makePlant();
    record.F.VBB = 2;
    MemTable empty(kSelectedBlowersTable, selectedBlowerFields());
    empty.open();
    CalculationFile failed = CalculationFile::Record;
    // The same files, one of them spelled through another folder.
    const UnreadCompanions unread{paths().notes, folder / "." / "anlage.vda"};
    ASSERT_TRUE(saveCalculationFiles(paths(), record, Notes{}, empty, failed, unread).ok);
    TData back;
    ASSERT_TRUE(readRecordFile(paths().record, back).ok);
    EXPECT_EQ(back.F.VBB, 2);
    EXPECT_EQ(slurp(paths().notes), notes);
    EXPECT_EQ(slurp(paths().blowers), blowers);

    const CalculationPaths copy{folder / "kopie.qde", folder / "kopie.qdx", folder / "kopie.vda"};
    ASSERT_TRUE(saveCalculationFiles(copy, record, Notes{}, empty, failed, unread).ok);
    EXPECT_EQ(slurp(copy.notes), notes);
    EXPECT_EQ(slurp(copy.blowers), blowers);
    EXPECT_EQ(slurp(paths().notes), notes);

    fs::remove(paths().blowers);
    record.F.VBB = 3;
    const IoResult r = saveCalculationFiles(copy, record, Notes{}, empty, failed, unread);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(failed, CalculationFile::Blowers);
    EXPECT_NE(r.message.find("anlage.vda"), std::string::npos) << r.message;
    ASSERT_TRUE(readRecordFile(copy.record, back).ok);
    EXPECT_EQ(back.F.VBB, 2);
    EXPECT_EQ(slurp(copy.blowers), blowers);
}

TEST_F(CalculationFiles, ARenameThatFailsPutsBackWhatWasReplaced)
{
    const fs::path a = dir / "a.txt", b = dir / "b.txt";
    spit(a, "alt a");
    spit(b, "alt b");
    {
        SaveSet set;
        ASSERT_TRUE(set.addBytes(a, "neu a").ok);
        ASSERT_TRUE(set.addBytes(b, "neu b").ok);
        // b becomes a folder that is not empty after its temporary was
        // written: its rename fails after a was replaced.
        fs::remove(b);
        fs::create_directory(b);
        spit(b / "x", "x");
        const IoResult r = set.commit();
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("b.txt"), std::string::npos) << r.message;
    }
    EXPECT_EQ(slurp(a), "alt a");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt"}));

    // A file the failed set would have created does not stay either.
    {
        SaveSet set;
        ASSERT_TRUE(set.addBytes(dir / "neu.txt", "neu").ok);
        ASSERT_TRUE(set.addBytes(dir / "c.txt", "neu c").ok);
        fs::create_directory(dir / "c.txt");
        spit(dir / "c.txt" / "x", "x");
        EXPECT_FALSE(set.commit().ok);
    }
    fs::remove_all(dir / "c.txt");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt"}));

    // A set that is never committed leaves nothing behind and changes nothing.
    {
        SaveSet set;
        ASSERT_TRUE(set.addBytes(a, "neu a").ok);
    }
    EXPECT_EQ(slurp(a), "alt a");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A previous file that cannot be put back after a failed rename is not
// deleted: it stays beside its target under a name no later save removes,
// never replacing a file, and the message says what each file holds.
TEST_F(CalculationFiles, APreviousFileThatCannotBePutBackIsKeptAndNamed)
{
    namespace faults = velmora_test::faults;
    const fs::path a = dir / "a.txt", b = dir / "b.txt";
    for (const char* bak : {"a.txt.bak", "a.txt.bak2"}) {
        spit(a, "alt a");
        spit(b, "alt b");
        SaveSet set;
        ASSERT_TRUE(set.addBytes(a, "neu a").ok);
        ASSERT_TRUE(set.addBytes(b, "neu b").ok);
        // b cannot be replaced, and then a cannot get its previous file back.
        faults::failRename(b.string(), 1);
        faults::failRename(a.string(), 2);
        const IoResult r = set.commit();
        faults::reset();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(slurp(a), "neu a");
        EXPECT_EQ(slurp(b), "alt b");
        EXPECT_EQ(slurp(dir / bak), "alt a") << bak;
        const std::string kept = (dir / bak).string();
        EXPECT_NE(r.message.find("\"" + b.string() + "\" kann nicht gespeichert werden"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("Die vorige Fassung von \"" + a.string() + "\" konnte nicht zur\xc3\xbc" "ckgelegt werden"),
                  std::string::npos)
            << r.message;
        EXPECT_NE(r.message.find("die Datei enth\xc3\xa4lt die neue Fassung, die vorige liegt unter \"" + kept + "\""),
                  std::string::npos)
            << r.message;
    }
    // The first kept file is still there, and no temporary is left.
    EXPECT_EQ(slurp(dir / "a.txt.bak"), "alt a");
    EXPECT_EQ(entries(), (std::vector<std::string>{"a.txt", "a.txt.bak", "a.txt.bak2", "b.txt"}));
}

// The folder cannot be flushed after every file was renamed into place: the
// set is saved, and the result says so, with the flush that failed.
TEST_F(CalculationFiles, AFolderThatCannotBeFlushedIsASaveWithANotice)
{
    ASSERT_TRUE(save(1).ok);
    velmora_test::faults::failFolderFlush(folder.string());
    const IoResult r = save(2);
    velmora_test::faults::reset();
    EXPECT_TRUE(r.ok);
    const std::string files = "\"" + paths().record.string() + "\", \"" + paths().notes.string() + "\" und \"" +
                              paths().blowers.string() + "\"";
    EXPECT_EQ(r.message, "Die Dateien " + files + " wurden gespeichert, aber der Ordner \"" + folder.string() +
                             "\" konnte danach nicht auf den Datentr\xc3\xa4ger geschrieben werden (Lese- oder Schreibfehler des "
                             "Datentr\xc3\xa4gers). Bis das System ihn schreibt, kann ein Stromausfall die vorige Fassung zur\xc3\xbc" "ckbringen.");
    expectWholeSetOf(2);  // no temporary left
    // A flush that works gives a plain success.
    const IoResult again = save(3);
    EXPECT_TRUE(again.ok);
    EXPECT_TRUE(again.message.empty()) << again.message;
}

// A process that saves continuously is killed at random moments, 150 times.
// Every file must open whole each time; a record of one version with notes
// or blowers of another may only come from a kill between the renames, which
// follow one another directly, so such sets stay rare.
TEST_F(CalculationFiles, KilledSavesLeaveWholeFilesAndRarelyAMixedSet)
{
    constexpr int kKills = 150;
    constexpr int kMixedLimit = 15;
    // A killed process leaves what it wrote in the page cache, so the test
    // loses nothing by saving into memory where the system has a folder
    // there: without waiting for the disk a save takes a fraction of the time.
    std::error_code ec;
    const fs::path memory = fs::path("/dev/shm") / ("velmora_kill_" + std::to_string(::getpid()));
    if (fs::create_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0) folder = memory;
    ASSERT_TRUE(save(0).ok);

    // The kills are spread over about two saves' time, so they land in every
    // part of a save. The duration only spreads them; nothing is timed.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(save(i).ok);
    const auto perSave = (std::chrono::steady_clock::now() - start) / 5;
    const long spreadNs = std::max<long>(
        200000, static_cast<long>(2 * std::chrono::duration_cast<std::chrono::nanoseconds>(perSave).count()));
    std::mt19937 random(20261214);
    std::uniform_int_distribution<long> delay(0, spreadNs);

    int broken = 0, mixed = 0;
    std::string firstBroken, firstMixed;
    for (int kill = 0; kill < kKills; ++kill) {
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string where = folder.string();
        const std::string first = std::to_string(1000000LL * (kill + 1));
        char* argv[] = {const_cast<char*>(VELMORA_SAVE_CHILD), const_cast<char*>(where.c_str()),
                        const_cast<char*>(first.c_str()), nullptr};
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, VELMORA_SAVE_CHILD, &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ASSERT_EQ(spawned, 0) << VELMORA_SAVE_CHILD;
        // One whole save first, then the kill somewhere in the following ones.
        char byte = 0;
        const ssize_t got = ::read(out[0], &byte, 1);
        if (got == 1) {
            const long ns = delay(random);
            timespec pause{ns / 1000000000L, ns % 1000000000L};
            ::nanosleep(&pause, nullptr);
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(out[0]);
        ASSERT_EQ(got, 1) << "the helper ended before its first save (status " << status << ")";

        long long r = 0, n = 0, b = 0;
        std::string why;
        if (!versions(r, n, b, why)) {
            if (broken++ == 0) firstBroken = why;
        } else if (r != n || r != b) {
            if (mixed++ == 0)
                firstMixed = "record " + std::to_string(r) + ", notes " + std::to_string(n) + ", blowers " +
                             std::to_string(b);
        }
    }
    std::printf("%d kills: %d sets with a file that does not open, %d mixed sets (limit %d)\n", kKills, broken, mixed,
                kMixedLimit);
    EXPECT_EQ(broken, 0) << broken << " of " << kKills << " kills left a file that does not open; first: " << firstBroken;
    EXPECT_LE(mixed, kMixedLimit) << mixed << " of " << kKills << " kills left a mixed set, limit " << kMixedLimit
                                  << "; first: " << firstMixed;

    // The temporaries of the killed saves go with the next save.
    ASSERT_TRUE(save(1).ok);
    EXPECT_EQ(entries(), (std::vector<std::string>{"anlage.qde", "anlage.qdx", "anlage.vda"}));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// What the user is told when a calculation or one of its files cannot be
// read or saved: German from the first to the last word, with the reason in
// German words, and the file named by what it holds, never by a table.
TEST_F(CalculationFiles, FailuresAreToldInGermanAndNameNoTable)
{
    ASSERT_TRUE(save(1).ok);
    // Selected blowers of many rows, one page of them broken; and a file that is no table file.
    MemTable many(kSelectedBlowersTable, selectedBlowerFields());
    for (int i = 0; i < 400; ++i) {
        many.append();
        many.setInteger("ID", i);
        many.setString("Hersteller", "Hersteller Nummer " + std::to_string(i));
    }
    const fs::path broken = dir / "kaputt.vda";
    ASSERT_TRUE(saveSelectedBlowers(broken.string(), many).ok);
    std::string bytes = slurp(broken);
    ASSERT_GT(bytes.size(), 3 * 4096u);
    for (size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    spit(broken, bytes);
    spit(dir / "text.vda", "Dies ist keine Tabellendatei.\r\n");
    spit(dir / "comp1.dat", "Dies ist kein Gebläsekatalog.\r\n");

    TData record;
    MemTable table;
    CalculationFile failed;
    const CalculationPaths nowhere{dir / "fehlt" / "neu.qde", dir / "fehlt" / "neu.qdx", dir / "fehlt" / "neu.vda"};
    struct Case {
        const char* what;
        IoResult result;
        std::vector<std::string> expect;
    } cases[] = {
        {"missing calculation", readRecordFile(dir / "fehlt.qde", record), {"\"" + (dir / "fehlt.qde").string() + "\" ist nicht vorhanden"}},
        {"broken blowers", loadSelectedBlowers(broken.string(), table),
         {"Die Datei der gewählten Gebläse \"" + broken.string() + "\"", "beschädigt oder keine Tabellendatei"}},
        {"blowers no table file", loadSelectedBlowers((dir / "text.vda").string(), table),
         {"gewählten Gebläse", "beschädigt oder keine Tabellendatei"}},
        {"catalogue no table file", loadBlowerCatalogue((dir / "comp1.dat").string(), table),
         {"Der Gebläsekatalog", "beschädigt oder keine Tabellendatei"}},
        {"save into a missing folder",
         saveCalculationFiles(nowhere, testing::makePlant(), Notes{}, many, failed),
         {"\"" + nowhere.record.string() + "\" kann nicht gespeichert werden",
          "der Ordner \"" + (dir / "fehlt").string() + "\" ist nicht vorhanden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.result.ok);
        for (const std::string& e : c.expect) EXPECT_NE(c.result.message.find(e), std::string::npos) << c.result.message;
        EXPECT_EQ(velmora_test::foreignWordIn(c.result.message), "") << c.result.message;
    }
}

// A calculation or its blowers without read permission: the reason in German words.
TEST_F(CalculationFiles, FileWithoutReadPermissionIsToldInGerman)
{
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, who may read a file without read permission";
    ASSERT_TRUE(save(1).ok);
    TData record;
    MemTable table;
    for (const fs::path& file : {paths().record, paths().blowers}) {
        SCOPED_TRACE(file.string());
        fs::permissions(file, fs::perms::none);
        const IoResult r = file == paths().record ? readRecordFile(file, record)
                                                  : loadSelectedBlowers(file.string(), table);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("keine Berechtigung"), std::string::npos) << r.message;
        EXPECT_EQ(velmora_test::foreignWordIn(r.message), "") << r.message;
    }
}

}  // namespace
}  // namespace velmora
