// The records of one eclipse read from their small table: names, places and
// sightings as written, a header, blank lines, quotes, a byte-order mark and
// CRLF line ends taken in their stride; every malformed line refused in one
// line naming the file and the line, and a file without records refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finder/sighting_records.h"
#include "support/russian_texts.h"
#include "support/console_text.h"
#include "text/cp866_text.h"

namespace {

// The reports in Russian, as their texts are written here.
const testrun::RussianTexts kRussian;

struct Expected {
    std::string name;
    double latitude, longitude;
    Sighting seen;
};

void expect_records(const std::string& text, const std::vector<Expected>& expected) {
    SightingList list;
    Report refusal;
    ASSERT_TRUE(read_sighting_records(text, "r.csv", &list, &refusal)) << refusal.text;
    ASSERT_EQ(list.records.size(), expected.size());
    ASSERT_EQ(list.names.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.names[i], expected[i].name);
        EXPECT_EQ(list.records[i].place.latitude, expected[i].latitude);
        EXPECT_EQ(list.records[i].place.longitude, expected[i].longitude);
        EXPECT_EQ(list.records[i].place.height_m, 0.0);
        EXPECT_EQ(list.records[i].seen, expected[i].seen) << expected[i].name;
    }
}

TEST(SightingRecords, WhatTheTableHolds) {
    expect_records("name,lat,lon,seen\n"
                   "Novgorod,58.52,31.27,total\n"
                   "Staraya Ladoga,60,32.3,annular\n"
                   "Суздаль,56.42,40.45,partial\n"
                   "Kashgar,39.47,75.99,not seen\n"
                   "Trondheim,+63.43,-10.4,not_seen\n"
                   "Vladimir,56.13,40.41,Central\n"
                   "Samarkand,39.65,66.96,ANY\n",
                   {{"Novgorod", 58.52, 31.27, Sighting::total},
                    {"Staraya Ladoga", 60.0, 32.3, Sighting::annular},
                    {"Суздаль", 56.42, 40.45, Sighting::partial},
                    {"Kashgar", 39.47, 75.99, Sighting::not_seen},
                    {"Trondheim", 63.43, -10.4, Sighting::not_seen},
                    {"Vladimir", 56.13, 40.41, Sighting::central},
                    {"Samarkand", 39.65, 66.96, Sighting::any}});
    // No header, a byte-order mark, CRLF, blank lines, blanks round the
    // fields, quoted names with commas and quotes, the last line unended,
    // the limits of the ranges.
    expect_records("\xef\xbb\xbf"
                   "Pole,90,-180,any\r\n"
                   "\r\n"
                   "   \n"
                   "  \"Kiev, Rus\" , -90 ,180.0,  partial  \n"
                   "\"He said \"\"dark\"\"\",.5,-.5,total",
                   {{"Pole", 90.0, -180.0, Sighting::any},
                    {"Kiev, Rus", -90.0, 180.0, Sighting::partial},
                    {"He said \"dark\"", 0.5, -0.5, Sighting::total}});
    // A header of other words, without digits, is a header too.
    expect_records("place;,latitude,longitude,what\nA,1,2,total\n", {{"A", 1.0, 2.0, Sighting::total}});
}

