// The preferences store on a real SQLite file: restarts (in this process and in
// another one), a process killed mid-write, damaged files, failed writes, and
// keys that would break hand-built SQL.
#include "platform/store/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>  // only to build a foreign database for the damaged-file cases

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/services/Analytics.h"

namespace fs = std::filesystem;

namespace {

using rb::Prefs;

// Stream buffer iterators take the bytes as they are: no whitespace is skipped and a NUL ends
// nothing, so results can be compared byte for byte. A file that cannot be opened gives an empty
// string and no error, which is why callers that need real content check the size first.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Truncation matters when a shorter text replaces a longer store. The stream is a temporary,
// destroyed at the end of the statement, so the bytes are flushed and the file closed before a
// caller opens the store on it. NULs in `bytes` are written too, since the string's own length
// counts.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs `body` in a forked child that ends with _exit(body()); returns the
// child's wait status. The parent must hold no store open across the fork.
int RunInChild(const std::function<int()>& body) {
    // The child works on a copy of the fixture: it sees path_ and may fill errors_, but nothing it
    // stores there reaches the parent. Results therefore travel back as the exit code.
    const pid_t pid = fork();
    // _exit skips static destructors and the flushing of stdio buffers copied from the parent, and
    // keeps the child from going on with the remaining tests. The parent sees the low 8 bits of
    // the result, so codes have to lie in 0..255.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Fixture that gives each test an empty folder, no open store and a fresh list of the errors the
// "prefs" module logs. The store is reached through static calls and outlives a single test, so
// both SetUp and TearDown close it. Tests state how many errors they expect, which also catches
// errors nobody asked for.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders. The remove_all below clears what an earlier run with the same id may
        // have left.
        dir_ = fs::temp_directory_path() /
               ("rb-prefs-" + std::to_string(getpid()) + "-" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Just the name is set; no file exists yet, so a test can first put something else at this
        // path.
        path_ = (dir_ / "prefs.sqlite").string();
        // Closing comes before the sink is added, so an error from a store that was still open
        // does not land in this test's list.
        Prefs::Close();
        // The lambda holds `this`, so it has to be removed before the fixture dies; TearDown does
        // that first. Warnings and other modules are ignored, and the message is copied out of its
        // view into a string of its own.
        sink_ = rb::Log::AddSink([this](rb::LogLevel level, std::string_view module, std::string_view message) {
            if (level == rb::LogLevel::Error && module == "prefs") errors_.emplace_back(message);
        });
    }
    void TearDown() override {
        rb::Log::RemoveSink(sink_);
        // Closed before the folder goes, so that no store still has its files open while they are
        // deleted.
        Prefs::Close();
        fs::remove_all(dir_);
    }

    // Files of dir_ whose name starts with "prefs.sqlite.damaged-" and has no side-file suffix.
    std::vector<fs::path> AsideFiles() const {
        // Paths come in the order the directory yields them, which is unspecified; callers expect
        // a single file or sort the contents.
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(dir_)) {
            const std::string name = item.path().filename().string();
            // rfind with start 0 can match at position 0 alone, which makes it a "starts with"
            // test.
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(item.path());
        }
        return found;
    }

    fs::path dir_;
    std::string path_;
    // Message texts in the order logged. Loops over several cases clear it, so that each case
    // counts its own errors.
    std::vector<std::string> errors_;
    int sink_ = 0;
};

