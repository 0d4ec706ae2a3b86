#include "base/shared_json_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_file.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace morva {
namespace {

namespace fs = std::filesystem;
using test::writeText;

TEST(SharedJsonFileTest, OneParseIsSharedUntilTheFileChanges) {
    test::TempDir dir;
    const fs::path file = dir.path() / "default.json";
    writeText(file, R"({"n": 1})");

    const auto first = readSharedJsonFile(file);
    EXPECT_EQ((*first)["n"], 1);
    EXPECT_EQ(readSharedJsonFile(file), first) << "an unchanged file is not parsed again";

    writeText(file, R"({"n": 22})");
    EXPECT_EQ((*readSharedJsonFile(file))["n"], 22) << "a new size";

    const fs::file_time_type written = fs::last_write_time(file);
    writeText(file, R"({"n": 33})");
    fs::last_write_time(file, written + std::chrono::seconds(1));
    EXPECT_EQ((*readSharedJsonFile(file))["n"], 33) << "the same size, a new time";
    EXPECT_EQ((*first)["n"], 1) << "a reader holding the old document keeps it";

    fs::remove(file);
    EXPECT_TRUE(readSharedJsonFile(file)->isNull());
}

TEST(SharedJsonFileTest, WhatIsNoDocumentReadsAsNull) {
    test::TempDir dir;
    writeText(dir.path() / "broken.json", "{ not json");
    for (const fs::path& path :
         {dir.path() / "broken.json", dir.path() / "missing.json", dir.path()}) {
        SCOPED_TRACE(path.string());
        EXPECT_TRUE(readSharedJsonFile(path)->isNull());
    }
}

TEST(SharedJsonFileTest, ReadersOnSeveralThreadsSeeWholeDocumentsWhileTheFileChanges) {
    test::TempDir dir;
    const fs::path file = dir.path() / "default.json";
    writeText(file, R"({"n": 0})");
    std::atomic<bool> writing{true};
    std::atomic<int> wrongReads{0};
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 3; ++reader) {
        readers.emplace_back([&] {
            while (writing) {
                const auto document = readSharedJsonFile(file);
                // A rename replaces the file whole: every read is one of its versions.
                if (!(*document)["n"].isInt()) {
                    ++wrongReads;
                }
            }
        });
    }
    for (int n = 10; n < 60; ++n) {
        const fs::path next = dir.path() / "next.json";
        writeText(next, "{\"n\": " + std::to_string(n) + "}");
        fs::rename(next, file);
    }
    writing = false;
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(wrongReads, 0);
    writeText(file, R"({"n": 1000})");
    EXPECT_EQ((*readSharedJsonFile(file))["n"], 1000);
}

} // namespace
} // namespace morva