// Each malformed line is refused with its number and what is wrong with it,
// one line for standard error, status 2.
TEST(SightingRecords, MalformedLinesRefusedByTheirNumber) {
    const std::string good = "Novgorod,58.52,31.27,total\n";
    std::string hundred_and_one;
    for (int i = 0; i < 101; ++i) hundred_and_one += good;
    struct Case {
        std::string text;
        std::string line_and_reason;
    };
    const Case cases[] = {
        {"Novgorod,58.52,31.27\n", std::string(CP866("строка 1: нужно четыре поля: имя,широта,долгота,видели"))},
        {good + "\nNovgorod,58.52,31.27,total,extra\n", std::string(CP866("строка 3: нужно четыре поля"))},
        {good + "Novgorod;58.52;31.27;total\n", std::string(CP866("строка 2: нужно четыре поля"))},
        {good + "Novgorod,91,31.27,total\n", std::string(CP866("строка 2: широта должна быть числом от -90 до 90"))},
        {"Novgorod,5O.2,31.27,total\n", std::string(CP866("строка 1: широта"))},  // a letter O, yet digits: no header
        {"Novgorod,58.52,31.27,total\nname,lat,lon,seen\n", std::string(CP866("строка 2: широта"))},  // a header only first
        {good + "Novgorod,,31.27,total\n", std::string(CP866("строка 2: широта"))},
        {good + "Novgorod,1e1,31.27,total\n", std::string(CP866("строка 2: широта"))},
        {good + "Novgorod,nan,1,total\n", std::string(CP866("строка 2: широта"))},
        {good + "Novgorod,58.5,180.01,total\n", std::string(CP866("строка 2: долгота должна быть числом от -180 до 180"))},
        {good + "Novgorod,58.5,31.2.7,total\n", std::string(CP866("строка 2: долгота"))},
        {good + "Novgorod,58.5,0x1F,total\n", std::string(CP866("строка 2: долгота"))},
        {good + "Novgorod,58.5,31.27,eclipsed\n", std::string(CP866("строка 2: видели: total, annular, partial, not seen, central или any"))},
        {good + "Novgorod,58.5,31.27,\n", std::string(CP866("строка 2: видели"))},
        {good + ",58.5,31.27,total\n", std::string(CP866("строка 2: имя должно быть непустым текстом UTF-8 до 100 байт, не here и не all"))},
        {good + "\"\",58.5,31.27,total\n", std::string(CP866("строка 2: имя"))},
        {good + "here,58.5,31.27,total\n", std::string(CP866("строка 2: имя"))},
        {good + "all,58.5,31.27,total\n", std::string(CP866("строка 2: имя"))},
        {good + "Nov\xffgorod,58.5,31.27,total\n", std::string(CP866("строка 2: имя"))},     // not UTF-8
        {good + "Nov\xc3gorod,58.5,31.27,total\n", std::string(CP866("строка 2: имя"))},     // a sequence cut short
        {good + "Nov\xc0\xafgorod,58.5,31.27,total\n", std::string(CP866("строка 2: имя"))}, // overlong
        {good + "Nov\tgorod,58.5,31.27,total\n", std::string(CP866("строка 2: имя"))},       // a control character
        {good + std::string(101, 'x') + ",58.5,31.27,total\n", std::string(CP866("строка 2: имя"))},
        {good + "\"Novgorod,58.5,31.27,total\n", std::string(CP866("строка 2: кавычка не закрыта или после неё до запятой что-то есть"))},
        {good + "\"Nov\"gorod,58.5,31.27,total\n", std::string(CP866("строка 2: кавычка"))},
        {hundred_and_one, std::string(CP866("строка 101: записей больше 100"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        SightingList list;
        Report refusal;
        EXPECT_FALSE(read_sighting_records(c.text, "records.csv", &list, &refusal));
        EXPECT_EQ(refusal.status, 2);
        EXPECT_TRUE(refusal.to_error);
        EXPECT_EQ(refusal.text.find('\n'), refusal.text.size() - 1) << refusal.text;
        const std::string prefix = "korventa: records.csv, ";
        EXPECT_EQ(unmarked(refusal.text).rfind(prefix + c.line_and_reason, 0), 0u) << refusal.text;
    }
}

TEST(SightingRecords, AFileWithoutRecordsRefused) {
    for (const std::string text : {"", "\n\n", "name,lat,lon,seen\n", "\xef\xbb\xbf  \r\n"}) {
        SightingList list;
        Report refusal;
        EXPECT_FALSE(read_sighting_records(text, "empty.csv", &list, &refusal));
        EXPECT_EQ(unmarked(refusal.text), std::string("korventa: empty.csv: ") + CP866("в файле нет записей").c_str() + "\n");
        EXPECT_EQ(refusal.status, 2);
    }
    // A name passed to the console as the user wrote it, marked.
    SightingList list;
    Report refusal;
    read_sighting_records("", "файл.csv", &list, &refusal);
    EXPECT_EQ(refusal.text.rfind(std::string("korventa: ") + kShownWordBegin + "файл.csv" + kShownWordEnd + ": ", 0), 0u);
}

TEST(SightingRecords, TheTablesWords) {
    const std::pair<Sighting, const char*> words[] = {
        {Sighting::total, "total"},       {Sighting::annular, "annular"}, {Sighting::partial, "partial"},
        {Sighting::not_seen, "not_seen"}, {Sighting::central, "central"}, {Sighting::any, "any"},
    };
    for (const auto& [sighting, word] : words) EXPECT_STREQ(sighting_csv_word(sighting), word);
}

}  // namespace
