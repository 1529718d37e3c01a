// The program in its user's language: the main outputs in English wherever
// the language is not Russian (the C locale, en_US, de_DE), and in Russian
// exactly as they have always read; the language chosen as every GNU
// program chooses it; numbers with a point in every locale; and the
// demonstration itself, its pictures' trace and its own messages, the same
// in every language, its refusals followed by one line in the user's
// language outside Russian.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/paths.h"
#include "support/run_program.h"
#include "support/sha256.h"
#include "support/temp_dir.h"

namespace {

using testrun::run_untraced;

// Two tests run over this list, the main outputs and the system's reasons, so a locale added here
// must give English in both. de_DE stands for a language the program has no catalog for: English
// is its fallback there.
const char* const kEnglishLocales[] = {"C.UTF-8", "C", "en_US.UTF-8", "de_DE.UTF-8"};

// What a command prints: its status and both outputs.
struct Printed {
    // The command line after the program's name; it also labels a failure in expect_printed.
    std::vector<std::string> args;
    // The status as the parent process sees it: in the tables, 255 for a lunation without an
    // eclipse, 2 for a usage error or a date with no eclipse near it.
    int status;
    // Both are compared whole, so one changed space in a column or a lost final newline fails the
    // row.
    std::string out, err;
};

// One run is checked on all three counts with EXPECT, so a wrong status does not hide what was
// printed. The scoped trace names the locale and the arguments: without it each failing row would
// point at the same lines here.
void expect_printed(const Printed& p, const std::string& locale) {
    SCOPED_TRACE(locale + ": " + testing::PrintToString(p.args));
    const testrun::Result r = run_untraced(p.args, locale);
    EXPECT_EQ(r.status, p.status);
    EXPECT_EQ(r.out, p.out);
    EXPECT_EQ(r.err, p.err);
}

// Lunation 1537 appears under two calculations whose numbers must not be mixed up: the list has
// 18:19:56 UT and gamma 0.3455, --precise has 18:17:20.3 and 0.3431. The degree sign is spelt as
// its UTF-8 bytes and is expected unchanged under the plain C locale too. The refusal of lunation
// 0 keeps the demonstration's Russian sentence on standard output, and only standard error speaks
// English.
const Printed kEnglish[] = {
    {{"--info", "1232"}, 0,
     "Lunation:                              1232\n"
     "Greatest eclipse (dynamical time):     1999/08/11  11:04:28\n"
     "Greatest eclipse (universal time, UT): 1999/08/11  11:03:23\n"
     "Delta T:                               65.3 s, standard error 0.1 s\n"
     "Gamma:                                 0.5070\n"
     "Umbral radius u:                       -0.0037\n"
     "Kind of eclipse:                       total\n",
     ""},
    {{"--list", "2023", "2024"}, 0,
     "Lunation Date and time (UT)     Kind of eclipse               Gamma\n"
     "   1525  2023/04/20  04:22:07   annular-total                 -0.3930\n"
     "   1531  2023/10/14  17:54:41   annular                        0.3761\n"
     "   1537  2024/04/08  18:19:56   total                          0.3455\n"
     "   1543  2024/10/02  18:44:46   annular                       -0.3506\n",
     ""},
    {{"--info", "--precise", "1537"}, 0,
     "Lunation:                              1537\n"
     "Greatest eclipse (TT):                 2024/04/08  18:18:29.4\n"
     "Greatest eclipse (UT):                 2024/04/08  18:17:20.3\n"
     "Delta T:                               69.1 s, standard error 3.3 s\n"
     "Gamma:                                 0.3431\n"
     "Umbral radius u:                       -0.0103\n"
     "Kind of eclipse:                       total (T)\n"
     "Magnitude (of the Sun's diameter):     1.0565\n"
     "Place of greatest eclipse:             25.29\xc2\xb0 N, 104.15\xc2\xb0 W\n"
     "Altitude of the Sun there:             69.8\xc2\xb0\n"
     "Width of the path:                     197.5 km\n"
     "Duration on the central line:          4 min 28.0 s\n"
     "Saros:                                 139, eclipse 30 of the series\n",
     ""},
    {{"--date", "1999-08-25", "--info"}, 2, "",
     "korventa: no solar eclipse can fall near 1999/08/25.\n"
     "The nearest before it: lunation 1232, 1999/08/11  11:03:23 (total)\n"
     "The nearest after it:  lunation 1238, 2000/02/05  12:49:17 (partial)\n"},
    {{"--info", "0"}, 255, "Затмение невозможно!\n", "korventa: no solar eclipse is possible at this lunation\n"},
    {{"--frobnicate"}, 2, "", "korventa: unknown option: --frobnicate\nTry 'korventa --help' for more information.\n"},
    {{"--list", "2030", "2020"}, 2, "",
     "korventa: the first year is after the last: 2030 2020\nTry 'korventa --help' for more information.\n"},
};

// Today's Russian, byte for byte as the program has always printed it.
const Printed kRussian[] = {
    {{"--info", "1232"}, 0,
     "Лунация:                               1232\n"
     "Наибольшая фаза (динамическое время):  1999/08/11  11:04:28\n"
     "Наибольшая фаза (всемирное время, UT): 1999/08/11  11:03:23\n"
     "Дельта T:                              65.3 с, ср. кв. погрешность 0.1 с\n"
     "Гамма:                                 0.5070\n"
     "Радиус тени u:                         -0.0037\n"
     "Вид затмения:                          полное\n",
     ""},
    {{"--list", "2023", "2024"}, 0,
     "Лунация  Дата и время (UT)      Вид затмения                  Гамма\n"
     "   1525  2023/04/20  04:22:07   кольцеобразно-полное          -0.3930\n"
     "   1531  2023/10/14  17:54:41   кольцеобразное                 0.3761\n"
     "   1537  2024/04/08  18:19:56   полное                         0.3455\n"
     "   1543  2024/10/02  18:44:46   кольцеобразное                -0.3506\n",
     ""},
    {{"--info", "--precise", "1537"}, 0,
     "Лунация:                               1537\n"
     "Наибольшая фаза (TT):                  2024/04/08  18:18:29.4\n"
     "Наибольшая фаза (UT):                  2024/04/08  18:17:20.3\n"
     "Дельта T:                              69.1 с, ср. кв. погрешность 3.3 с\n"
     "Гамма:                                 0.3431\n"
     "Радиус тени u:                         -0.0103\n"
     "Вид затмения:                          полное (T)\n"
     "Фаза (доля диаметра Солнца):           1.0565\n"
     "Место наибольшей фазы:                 25.29° с. ш., 104.15° з. д.\n"
     "Высота Солнца там:                     69.8°\n"
     "Ширина полосы:                         197.5 км\n"
     "Длительность в центре полосы:          4 мин 28.0 с\n"
     "Сарос:                                 139, 30-е затмение серии\n",
     ""},
    {{"--info", "--precise", "--at", "32.78,-96.80", "1537"}, 0,
     "Лунация:                               1537\n"
     "Место:                                 32.78° с. ш., 96.80° з. д., высота 0 м\n"
     "Вид затмения здесь:                    полное\n"
     "Первый контакт (C1, UT):               2024/04/08  17:23:19.0   Солнце: высота 60.6°, азимут 145.3°\n"
     "Второй контакт (C2, UT):               2024/04/08  18:40:43.7   Солнце: высота 64.7°, азимут 186.9°\n"
     "Наибольшая фаза (UT):                  2024/04/08  18:42:39.1   Солнце: высота 64.6°, азимут 188.0°\n"
     "Третий контакт (C3, UT):               2024/04/08  18:44:34.5   Солнце: высота 64.6°, азимут 189.1°\n"
     "Четвёртый контакт (C4, UT):            2024/04/08  20:02:41.4   Солнце: высота 56.7°, азимут 226.0°\n"
     "Фаза (доля диаметра Солнца):           1.0148\n"
     "Закрыто диска Солнца:                  100.0 %\n"
     "Длительность полной фазы:              3 мин 50.9 с\n"
     "Дельта T, при которой затмение видно здесь (за полный оборот Земли, от -43013 до 43151 с):\n"
     "  центральным:  от -450 до 254 с\n"
     "  хоть отчасти: от -20260 до 19742 с\n",
     ""},
    {{"--date", "1999-08-25", "--info"}, 2, "",
     "korventa: вблизи даты 1999/08/25 солнечного затмения быть не может.\n"
     "Ближайшее до неё:    лунация 1232, 1999/08/11  11:03:23 (полное)\n"
     "Ближайшее после неё: лунация 1238, 2000/02/05  12:49:17 (частное)\n"},
    {{"--info", "0"}, 255, "Затмение невозможно!\n", ""},
    {{"--frobnicate"}, 2, "",
     "korventa: неизвестный параметр: --frobnicate\nПопробуйте 'korventa --help', чтобы узнать больше.\n"},
    {{"--list", "2030", "2020"}, 2, "",
     "korventa: начальный год больше конечного: 2030 2020\nПопробуйте 'korventa --help', чтобы узнать больше.\n"},
};

TEST(Languages, TheMainOutputsInEnglishWhereverTheLanguageIsNotRussian) {
    for (const char* locale : kEnglishLocales) {
        for (const Printed& p : kEnglish) expect_printed(p, locale);
        const testrun::Result help = run_untraced({"--help"}, locale);
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test: 0 where the text begins so, npos otherwise. The options listed below the
        // usage line are left free to change.
        EXPECT_EQ(help.out.rfind("Usage: korventa [OPTIONS] [LUNATION]\n", 0), 0u) << locale;
        const testrun::Result version = run_untraced({"--version"}, locale);
        // The first line, which carries the version, is skipped; 13 is the length of "Licence:
        // MIT;". Were there no newline at all, npos + 1 would wrap to 0 and the comparison would
        // fail on the first line's text instead of substr throwing.
        EXPECT_EQ(version.out.substr(version.out.find('\n') + 1, 13), "Licence: MIT;") << locale;
    }
}

TEST(Languages, TheMainOutputsInRussianAsTheyHaveAlwaysRead) {
    // This table has a row the English one lacks, the local circumstances asked for with --at.
    for (const Printed& p : kRussian) expect_printed(p, "ru_RU.UTF-8");
    const testrun::Result help = run_untraced({"--help"}, "ru_RU.UTF-8");
    EXPECT_EQ(help.out.rfind("Использование: korventa [ПАРАМЕТРЫ] [НОМЕР_ЛУНАЦИИ]\n", 0), 0u);
    const testrun::Result version = run_untraced({"--version"}, "ru_RU.UTF-8");
    // Only the leading "1." is pinned, so a new minor version does not break the test.
    EXPECT_EQ(version.out.rfind("korventa 1.", 0), 0u);
    // The newline in the sought text makes the licence begin a line of its own, though not
    // necessarily the second one.
    EXPECT_NE(version.out.find("\nЛицензия: MIT;"), std::string::npos) << version.out;
}

// LANGUAGE, then LC_ALL, LC_MESSAGES and LANG, as gettext reads them; the
// C and POSIX locales are English whatever LANGUAGE says (C.UTF-8 is a
// locale like any other to the C library, and heeds it).
TEST(Languages, ChosenAsEveryGnuProgramChoosesIt) {
    // One set of locale settings and whether the program must then speak Russian.
    struct Case { std::vector<std::string> env; bool russian; };
    // Most rows set two variables against each other, so that the outcome shows which one wins:
    // LC_MESSAGES=ru_RU over LANG=en_US gives Russian, LC_ALL=C.UTF-8 over LANG=ru_RU gives
    // English.
    const Case cases[] = {
        {{"LANG=ru_RU.UTF-8"}, true},
        {{"LANG=ru_RU.UTF-8", "LC_ALL=C.UTF-8"}, false},
        {{"LANG=en_US.UTF-8", "LC_MESSAGES=ru_RU.UTF-8"}, true},
        {{"LANG=ru_RU.UTF-8", "LC_MESSAGES=de_DE.UTF-8"}, false},
        {{"LANG=en_US.UTF-8", "LANGUAGE=ru"}, true},
        {{"LANG=de_DE.UTF-8", "LANGUAGE=de:ru"}, true},  // the first language that has a catalog
        {{"LANG=ru_RU.UTF-8", "LANGUAGE=de"}, false},    // none of them has one
        {{"LANG=C", "LANGUAGE=ru"}, false},
        {{"LANG=POSIX", "LANGUAGE=ru"}, false},
        {{"LANG=C.UTF-8", "LANGUAGE=ru"}, true},
        {{"LANG=C.UTF-8"}, false},
        {{"LANG=ru_RU.KOI8-R"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.env));
        testrun::Options options;
        options.trace = false;
        options.env = c.env;
        // LOCPATH tells the C library where to look for compiled locales, so the rows do not
        // depend on which ones the machine has installed.
        options.env.push_back("LOCPATH=" + testpaths::test_locales());
        // An unknown option is a cheap probe: it is refused with the same status in both
        // languages, and only the words differ.
        const testrun::Result r = testrun::run_korventa({"--frobnicate"}, options);
        EXPECT_EQ(r.status, 2);
        // The two sides are both booleans: a Russian row needs find to give npos. Because the
        // English words are looked for and not the Russian ones, the KOI8-R row holds whatever
        // bytes its Cyrillic is written in.
        EXPECT_EQ(r.err.find("korventa: unknown option") == std::string::npos, c.russian) << r.err;
    }
}

// The system's reasons come in the same language as the messages: from the
// C library's own catalog in Russian, and in English wherever the program
// speaks English, also where the C library has a catalog for the locale
// (de_DE).
TEST(Languages, TheSystemsReasonsInTheSameLanguage) {
    // Each expected text holds the program's message and the system's reason as one string, so a
    // Russian message with an English reason, or the reverse, fails.
    struct Refused {
        std::vector<std::string> args;
        const char* english;
        const char* russian;
    };
    // The directory in these paths does not exist, so creating the file fails with ENOENT, the
    // reason both texts end in. The paths are absolute, which keeps the run's working directory
    // out of it.
    const Refused refusals[] = {
        {{"--path", "/nonexistent/p.geojson", "1232"},
         "korventa: cannot create /nonexistent/p.geojson: No such file or directory\n",
         "korventa: не удаётся создать файл: /nonexistent/p.geojson: Нет такого файла или каталога\n"},
        {{"--record", "/nonexistent/x.gif", "1232"},
         "korventa: cannot create the recording /nonexistent/x.gif: No such file or directory\n",
         "korventa: не удаётся создать файл записи: /nonexistent/x.gif: Нет такого файла или каталога\n"},
    };
    for (const Refused& refused : refusals) {
        for (const char* locale : kEnglishLocales) {
            SCOPED_TRACE(std::string(locale) + ": " + testing::PrintToString(refused.args));
            const testrun::Result english = run_untraced(refused.args, locale);
            // Status 3 is that of an output that cannot be written, distinct from the 2 of a usage
            // error, and is the same in every language.
            EXPECT_EQ(english.status, 3);
            EXPECT_EQ(english.err, refused.english);
        }
        const testrun::Result russian = run_untraced(refused.args, "ru_RU.UTF-8");
        EXPECT_EQ(russian.status, 3);
        EXPECT_EQ(russian.err, refused.russian);
    }
}

// The numbers of a text, a decimal's point or comma with them.
std::vector<std::string> numbers(const std::string& text) {
    // Digits, with a point or comma taken in only when more digits follow: "18:18:29.4" gives 18,
    // 18 and 29.4, while "139, 30" gives 139 and 30. A decimal comma is kept, so "65,3" does not
    // equal "65.3". Signs are dropped. In CSV, neighbouring whole fields may join into one item,
    // but they do so alike on both sides of the comparison. Being static, the expression is
    // compiled once.
    static const std::regex number(R"(\d+(?:[.,]\d+)?)");
    std::vector<std::string> found;
    // A default-constructed iterator marks the end of the matches, so a text without digits gives
    // an empty vector.
    for (auto m = std::sregex_iterator(text.begin(), text.end(), number); m != std::sregex_iterator(); ++m) {
        found.push_back(m->str());
    }
    return found;
}

// A point before the decimals whatever LC_NUMERIC says: in what is read
// (--at) and in what is written, the texts and the tables alike.
TEST(Languages, NumbersKeepTheirPointInEveryLocale) {
    // German and Russian both write decimals with a comma. The third setting changes LC_NUMERIC
    // alone, so that the number format is tried apart from the language of the messages.
    const std::vector<std::vector<std::string>> environments = {
        {"LC_ALL=de_DE.UTF-8"}, {"LC_ALL=ru_RU.UTF-8"}, {"LANG=C.UTF-8", "LC_NUMERIC=de_DE.UTF-8"}};
    // The first command is the one that reads decimals: its comma parts latitude from longitude,
    // and a parser obeying a comma locale would stop at 32 instead of reading 32.78. In the CSV
    // tables a decimal comma would also split one field into two.
    const std::vector<std::vector<std::string>> commands = {
        {"--info", "--precise", "--at", "32.78,-96.80", "1537"},
        {"--list", "2023", "2024", "--csv", "--precise"},
        {"--list", "2023", "2024", "--csv"},
        {"--info", "1232"},
    };
    for (const auto& args : commands) {
        const testrun::Result plain = run_untraced(args, "C.UTF-8");
        // An ASSERT, because a failed reference run would have no numbers worth comparing with.
        ASSERT_EQ(plain.status, 0) << plain.err;
        for (const auto& env : environments) {
            SCOPED_TRACE(testing::PrintToString(env) + " " + testing::PrintToString(args));
            testrun::Options options;
            // --info and --list refuse a trace, so the one that run_korventa asks for by default
            // must be off.
            options.trace = false;
            options.env = env;
            options.env.push_back("LOCPATH=" + testpaths::test_locales());
            const testrun::Result r = testrun::run_korventa(args, options);
            EXPECT_EQ(r.status, 0) << r.err;
            // The same numbers as in the C locale, whatever the words.
            EXPECT_EQ(numbers(r.out), numbers(plain.out));
        }
    }
}

// The demonstration draws the same in every language, and its refusals
// stay its own on standard output: outside Russian one line in the user's
// language follows on standard error.
TEST(Languages, TheDemonstrationIsTheSameInEveryLanguage) {
    // The SHA-256 of the whole trace of a run with no lunation given. One altered graphics call
    // changes it, so a deliberate change to the drawing needs a new digest here, the same for all
    // three locales.
    constexpr char kDefaultTrace[] = "41dd69294e6c79656d38ba09164154c10c3128e1374ed7d128f53fefb0aa2608";
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8"}) {
        testrun::Options options;
        options.env = testrun::locale_env(locale);
        const testrun::Result r = testrun::run_korventa({"--headless", "--fps", "0"}, options);
        EXPECT_EQ(r.status, 0) << locale;
        EXPECT_EQ(r.out, "") << locale;
        EXPECT_EQ(r.err, "") << locale;
        std::string bytes;
        // The newline goes after each line, the last included; without it two traces divided
        // differently into lines could give the same digest.
        for (const std::string& line : r.trace) bytes += line + "\n";
        EXPECT_EQ(testdigest::sha256_hex(bytes.data(), bytes.size()), kDefaultTrace) << locale;
    }

