/*
 * Compares the bytes nrbf::Writer produces for strings, null runs and class records with sequences
 * spelled out by hand. Each check makes one call on a fresh Writer, then moves from it to take the
 * bytes, so no case sees output left by another. The string test also wraps its record in a
 * complete stream and passes that to nrbf::Read, which ties writer and reader to the same length
 * encoding.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/nrbf/nrbf.h"
#include "tests/platform/nrbf/nrbf_stream_builder.h"

namespace {

using nrbf_test::Bytes;
using nrbf_test::Cat;
using nrbf_test::I32;
using nrbf_test::Str;
using nrbf_test::Text;

struct LengthCase {
    size_t length;
    Bytes prefix;
};

// [MS-NRBF] 2.1.1.6: 7 bits a byte, low bits first, the high bit saying another byte follows.
TEST(NrbfWriter, StringLengthTakesOneByteForEverySevenBits) {
    // The lengths sit on both sides of each point where the prefix grows: 127 to 128, 16383 to
    // 16384, 2097151 to 2097152. Worked through for 300: the low seven bits are 44 (0x2C), which
    // becomes 0xAC with the high bit set, and the remaining 300 >> 7 is 2.
    const LengthCase cases[] = {
        {0, {0x00}},
        {5, {0x05}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {300, {0xAC, 0x02}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
        {2097151, {0xFF, 0xFF, 0x7F}},
        {2097152, {0x80, 0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length));
        const std::string text(c.length, 'q');
        nrbf::Writer writer;
        writer.String(7, text);
        EXPECT_EQ(std::move(writer).Take(), Cat(Bytes{0x06}, I32(7), c.prefix, Text(text)).bytes);

        // And the reader takes the same length back.
        const auto stream = Cat(Bytes{0x00}, I32(7), I32(-1), I32(1), I32(0), Bytes{0x06}, I32(7),
                                c.prefix, Text(text), Bytes{0x0B});
        // A bare string record is no full stream, so it stands between a header naming object 7 as
        // the root and the end record 0x0B.
        const auto graph = nrbf::Read(stream.bytes);
        ASSERT_TRUE(graph.ok()) << graph.error().ToString();
        EXPECT_EQ(graph->Find(7)->AsString()->value, text);
    }
}

TEST(NrbfWriter, NullRunsTakeTheRecordDotNetPicksForTheirLength) {
    // One null has a record of its own, 2 to 255 fit a count in one byte, and from 256 the count
    // takes four bytes, low byte first: 100000 is 0x000186A0, hence A0 86 01 00. A run of zero
    // must leave no bytes at all.
    const std::pair<int32_t, Bytes> cases[] = {
        {0, {}},
        {1, {0x0A}},
        {2, {0x0D, 0x02}},
        {255, {0x0D, 0xFF}},
        {256, {0x0E, 0x00, 0x01, 0x00, 0x00}},
        {100000, {0x0E, 0xA0, 0x86, 0x01, 0x00}},
    };
    for (const auto& [count, expected] : cases) {
        nrbf::Writer writer;
        writer.Nulls(count);
        EXPECT_EQ(std::move(writer).Take(), expected) << count << " nulls";
    }
}

TEST(NrbfWriter, ClassRecordListsMemberKindsThenTheirDetails) {
    const nrbf::ClassInfo info{
        "Shelf",
        5,
        {"n", "s", "o", "v", "c", "a"},
        {{nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Double, {}, 0},
         {nrbf::BinaryType::String, {}, {}, 0},
         {nrbf::BinaryType::Object, {}, {}, 0},
         {nrbf::BinaryType::SystemClass, {}, "System.Version", 0},
         {nrbf::BinaryType::Class, {}, "Book", 5},
         {nrbf::BinaryType::PrimitiveArray, nrbf::PrimitiveType::Byte, {}, 0}},
        true};
    nrbf::Writer writer;
    writer.ClassWithTypes(9, info);
    // Names, kinds and details follow member order, but s and o add no details, so v's class name
    // comes straight after n's type byte.
    const auto expected =
        Cat(Bytes{0x05}, I32(9), Str("Shelf"), I32(6), Str("n"), Str("s"), Str("o"), Str("v"),
            Str("c"), Str("a"), Bytes{0x00, 0x01, 0x02, 0x03, 0x04, 0x07},  // the kinds
            Bytes{0x06},                                                    // n: Double
            Str("System.Version"),                                          // v
            Str("Book"), I32(5),                                            // c: class in library 5
            Bytes{0x02},                                                    // a: Byte[]
            I32(5));                                                        // the class's library
    EXPECT_EQ(std::move(writer).Take(), expected.bytes);

    // Without a library the same class is a system class: record 4, no library id at the end.
    auto system = info;
    system.libraryId.reset();
    nrbf::Writer systemWriter;
    systemWriter.ClassWithTypes(9, system);
    // Only the first byte and the last four differ. The 5 after "Book" stays, since it belongs to
    // member c and not to the class being written.
    auto expectedSystem = expected.bytes;
    expectedSystem[0] = 0x04;
    expectedSystem.resize(expectedSystem.size() - 4);
    EXPECT_EQ(std::move(systemWriter).Take(), expectedSystem);
}

}  // namespace
