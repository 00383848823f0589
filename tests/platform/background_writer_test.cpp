/*
 * Drives the background writer that a Files object owns, through its ticket interface. Replace
 * queues a write and hands back a ticket, WaitForAll holds the test until the queue has run, and
 * TakeOutcome then gives up the result for a ticket. Files on disk are read back only after that
 * wait, or after the Files object has gone.
 */
#include "platform/background_writer.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string ReadText(const std::string& path) {
    const auto bytes = Files::Read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

TEST(BackgroundWriter, WritesInTheOrderAskedAndReportsEachOutcomeOnce) {
    TempFolder folder;
    Files files(folder.path(), folder.path() + "/cache");
    const std::string path = folder.path() + "/data";
    std::vector<BackgroundWriter::Ticket> tickets;
    // All fifty writes share one path, so the final text shows the order: had write 48 landed
    // after 49, the file would say "save 48".
    for (int i = 0; i < 50; ++i)
        tickets.push_back(files.writer().Replace(path, Bytes("save " + std::to_string(i))));
    const auto failing = files.writer().Replace(folder.path() + "/no/such/folder/data", Bytes("x"));
    files.writer().WaitForAll();
    EXPECT_EQ(ReadText(path), "save 49") << "the last save asked for is the one on disk";
    for (const auto ticket : tickets) {
        const auto outcome = files.writer().TakeOutcome(ticket);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_TRUE(outcome->ok()) << outcome->why();
    }
    EXPECT_EQ(files.writer().TakeOutcome(tickets.front()), std::nullopt) << "given once";
    const auto failed = files.writer().TakeOutcome(failing);
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->ok());
    EXPECT_NE(failed->why().find("No such file or directory"), std::string::npos) << failed->why();
}

TEST(BackgroundWriter, QuittingFinishesEveryQueuedWrite) {
    TempFolder folder;
    const std::string path = folder.path() + "/data";
    {
        // No WaitForAll here: leaving this scope destroys the Files object, and that alone must
        // drain the queue.
        Files files(folder.path(), folder.path() + "/cache");
        for (int i = 0; i < 20; ++i)
            files.writer().Replace(path + std::to_string(i),
                                   Bytes(std::string(100000, 'a' + i % 26)));
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ReadText(path + std::to_string(i)).size(), 100000u) << i;
}

}  // namespace