    // One directory lacks the coastlines and the other has them. Both live to the end of the test,
    // since all the runs below share them.
    const testrun::TempDir empty, with_map;
    testrun::copy_file(testpaths::run_dir() + "/globe.map", with_map.path());
    struct Case { std::vector<std::string> args; std::string dir, out, note; };
    // Lunation 0 is refused as impossible even in the empty directory, which shows that the
    // lunation is checked before the map is looked for. The adapter's case runs beside a map, so
    // that a missing one cannot be the reason for its refusal.
    const Case cases[] = {
        {{"--headless", "0"}, empty.path(), "Затмение невозможно!\n",
         "korventa: no solar eclipse is possible at this lunation\n"},
        {{"--headless", "1232"}, empty.path(), "Нет файла GLOBE.MAP! Выполнение прекращено.\n",
         "korventa: no file globe.map with the coastlines, in the current directory or the data directory\n"},
        {{"--adapter", "none", "1232"}, with_map.path(), "Для этой программы нужен графический видеоадаптер!\n",
         "korventa: no graphics mode for the show\n"},
    };
    for (const Case& c : cases) {
        for (const char* locale : {"C.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8"}) {
            SCOPED_TRACE(std::string(locale) + " " + c.args.back());
            testrun::Options options;
            options.workdir = c.dir;
            options.env = testrun::locale_env(locale);
            const testrun::Result r = testrun::run_korventa(c.args, options);
            EXPECT_EQ(r.status, 255);
            EXPECT_EQ(r.out, c.out);
            // In Russian the sentence on standard output already speaks the user's language, so
            // nothing may follow it. The locale is made a std::string because comparing two
            // character pointers would compare addresses.
            EXPECT_EQ(r.err, std::string(locale) == "ru_RU.UTF-8" ? "" : c.note);
        }
    }
    // Refused for want of a screen, the one line says how to get one.
    for (const auto& [locale, line] :
         {std::pair{"C.UTF-8", "No display: run with --record korventa.gif to record the show.\n"},
          {"ru_RU.UTF-8", "Нет дисплея: запустите с --record korventa.gif, чтобы записать показ.\n"}}) {
        // Run without a trace, --headless leaves the show nowhere to go and is refused; the traced
        // headless run above succeeds.
        const testrun::Result r = run_untraced({"--headless", "1232"}, locale);
        EXPECT_EQ(r.status, 255);
        EXPECT_EQ(r.out, "Для этой программы нужен графический видеоадаптер!\n");
        // Here Russian gets its line too, unlike in the refusals above: it adds advice that the
        // demonstration's own sentence does not give.
        EXPECT_EQ(r.err, line) << locale;
    }
}

}  // namespace