// NaN is unequal to itself, so reading it back is checked with std::isnan and not with ==.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Leaves 13 entries: 14 different keys are set, "retyped" twice, and "gone" is deleted again.
// CheckEveryType holds the same values and that count, so the two functions have to be changed
// together.
void WriteEveryType(Prefs& prefs) {
    prefs.SetInt("Coins", 60);
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    // 5.37 has no exact binary form, and the check compares with ==, so the store must give back
    // the very same float and not a rounded decimal.
    prefs.SetFloat("CameraSize", 5.37f);
    prefs.SetFloat("whole", 2.0f);  // a float with an integral value stays a float
    prefs.SetFloat("tiny", -1e-30f);
    prefs.SetFloat("inf", kInf);
    prefs.SetFloat("nan", kNaN);
    prefs.SetString("localization_language", "Arabic");
    // UTF-8 bytes spelled as escapes, so the test does not depend on how the source file is
    // encoded.
    prefs.SetString("arabic", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a");
    prefs.SetString("empty", "");
    // The length 3 is passed because a string made from the bare literal would end at the NUL and
    // hold just "a".
    prefs.SetString("nul", std::string("a\0b", 3));
    prefs.SetInt("retyped", 7);
    // Setting a key again with another type must replace type and value together; afterwards the
    // int read has to fall back to its default.
    prefs.SetString("retyped", "now a string");
    prefs.SetInt("gone", 1);
    prefs.DeleteKey("gone");
}

// Returns "" when every value written by WriteEveryType reads back, else what differs.
std::string CheckEveryType(const Prefs& prefs) {
    // Mismatches are gathered instead of stopping at the first, so one comparison with "" names
    // them all. If Coins and nan were lost, the result would be "Coins; nan; " plus "entry count;
    // " when their entries are gone.
    std::string wrong;
    auto expect = [&wrong](bool ok, const char* what) {
        if (!ok) wrong += std::string(what) + "; ";
    };
    expect(prefs.GetInt("Coins") == 60, "Coins");
    expect(prefs.GetInt("min") == std::numeric_limits<int>::min(), "min");
    expect(prefs.GetInt("max") == std::numeric_limits<int>::max(), "max");
    expect(prefs.GetFloat("CameraSize") == 5.37f, "CameraSize");
    // The second half shows that 2.0f was not turned into an integer on the way: reading it as an
    // int must give the default -1, not 2.
    expect(prefs.GetFloat("whole") == 2.0f && prefs.GetInt("whole", -1) == -1, "whole");
    expect(prefs.GetFloat("tiny") == -1e-30f, "tiny");
    expect(prefs.GetFloat("inf") == kInf, "inf");
    expect(std::isnan(prefs.GetFloat("nan")), "nan");
    expect(prefs.GetString("localization_language") == "Arabic", "localization_language");
    expect(prefs.GetString("arabic") == "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a", "arabic");
    // HasKey tells a stored empty string from an absent key, and the default "x" would show
    // through if the two were mixed up.
    expect(prefs.HasKey("empty") && prefs.GetString("empty", "x").empty(), "empty");
    expect(prefs.GetString("nul") == std::string("a\0b", 3), "nul");
    expect(prefs.GetString("retyped") == "now a string" && prefs.GetInt("retyped", -1) == -1, "retyped");
    expect(!prefs.HasKey("gone"), "gone");
    expect(prefs.All().size() == 13, "entry count");
    return wrong;
}

// The same 13 values are checked on the store that wrote them, on a store opened over it, and on
// one opened after a Close. The later two can get them from the file alone.
TEST_F(PrefsTest, EveryTypeSurvivesReopeningTheFile) {
    Prefs::Open(path_);
    WriteEveryType(Prefs::Current());
    EXPECT_EQ(CheckEveryType(Prefs::Current()), "");

    Prefs::Open(path_);  // replaces the open store with the same file
    EXPECT_EQ(CheckEveryType(Prefs::Current()), "");
    Prefs::Close();
    // After Close, Current() may still be called; it answers from a store that holds none of the
    // file's entries.
    EXPECT_FALSE(Prefs::Current().HasKey("Coins"));
    Prefs::Open(path_);
    EXPECT_EQ(CheckEveryType(Prefs::Current()), "");

    // The debug dump: sorted by key, each entry with its own type.
    const std::vector<Prefs::Entry> all = Prefs::Current().All();
    // Asserted, not expected, because front() below must not be called on an empty vector.
    ASSERT_EQ(all.size(), 13u);
    // The order is that of bytes: "CameraSize" comes before "Coins" because 'a' < 'o', and
    // capitals come before small letters, so "arabic" follows both.
    EXPECT_EQ(all.front().key, "CameraSize");
    EXPECT_EQ(all.front().type, rb::PrefType::Float);
    EXPECT_EQ(all.front().floatValue, 5.37f);
    // Strictly less also rules out that a key is listed twice.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);

    Prefs::Current().DeleteAll();
    // Opened again so that the emptiness is read from the file and not from what the old store
    // remembers.
    Prefs::Open(path_);
    EXPECT_TRUE(Prefs::Current().All().empty());
    // The text after << is evaluated just when the expectation fails, and then the list has a
    // first element, so front() is never called on an empty list here.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The child leaves without closing, so its last writes may still lie in a side file when the
// parent opens the store. Opening must bring them in, without logging an error.
TEST_F(PrefsTest, ValuesWrittenByAnotherProcessAreRead) {
    const int status = RunInChild([this] {
        Prefs::Open(path_);
        WriteEveryType(Prefs::Current());
        return 0;  // _exit: no close, no destructors, like a process that just ends
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Prefs::Open(path_);
    EXPECT_EQ(CheckEveryType(Prefs::Current()), "");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The child sends each number down a pipe after its SetInt has returned, so a number that arrives
// stands for a write the store has accepted. The parent kills the child in the middle of its loop
// and then demands every number it received from the reopened file.
TEST_F(PrefsTest, SigkillMidRunKeepsEveryCommittedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Each side drops the pipe end it does not use, which leaves the parent as the one reader.
        close(fds[0]);
        Prefs::Open(path_);
        // Far more rounds than the 1000 after which the kill comes, so the child is still writing
        // when the signal reaches it.
        for (int i = 0; i < 1000000; ++i) {
            Prefs::Current().SetInt("k" + std::to_string(i), i);
            // A write as small as one int goes into a pipe whole, so the parent does not read half
            // a number.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(2);  // reported only once committed
        }
        _exit(0);
    }
    // Without this the parent itself would keep a write end open, read() would not report the end
    // of the pipe after the child's death, and the loop below would hang.
    close(fds[1]);
    const int killAfter = 1000;
    int reported = -1;
    int value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) {
        reported = value;
        // The loop goes on after the kill and drains what the child had already sent, so
        // `reported` can end above 1000. The numbers rise by one, so the kill is sent once.
        if (reported == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit code here would mean the child stopped by itself and the test had proved nothing
    // about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";
    ASSERT_GE(reported, killAfter);

    Prefs::Open(path_);
    const Prefs& prefs = Prefs::Current();
    int missing = 0;
    // The default -1 is never a written value, so an absent key counts as missing just like a
    // wrong one. With `reported` at 1003 the keys k0 to k1003 are checked, 1004 in all. A later
    // key may exist as well, committed but not yet reported; that is allowed.
    for (int i = 0; i <= reported; ++i) missing += prefs.GetInt("k" + std::to_string(i), -1) != i;
    EXPECT_EQ(missing, 0) << "of " << reported + 1 << " reported writes";
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A file of another program: a sound SQLite database without our table.
std::string ForeignDatabase(const fs::path& path, const char* sql) {
    // Closing before the read puts the finished database into the one file. The file is then
    // removed, so the caller gets bytes alone and the same path can serve for the next database.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadBytes(path);
    fs::remove(path);
    return bytes;
}

// A real store's bytes, with `entries` entries, closed cleanly.
std::string StoreBytes(const fs::path& path, int entries) {
    Prefs::Open(path.string());
    // With 300 entries the values alone take 30,000 bytes, so the store spans many pages and can
    // be cut or overwritten past its first one.
    for (int i = 0; i < entries; ++i) Prefs::Current().SetString("key" + std::to_string(i), std::string(100, 'x'));
    Prefs::Close();
    std::string bytes = ReadBytes(path);
    fs::remove(path);
    return bytes;
}

// Each case puts bytes that are no usable store at path_ and opens it. The bytes must turn up
// unchanged in a single aside file, one error line must name both paths and a reason, and an empty
// store that really saves must take the old one's place.
TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    std::string garbage(4096, '\0');
    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed, so the garbage is the same in every run.
    // The shift takes higher bits, because the lowest bits of such a generator repeat after a few
    // steps.
    for (char& c : garbage) c = char((seed = seed * 1103515245u + 12345u) >> 16);
    const std::string store = StoreBytes(dir_ / "real.sqlite", 300);
    // One case keeps bytes 0 to 4095, replaces the next 4096 and goes on from 8192; substr throws
    // if it starts beyond the end.
    ASSERT_GT(store.size(), 8192u);

    // The bytes are built in full before the loop, which empties the folder they were made in.
    // SQLite's file header is 100 bytes long: "truncated header" stops inside it, "header only"
    // right after it, and "store with garbage pages" keeps it whole and the length unchanged, so
    // the damage lies further in.
    struct Case {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"garbage", garbage},
        {"text file", "Coins=60\nLevelLock=4\n"},
        {"truncated header", store.substr(0, 10)},
        {"header only", store.substr(0, 100)},
        {"truncated store", store.substr(0, store.size() / 2)},
        {"store with garbage pages", store.substr(0, 4096) + garbage + store.substr(4096 + garbage.size())},
        {"another program's database",
         ForeignDatabase(dir_ / "other.db", "CREATE TABLE scores (name TEXT, points INTEGER);")},
        {"prefs table of another shape",
         ForeignDatabase(dir_ / "other.db", "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        WriteBytes(path_, c.bytes);

        Prefs::Open(path_);
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        ASSERT_EQ(errors_.size(), 1u);
        // The line must begin with exactly this text. What follows the colon is the reason, whose
        // wording is left open: the checks below ask that there is some and that it stays on one
        // line.
        const std::string logged = "[" + path_ + "] damaged store moved aside to " + aside[0].string() + ": ";
        EXPECT_EQ(errors_[0].rfind(logged, 0), 0u) << errors_[0];
        EXPECT_GT(errors_[0].size(), logged.size()) << "no reason given";
        EXPECT_EQ(errors_[0].find('\n'), std::string::npos) << errors_[0];

        // The fresh store is a working file store.
        EXPECT_EQ(Prefs::Current().Path(), path_);
        EXPECT_TRUE(Prefs::Current().All().empty());
        Prefs::Current().SetInt("Coins", 25);
        // Opening once more shows that 25 reached the file and that the new store is not itself
        // taken for damaged: the error count stays at 1.
        Prefs::Open(path_);
        EXPECT_EQ(Prefs::Current().GetInt("Coins"), 25);
        EXPECT_EQ(errors_.size(), 1u);
        Prefs::Close();
    }
}

// Two damages follow each other within moments, so the aside names must differ even then; a rename
// onto a name already in use would replace the first file.
TEST_F(PrefsTest, ASecondDamageKeepsTheFirstAsideFile) {
    WriteBytes(path_, "first damage");
    Prefs::Open(path_);
    Prefs::Close();
    WriteBytes(path_, "second damage");
    Prefs::Open(path_);

    std::vector<std::string> contents;
    for (const fs::path& file : AsideFiles()) contents.push_back(ReadBytes(file));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// What lies at the store's path and is no regular file belongs to someone
// else (a folder called Documents, a device): it is refused, left exactly as
// it was, and the run keeps its values in memory and says so.
TEST_F(PrefsTest, WhatIsNoStoreFileIsRefusedAndLeftAsItWas) {
    // `make` puts the thing at the path, `unchanged` looks at it after the store has been closed,
    // and `says` is the part of the error that has to name what was found.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        std::function<bool(const std::string&)> unchanged;
        const char* says;
    } const cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/inside"); },
         [](const std::string& p) { return fs::is_directory(p + "/inside"); }, "(a folder)"},
        {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
         [](const std::string& p) { return fs::is_fifo(p); }, "(a FIFO)"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
         [](const std::string& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/null"; },
         "(a link to a device)"},
        {"a dangling link", [](const std::string& p) { fs::create_symlink(p + ".nowhere", p); },
         [](const std::string& p) { return fs::is_symlink(p) && !fs::exists(p + ".nowhere"); }, "(a link to nothing)"},
        {"a -wal that is a folder",
         [](const std::string& p) {
             // A genuine store is made first, so that the folder in the place of its -wal is the
             // one thing wrong, and the store file too must come out of it as a regular file.
             Prefs::Open(p);
             Prefs::Current().SetInt("Coins", 60);
             Prefs::Close();
             fs::create_directories(p + "-wal");
         },
         [](const std::string& p) { return fs::is_directory(p + "-wal") && fs::is_regular_file(p); },
         "(its -wal is a folder)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        // Entries directly in the folder, counted before Open: 1 for the plain folder case, since
        // "inside" lies a level deeper. The same count afterwards shows that no side file, aside
        // file or new store appeared.
        const size_t before = size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
        // Cleared after make(), because the last case opens a store of its own there.
        errors_.clear();

        Prefs::Open(path_);
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(c.says), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("left as it is"), std::string::npos) << errors_[0];
        // An empty path is how the store shows that no file stands behind it.
        EXPECT_EQ(Prefs::Current().Path(), "");
        EXPECT_NE(Prefs::Current().Problem().find("progress will not be saved"), std::string::npos);
        Prefs::Current().SetInt("Coins", 5);
        EXPECT_EQ(Prefs::Current().GetInt("Coins"), 5) << "kept in memory for the run";
        // Closing comes before the final checks, so that they also cover what a close might write.
        Prefs::Close();
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_TRUE(c.unchanged(path_));
        EXPECT_EQ(size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator())), before)
            << "nothing made or renamed beside it";
    }
}

TEST_F(PrefsTest, AStoreThatCannotBeHadAtAllKeepsValuesInMemoryAndSaysSo) {
    const std::string nowhere = "/proc/self/no-such-folder/prefs.sqlite";  // no folder can be made there
    Prefs::Open(nowhere);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(Prefs::Current().Path(), "");
    EXPECT_NE(Prefs::Current().Problem().find("progress will not be saved"), std::string::npos);
    Prefs::Current().SetInt("Coins", 5);
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 5);
    // Opening replaces the failed store, and with it the problem it reported.
    Prefs::Open("");
    EXPECT_EQ(Prefs::Current().Problem(), "") << "a store asked to live in memory is no problem";
}

// A -wal that is not the store's own lies beside it: one left by another
// copy of the game's own store (the same tables), or by another database.
// Replayed, it would replace the player's data and the exit would write it
// into the store. It is moved aside as it was found, and the store is read,
// untouched, without it.
TEST_F(PrefsTest, AForeignLogIsMovedAsideAndTheStoreIsReadUntouched) {
    // Gives the raw log of a second store. The first open and close put 1000 into that store's
    // file; the changes after the second open lie in its -wal, which is read before Close because
    // SQLite merges and removes the log when the last connection closes.
    auto otherCopyOfTheGame = [](const std::string& other) {
        Prefs::Open(other);
        Prefs::Current().SetInt("Coins", 1000);
        Prefs::Close();
        Prefs::Open(other);  // an established store, its log unmerged while it is open
        Prefs::Current().SetInt("Coins", 2000);
        // The player's store has no such key, so finding it later would prove that the foreign log
        // had been replayed.
        Prefs::Current().SetString("localization_language", "Arabic");
        std::string log = ReadBytes(other + "-wal");
        Prefs::Close();
        return log;
    };
    // The same for a database with other tables. Automatic checkpoints are turned off, so the
    // table and its row stay in the log.
    auto anotherDatabase = [](const std::string& other) {
        sqlite3* db = nullptr;
        sqlite3_open(other.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                     "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1);",
                     nullptr, nullptr, nullptr);
        std::string log = ReadBytes(other + "-wal");  // read while the log is still unmerged
        sqlite3_close(db);
        return log;
    };
    const std::pair<const char*, std::function<std::string(const std::string&)>> cases[] = {
        {"another copy of the game's store", otherCopyOfTheGame},
        {"another database", anotherDatabase},
    };
    for (const auto& [name, makeLog] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Prefs::Open(path_);
        Prefs::Current().SetInt("Coins", 60);
        // Closed before makeLog runs, since that opens other stores through the same static calls.
        // It also leaves the file in its final state, whose bytes are kept for the comparison
        // below.
        Prefs::Close();
        const std::string store = ReadBytes(path_);
        const std::string log = makeLog((dir_ / "other.sqlite").string());
        // A SQLite log begins with a 32-byte header; anything longer carries more than that.
        ASSERT_GT(log.size(), 32u);
        WriteBytes(path_ + "-wal", log);
        errors_.clear();

        Prefs::Open(path_);
        // 2000 would mean that the other copy's log had been replayed into this store.
        EXPECT_EQ(Prefs::Current().GetInt("Coins"), 60) << "the player's own value";
        EXPECT_FALSE(Prefs::Current().HasKey("localization_language"));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("belongs to another store"), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find("moved aside to"), std::string::npos) << errors_[0];
        EXPECT_EQ(Prefs::Current().Problem(), "");
        Prefs::Close();
        // Compared after Close, the moment at which a log that had been taken in would be merged
        // into the file.
        EXPECT_EQ(ReadBytes(path_), store) << "the store, untouched";

        std::vector<fs::path> logs;
        // The log has to be under a "foreign" name that still ends in -wal. No file may be named
        // as damaged, since the store itself was sound, and no ".as-found" file may be left over.
        for (const auto& item : fs::directory_iterator(dir_)) {
            const std::string file = item.path().filename().string();
            EXPECT_EQ(file.find(".as-found"), std::string::npos) << file;
            EXPECT_EQ(file.find(".damaged-"), std::string::npos) << file;
            if (file.rfind("prefs.sqlite.foreign-", 0) == 0 && file.size() > 4 && file.substr(file.size() - 4) == "-wal")
                logs.push_back(item.path());
        }
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(ReadBytes(logs[0]), log) << "the foreign log, as found";

        // The second open finds no foreign log any more. The value is then changed and read back,
        // to show that the store still saves.
        Prefs::Open(path_);
        EXPECT_EQ(Prefs::Current().GetInt("Coins"), 60);
        Prefs::Current().SetInt("Coins", 61);
        Prefs::Close();
        Prefs::Open(path_);
        EXPECT_EQ(Prefs::Current().GetInt("Coins"), 61) << "the store goes on as before";
        Prefs::Close();
    }
}

// The store's own log (a run killed before it closed) is replayed as ever.
TEST_F(PrefsTest, TheStoresOwnLogIsKept) {
    // The first close puts 60 into the store file; 85 is written after it and reaches the log.
    // Reading 85 in the parent thus proves the replay, while 60 would mean that the log had been
    // dropped.
    const int status = RunInChild([this] {
        Prefs::Open(path_);
        Prefs::Current().SetInt("Coins", 60);
        Prefs::Close();
        Prefs::Open(path_);
        Prefs::Current().SetInt("Coins", 85);
        _exit(0);  // no close: the change is in the log alone
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    // Without a log left behind, the check of 85 below would say nothing about replaying.
    ASSERT_TRUE(fs::exists(path_ + "-wal"));
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 85);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Two game processes on one store: the second waits, saying so, until the
// first has closed it, then reads what the first saved, so neither's coins
// are lost.
TEST_F(PrefsTest, ASecondProcessWaitsForTheFirstAndLosesNothing) {
    // Both processes add 25 to what they read: 1234 + 25 + 25 = 1284. Had the second read the
    // value before the first saved it, one gain would be lost and 1259 would remain. The store is
    // closed before the forks, because a SQLite connection must not be carried into a child.
    Prefs::Open(path_);
    Prefs::Current().SetInt("Coins", 1234);
    Prefs::Close();

    // Three pipes fix the order: the first has the store open, the second has met it and waits,
    // the first may go on.
    int firstReady[2], firstGo[2], secondWaiting[2];
    ASSERT_EQ(pipe(firstReady), 0);
    ASSERT_EQ(pipe(firstGo), 0);
    ASSERT_EQ(pipe(secondWaiting), 0);
    auto earn = [] { Prefs::Current().SetInt("Coins", Prefs::Current().GetInt("Coins") + 25); };

    const pid_t first = fork();
    if (first == 0) {
        Prefs::Open(path_);
        char go = 0;
        // "r" is sent after Open has returned, so the store is held from then on; the read blocks
        // until the parent lets the first process finish.
        if (write(firstReady[1], "r", 1) != 1 || read(firstGo[0], &go, 1) != 1) _exit(3);
        earn();
        Prefs::Close();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(firstReady[0], &byte, 1), 1);

    const pid_t second = fork();
    if (second == 0) {
        // Listens in the second process alone. The message arrives while Open below is still
        // waiting, so the byte has to be sent from inside the sink.
        rb::Log::AddSink([&](rb::LogLevel, std::string_view, std::string_view message) {
            if (message.find("another riddlebox process is using this saved game") != std::string_view::npos)
                if (write(secondWaiting[1], "w", 1) != 1) _exit(4);
        });
        Prefs::Open(path_);
        earn();
        Prefs::Close();
        _exit(0);
    }
    // The first process is released after this byte and not before. Otherwise it might be done by
    // the time the second one opens the store, and no waiting would be tested.
    ASSERT_EQ(read(secondWaiting[0], &byte, 1), 1) << "the second process says it waits";
    ASSERT_EQ(write(firstGo[1], "g", 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int* fds : {firstReady, firstGo, secondWaiting}) {
        close(fds[0]);
        close(fds[1]);
    }

    Prefs::Open(path_);
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 1284);
}

// Another process holds the write lock past the busy timeout: the change is
// kept and commits once the lock is gone.
TEST_F(PrefsTest, AWriteThatMeetsALockedStoreIsKeptAndCommitsLater) {
    Prefs::Open(path_);
    Prefs::Current().SetInt("Coins", 60);
    sqlite3* other = nullptr;
    sqlite3_open(path_.c_str(), &other);
    // BEGIN IMMEDIATE takes the write lock at once, without changing anything, so this second
    // connection can block the store for as long as it likes.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Prefs::Current().SetInt("Coins", 85);  // waits out the busy timeout, then is kept
    EXPECT_EQ(errors_.size(), 1u);
    // The value comes from what the store keeps in memory; the file still says 60 at this point.
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 85);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Run after the lock is gone. The reopened store then shows 85 from the file, and the error
    // count of 1 shows that neither the retry nor the close failed.
    Prefs::Current().RetryPending();
    Prefs::Close();
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 85);
    EXPECT_EQ(errors_.size(), 1u);
}

// Read-only media (a read-only mount in a mount namespace of a child's own):
// the values load, the game runs, and the player is told.
TEST_F(PrefsTest, AStoreOnReadOnlyMediaIsReadAndThePlayerIsTold) {
    const int status = RunInChild([this] {
        // The child gets a mount table of its own, and making it private keeps the mounts below
        // from spreading to the rest of the system. This needs rights a test run may lack, so 77
        // stands for "cannot be tried here" and becomes a skip in the parent.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
        const std::string media = (dir_ / "media").string();
        fs::create_directories(media);
        if (mount("tmpfs", media.c_str(), "tmpfs", 0, "size=1m") != 0) return 77;
        const std::string store = media + "/prefs.sqlite";
        Prefs::Open(store);
        Prefs::Current().SetInt("Coins", 60);
        Prefs::Close();
        // The store was closed first because a remount to read-only is refused while a file there
        // is open for writing.
        if (mount(nullptr, media.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
        errors_.clear();
        Prefs::Open(store);
        if (Prefs::Current().GetInt("Coins") != 60) return 2;
        if (Prefs::Current().Problem().find("progress will not be saved") == std::string::npos) return 3;
        Prefs::Current().SetInt("Coins", 70);  // kept in memory for the run
        if (Prefs::Current().GetInt("Coins") != 70) return 4;
        Prefs::Close();
        // A wrong count is put into the exit code as 10 + n, apart from the codes 2 to 4 above: 10
        // means no error at all, 12 means two.
        return errors_.size() == 1 ? 0 : 10 + int(errors_.size());
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(PrefsTest, AFailedWriteIsLoggedOnceKeptAndCommittedWithTheNext) {
    // In a child, because the file-size limit is process-wide: with it at 0
    // every write to the store fails as on a full disk.
    const int status = RunInChild([this] {
        Prefs::Open(path_);
        Prefs& prefs = Prefs::Current();
        prefs.SetInt("before", 1);
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // The default action of SIGXFSZ would kill the child; with the signal ignored, the write
        // call fails and the store gets an error to handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        // Lowering just the soft limit leaves the hard one as it was, so the child may raise it
        // again later.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        errors_.clear();
        prefs.SetInt("during", 2);
        prefs.SetString("during too", "x");
        setrlimit(RLIMIT_FSIZE, &saved);
        // Two changes failed, yet one error is allowed. The quote after "during" in the next line
        // makes sure it names the first key and not "during too".
        if (errors_.size() != 1) return 10 + int(errors_.size());
        if (errors_[0].find("could not save \"during\"") == std::string::npos) return 3;
        if (prefs.GetInt("during") != 2 || prefs.GetString("during too") != "x") return 4;
        // The player hears it from the first change kept for retry on.
        if (prefs.Problem().find("progress is not being saved") == std::string::npos) return 6;
        if (prefs.PendingChanges() != 2) return 7;
        // The first change after the limit is lifted takes the two kept ones along, which is why
        // nothing is pending after it.
        prefs.SetInt("after", 3);
        if (!prefs.Problem().empty() || prefs.PendingChanges() != 0) return 8;
        return errors_.size() == 1 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    ASSERT_EQ(WEXITSTATUS(status), 0);

    // The child ended without closing the store, so what is read here had been committed by the
    // set of "after".
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::Current().GetInt("before"), 1);
    EXPECT_EQ(Prefs::Current().GetInt("after"), 3);
    EXPECT_EQ(Prefs::Current().GetInt("during"), 2) << "kept, and committed before the next change";
    EXPECT_EQ(Prefs::Current().GetString("during too"), "x");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A disk that stays full until the game closes: the changes are tried once
// more at close, and the last line says how many could not be saved. What
// was committed before stays.
TEST_F(PrefsTest, ADiskFullToTheEndSaysWhatWasNotSavedAtClose) {
    const int status = RunInChild([this] {
        Prefs::Open(path_);
        Prefs::Current().SetInt("Coins", 60);
        signal(SIGXFSZ, SIG_IGN);
        rlimit none{};
        getrlimit(RLIMIT_FSIZE, &none);
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        // Two different keys fail to save, which gives the "2 change(s)" expected at close.
        Prefs::Current().SetInt("Coins", 85);
        Prefs::Current().SetInt("Stage", 3);
        if (Prefs::Current().Problem().find("progress is not being saved") == std::string::npos) return 2;
        // Drops the error of the failed write itself, so that the one counted below comes from
        // Close.
        errors_.clear();
        Prefs::Close();
        if (errors_.size() != 1) return 10 + int(errors_.size());
        if (errors_.back().find("2 change(s) could not be saved before the game closed") == std::string::npos) return 3;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Prefs::Open(path_);
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 60) << "what was committed stays";
}

// ":memory:" is SQLite's name for a database that is never written: the
// store then lives in memory, and says so.
TEST_F(PrefsTest, AStoreInMemoryIsSaid) {
    Prefs::Open(":memory:");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("nothing will be saved"), std::string::npos) << errors_[0];
    EXPECT_EQ(Prefs::Current().Path(), "");
    Prefs::Current().SetInt("Coins", 5);
    EXPECT_EQ(Prefs::Current().GetInt("Coins"), 5);
}

TEST_F(PrefsTest, AbsentKeysAndOtherTypesReadAsTheDefault) {
    // Run on the in-memory fallback and on a file: the rules are the same.
    for (const bool onFile : {false, true}) {
        SCOPED_TRACE(onFile ? "file" : "memory");
        if (onFile) Prefs::Open(path_);
        // Fetched after Open, since Open puts another store in place of the current one.
        Prefs& prefs = Prefs::Current();
        EXPECT_EQ(prefs.Path(), onFile ? path_ : "");

        EXPECT_FALSE(prefs.HasKey("Coins"));
        EXPECT_EQ(prefs.GetInt("Coins"), 0);
        EXPECT_EQ(prefs.GetFloat("CameraSize"), 0.0f);
        EXPECT_EQ(prefs.GetString("localization_language"), "");
        EXPECT_EQ(prefs.GetInt("Coins", -1), -1);
        EXPECT_EQ(prefs.GetFloat("CameraSize", 5.0f), 5.0f);
        EXPECT_EQ(prefs.GetString("localization_language", "English"), "English");

        // One key of each type, then read as the other two. Nothing is converted: "3" does not
        // become the int 3, 3.5f is not cut to 3, and the int 3 does not widen to 3.0f.
        prefs.SetInt("i", 3);
        prefs.SetFloat("f", 3.5f);
        prefs.SetString("s", "3");
        EXPECT_EQ(prefs.GetFloat("i", -1.0f), -1.0f);
        EXPECT_EQ(prefs.GetString("i", "d"), "d");
        EXPECT_EQ(prefs.GetInt("f", -1), -1);
        EXPECT_EQ(prefs.GetString("f"), "");
        EXPECT_EQ(prefs.GetInt("s"), 0);
        EXPECT_EQ(prefs.GetFloat("s"), 0.0f);
        EXPECT_TRUE(prefs.HasKey("i") && prefs.HasKey("f") && prefs.HasKey("s"));

        // Keys are case-sensitive.
        EXPECT_FALSE(prefs.HasKey("I"));
        // Deleting "I" must not touch "i", which still has to read 3.
        prefs.DeleteKey("I");
        EXPECT_EQ(prefs.GetInt("i"), 3);
        Prefs::Close();
    }
}

TEST_F(PrefsTest, KeysWithSqlMetacharactersAreStoredVerbatim) {
    // The position in this list gives a key its value, and "%" has to stay at index 4, which the
    // checks below leave out. The NUL key is given its length of 7, or it would end at "nul".
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "a'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "%",
        "_",
        "?1",
        "back\\slash",
        "",
        " padded ",
        "Levelsss12",
        "levelsss12",
        "\xf0\x9f\x94\x91 key",
        std::string("nul\0key", 7),
    };
    Prefs::Open(path_);
    // Values start at 100, so a key that got lost and reads as the default 0 cannot pass for a
    // stored one.
    for (size_t i = 0; i < keys.size(); ++i) Prefs::Current().SetInt(keys[i], int(i) + 100);
    Prefs::Current().DeleteKey("%");  // a LIKE pattern that would match everything
    Prefs::Open(path_);

    std::vector<std::string> stored;
    for (const Prefs::Entry& entry : Prefs::Current().All()) stored.push_back(entry.key);
    std::vector<std::string> expected = keys;
    expected.erase(expected.begin() + 4);
    // Byte order again, as std::string compares bytes as unsigned: the empty key comes first and
    // the one starting with 0xf0 last. Stored keys are compared whole, so one too many fails as
    // well as one missing.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored, expected);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == 4) continue;
        EXPECT_EQ(Prefs::Current().GetInt(keys[i]), int(i) + 100) << keys[i];
    }
}

TEST_F(PrefsTest, DefaultPathFollowsXdgAndOpenCreatesItsFolders) {
    // Copies the value, because the pointer from getenv may stop being valid once setenv changes
    // the variable. nullopt keeps "not set" apart from "set to empty", so that restore can bring
    // back either.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    };

    // An absolute XDG_DATA_HOME wins, with or without a slash at its end; an unset, empty or
    // relative one gives way to HOME, which has to be absolute as well.
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        std::string expected;
    } const cases[] = {
        {"/data/x", "/home/p", "/data/x/riddlebox/prefs.sqlite"},
        {"/data/x/", "/home/p", "/data/x/riddlebox/prefs.sqlite"},
        {nullptr, "/home/p", "/home/p/.local/share/riddlebox/prefs.sqlite"},
        {"", "/home/p", "/home/p/.local/share/riddlebox/prefs.sqlite"},
        {"relative/dir", "/home/p/", "/home/p/.local/share/riddlebox/prefs.sqlite"},
        // No absolute folder at all: no path, rather than the working folder.
        {nullptr, nullptr, ""},
        {"", "", ""},
        {"relative/dir", "relative-home", ""},
    };
    for (const Case& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        if (c.home) setenv("HOME", c.home, 1);
        else unsetenv("HOME");
        EXPECT_EQ(Prefs::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        // The events file lies beside the store, whatever XDG_DATA_HOME says.
        EXPECT_EQ(rb::Analytics::DefaultEventsFile(),
                  c.expected.empty() ? std::string()
                                     : c.expected.substr(0, c.expected.size() - std::string("prefs.sqlite").size()) +
                                           "events.jsonl");
    }

    // Neither "deep" nor "data" exists yet, so Open has several levels of folders to create.
    setenv("XDG_DATA_HOME", (dir_ / "deep" / "data").c_str(), 1);
    const std::string path = Prefs::DefaultPath();
    // The environment is put back as soon as the path has been read; Open works from the string.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
    Prefs::Open(path);
    Prefs::Current().SetInt("Coins", 1);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "deep" / "data" / "riddlebox" / "prefs.sqlite"));
    EXPECT_EQ(Prefs::Current().Path(), path);
}

} // namespace
