// The one-pass splitter must give the cells the full CSV rules give for
// every record it takes, and leave to those rules every record it cannot
// split alone: quotes, carriage returns, NUL, bytes beyond ASCII, too many
// cells. Records are sized around its sixteen-byte steps.
#include "batch/CsvText.h"
#include "batch/CaseTable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

void ExpectAsFullRules(const std::string& record, std::size_t maxCells) {
    std::vector<std::string_view> views;
    const bool simple = csvtext::SplitSimple(record, views, maxCells);
    std::vector<std::string> cells;
    const std::string message = CCaseTable::SplitRecord(record, cells, maxCells);
    const bool plainBytes = record.find_first_of(std::string("\"\r\0", 3)) == std::string::npos &&
                            std::all_of(record.begin(), record.end(), [](char c) {
                                return static_cast<unsigned char>(c) < 0x80;
                            });
    // Every plain ASCII record within the cell limit is split here.
    EXPECT_EQ(simple, plainBytes && message.empty()) << '"' << record << '"';
    if (!simple)
        return;
    ASSERT_EQ(views.size(), cells.size()) << '"' << record << '"';
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_EQ(views[i], cells[i]) << '"' << record << "\" cell " << i;
}

TEST(CsvText, SplitsPlainRecordsAsTheFullRulesAndLeavesTheRest) {
    const std::string texts[] = {"",
                                 ",",
                                 ",,,",
                                 "a",
                                 "0.099632964,CS,436.70783,17.619762,1066.1586,0.049775604,,,",
                                 "exactly sixteen!",
                                 "exactly sixteen,",
                                 ",exactly sixteen",
                                 "seventeen bytes,x",
                                 "fifteen bytes,,",
                                 "thirty-two bytes in all,,,,,,,,,",
                                 " padded , cells ",
                                 "a,\"quoted, cell\",b",
                                 "carriage\r,return",
                                 std::string("nul\0byte,x", 10),
                                 "caf\xC3\xA9,1",
                                 "1,2,3,4,5",
                                 "1,2,3,4,5,6"};
    for (const std::string& t : texts)
        ExpectAsFullRules(t, 5);
}

// The one rule of a UTF-8 sequence, shared by the text check of a line list
// and the report's escaping: a lead byte that opens one, and all of its
// continuation bytes inside the text.
TEST(CsvText, TellsTheLengthOfAUtf8Sequence) {
    const struct {
        std::string text;
        std::size_t length;
    } cases[] = {{"\xC3\xA9", 2},     {"\xE2\x82\xAC", 3}, {"\xF0\x9F\x98\x80", 4},
                 {"\xC3\xA9x", 2},    {"\xC3", 0},         {"\xE2\x82", 0},
                 {"\xF0\x9F\x98", 0}, {"\xC3\x41", 0},     {"\xE2\x82\x41", 0},
                 {"\xC0\x80", 0},     {"\x80", 0},         {"\xF5\x80\x80\x80", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(csvtext::Utf8Sequence(c.text, 0), c.length) << testing::PrintToString(c.text);
}

TEST(CsvText, SplitsRandomRecordsAsTheFullRules) {
    std::mt19937 g(1226);
    const char bytes[] = {'a', '1', '.', ' ', ',', ',', ',', '"', '\r', '\xC3', '\0'};
    for (int n = 0; n < 20000; ++n) {
        std::string t;
        const int length = static_cast<int>(g() % 70);
        for (int i = 0; i < length; ++i)
            t += bytes[g() % (n % 2 ? sizeof bytes : 7)];
        ExpectAsFullRules(t, 1 + g() % 30);
        if (HasFailure())
            return;
    }
}

} // namespace
