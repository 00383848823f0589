/*
 * Checks the writer whose results come back through callbacks. Replace takes the bytes and an
 * optional answer, WaitForAll sees the writes onto disk, and Pump then runs the waiting answers on
 * the caller's side. The tests therefore wait first, look at the disk, and pump before looking at
 * anything an answer has changed.
 */
#include "platform/base/background_writer.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_folder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(BackgroundWriter, WritesInTheOrderAskedAndAnswersEachOnceOnThePump) {
    // Both modes must look the same to the caller: even when a write is done at once, its answer
    // is held back until Pump.
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "on its thread" : "at once");
        TempFolder folder;
        Files files(folder.path(), folder.path() + "/cache", SystemFileOps(), threaded);
        const std::string path = folder.path() + "/data";
        std::vector<std::pair<int, bool>> answers;  // which write, whether it landed
        for (int i = 0; i < 50; ++i)
            files.writer().Replace(path, Bytes("save " + std::to_string(i)),
                                   [&answers, i](const FileResult& written) {
                                       answers.push_back({i, written.ok()});
                                   });
        std::string why;
        files.writer().Replace(folder.path() + "/no/such/folder/data", Bytes("x"),
                               [&answers, &why](const FileResult& written) {
                                   answers.push_back({50, written.ok()});
                                   why = written.why();
                               });
        // Takes its turn in the queue but adds no answer, which is why 52 writes give 51 answers.
        files.writer().Replace(path + "-unheard", Bytes("y"));  // nobody asked to hear of it
        files.writer().WaitForAll();
        EXPECT_EQ(ReadText(path), "save 49") << "the last save asked for is the one on disk";
        EXPECT_EQ(ReadText(path + "-unheard"), "y");
        EXPECT_TRUE(answers.empty()) << "answers come only when the frame loop pumps";
        files.writer().Pump();
        ASSERT_EQ(answers.size(), 51u);
        // The expected flag is i < 50, so the fifty saves pair with true and entry 50, the write
        // into a folder that does not exist, pairs with false.
        for (int i = 0; i < 51; ++i)
            EXPECT_EQ(answers[i], std::make_pair(i, i < 50)) << i;
        EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;
        files.writer().Pump();
        EXPECT_EQ(answers.size(), 51u) << "each answered once";
    }
}

TEST(BackgroundWriter, AnAnswerMayAskForTheNextWrite) {
    TempFolder folder;
    Files files(folder.path(), folder.path() + "/cache");
    const std::string path = folder.path() + "/data";
    int landed = 0;
    files.writer().Replace(path, Bytes("first"), [&](const FileResult& written) {
        landed += written.ok();
        // Queued from inside Pump, so the writer has to accept a new request while it is giving
        // out answers.
        files.writer().Replace(path, Bytes("second"),
                               [&](const FileResult& again) { landed += again.ok(); });
    });
    files.writer().WaitForAll();
    files.writer().Pump();
    // The second write exists only once the first answer has run, so it needs a wait and a pump of
    // its own before landed can reach 2.
    files.writer().WaitForAll();
    files.writer().Pump();
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(ReadText(path), "second");
}

TEST(BackgroundWriter, QuittingFinishesEveryQueuedWrite) {
    TempFolder folder;
    const std::string path = folder.path() + "/data";
    {
        Files files(folder.path(), folder.path() + "/cache");
        for (int i = 0; i < 20; ++i)
            files.writer().Replace(path + std::to_string(i),
                                   Bytes(std::string(100000, 'a' + i % 26)));
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ReadText(path + std::to_string(i)).size(), 100000u) << i;
}

}  // namespace
