// The files of each game through kazumiru-cli: the prize check of a
// combination file, the import of both published layouts, the backtest's
// prizes, against golden bytes (tests/data/games); and a file of another game
// refused by that game's name before anything is read or written.
#include "base/textfile.h"
#include "cli/cli.h"
#include "testutil.h"

#include <QDir>
#include <QtTest>

using namespace kz;

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// of that table; backtestNamesTheGamesHistory has no table and runs once. A new column must be
// added in the _data slot and fetched under the same name and type in the test.
class TestGameFiles : public QObject
{
    Q_OBJECT
private slots:
    void checkOfACombinationFile_data();
    void checkOfACombinationFile();
    void importOfEachLayout_data();
    void importOfEachLayout();
    void csvOfAnotherGameIsRefused_data();
    void csvOfAnotherGameIsRefused();
    void sheetOfAnotherGameIsRefused_data();
    void sheetOfAnotherGameIsRefused();
    void backtestReadsTheTiersPrizes_data();
    void backtestReadsTheTiersPrizes();
    void backtestNamesTheGamesHistory();
    void backtestOfAnEmptyHistoryNamesItsFile_data();
    void backtestOfAnEmptyHistoryNamesItsFile();
    void lintNamesDamagedLines_data();
    void lintNamesDamagedLines();
};

namespace {

// What one call of run() gives back. The code starts at -1, so a Run that was not filled in does
// not look like a success.
struct Run
{
    int code = -1;
    // Kept as raw bytes, so that a comparison with a golden file covers encoding and line ends
    // too.
    QByteArray out;
    QString err;
};

// A folder with every game's history: 6 of 43's of the backtest fixture and
// the golden 7-of-37 and 5-of-31 ones.
void placeHistories(const WorkDir &dir)
{
    // QVERIFY inside a helper returns from the helper only. After a failed copy the test is marked
    // as failed, but the calling test goes on with the folder as it is, so its later failures may
    // only follow from this one.
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("backtest/history.txt")),
                        dir.file(QStringLiteral("atarigrp.txt"))));
    // These golden histories keep their names in the folder, while the fixture history above is
    // renamed to the name the 6 of 43 tests expect.
    for (const char *name : {"atarigrp7.txt", "atarigrp5.txt"})
        QVERIFY(QFile::copy(dataPath(QStringLiteral("games/") + QLatin1String(name)),
                            dir.file(QLatin1String(name))));
}

// The golden or fixture file named "data:..." or "fixture:..." copied into
// the folder; its path there.
QString placed(const WorkDir &dir, const QString &name)
{
    // "fixture:" is 8 characters long, so mid(8) leaves the relative path. Any other name is cut
    // at its first colon: "data:games/mine7.txt" gives "games/mine7.txt", which is looked up with
    // dataPath. A name without a colon would give an empty path, so each name needs one of the
    // prefixes.
    const QString from = name.startsWith(QLatin1String("fixture:"))
                                 ? fixturePath(name.mid(8))
                                 : dataPath(name.section(QLatin1Char(':'), 1));
    // Only the last part of the path is kept: "games/mine7.txt" becomes "mine7.txt" in the folder,
    // and that is the name the expected messages use. Two sources with the same file name would
    // share one place.
    const QString to = dir.file(QFileInfo(from).fileName());
    // QFile::copy does not overwrite, so a file already in place is kept and asking for it twice
    // does no harm. A failed copy is only warned about; the path is returned all the same, and the
    // test fails later when the program does not find the file.
    if (!QFile::exists(to) && !QFile::copy(from, to))
        qWarning("cannot copy %s", qPrintable(from));
    return to;
}

// Calls runCli in the test's own process, with the folder and the game put before the command's
// arguments. The streams are new for each call, so two runs in one test do not mix their output.
Run run(const WorkDir &dir, const QString &game, const QStringList &arguments)
{
    CliStreams streams;
    Run r;
    r.code = runCli(
            QStringList{QStringLiteral("--dir"), dir.path(), QStringLiteral("--game"), game} +
                    arguments,
            streams);
    r.out = streams.out;
    r.err = QString::fromUtf8(streams.err);
    return r;
}

// Every file of the folder with its bytes.
QMap<QString, QByteArray> folderBytes(const WorkDir &dir)
{
    // The map is sorted by name, so two snapshots are equal exactly when the same names hold the
    // same bytes. Hidden files are listed too, so a leftover whose name begins with a dot also
    // makes a difference.
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        files.insert(name, readBytes(dir.file(name)));
    return files;
}

} // namespace

void TestGameFiles::checkOfACombinationFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("results");
    // The results were counted by a brute force over the draws, apart from
    // the program: every tier of each game, an empty row and a row in
    // descending order among them.
    QTest::newRow("7 of 37") << "7of37"
                             << "data:games/mine7.txt"
                             << "games/mine7_results.csv";
    QTest::newRow("5 of 31") << "5of31"
                             << "data:games/mine5.txt"
                             << "games/mine5_results.csv";
}

// Runs check on a sheet against the history of its game and compares the whole output with the
// golden results.
void TestGameFiles::checkOfACombinationFile()
{
    QFETCH(QString, game);
    QFETCH(QString, sheet);
    QFETCH(QString, results);
    WorkDir dir;
    placeHistories(dir);
    const Run r = run(dir, game, {QStringLiteral("check"), placed(dir, sheet)});
    // The error text is compared before the code: QCOMPARE leaves the test at the first mismatch,
    // and the message says more about a failed run than its number.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.code, int(ExitOk));
    QCOMPARE(r.out, readBytes(dataPath(results)));
}

void TestGameFiles::importOfEachLayout_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("before"); // empty: no history yet
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("after");
    // What the import says on stderr. In these rows a 開催回 file is also expected to have its prizes
    // recorded, which adds a second line, while a 抽せん回 file is expected to report the draws alone.
    QTest::addColumn<QString>("told");
    // Every draw of the golden history, the bonus numbers of some rows in
    // falling order: the new history is the golden one, byte for byte.
    QTest::newRow("7 of 37, 開催回, Shift-JIS CR LF, into an empty folder")
            << "7of37" << QString() << "games/kaisai7_sjis_crlf.csv"
            << "games/atarigrp7.txt"
            << "36 回分の当選番号を追加しました: 第1回～第36回\n"
               "36 回分の賞金を shokin7.txt に記録しました。\n";
    // Newest first, quoted, the main numbers in another order, draws the
    // history holds among them.
    QTest::newRow("7 of 37, 抽せん回, UTF-8 LF, onto a UTF-8 LF history")
            << "7of37"
            << "games/history7_utf8_lf_before.txt"
            << "games/chusen7_utf8_lf.csv"
            << "games/history7_utf8_lf_after.txt"
            << "6 回分の当選番号を追加しました: 第31回～第36回\n";
    // The byte order mark and the empty last column must leave no trace: the outcome is the same
    // golden history that the next row reaches from another layout.
    QTest::newRow("5 of 31, 開催回, UTF-8 with a mark, a last empty column, into an empty folder")
            << "5of31" << QString() << "games/kaisai5_utf8bom_crlf.csv"
            << "games/atarigrp5.txt"
            << "36 回分の当選番号を追加しました: 第1回～第36回\n"
               "36 回分の賞金を shokin5.txt に記録しました。\n";
    // The count is that of the new draws: 第21回 to 第36回 are 36 - 21 + 1 = 16.
    QTest::newRow("5 of 31, 抽せん回, Shift-JIS CR LF, onto a Shift-JIS history")
            << "5of31"
            << "games/history5_sjis_crlf_before.txt"
            << "games/chusen5_sjis_crlf.csv"
            << "games/atarigrp5.txt"
            << "16 回分の当選番号を追加しました: 第21回～第36回\n";
}

// Puts the earlier history in place if the row has one, imports the CSV, then compares the
// messages, the code and the bytes of the resulting history.
void TestGameFiles::importOfEachLayout()
{
    QFETCH(QString, game);
    QFETCH(QString, before);
    QFETCH(QString, csv);
    QFETCH(QString, after);
    QFETCH(QString, told);
    WorkDir dir;
    // Every game but 7of37 falls to the 5 of 31 name here, so a row for a third game would need a
    // branch of its own.
    const QString history =
            dir.file(game == QLatin1String("7of37") ? QStringLiteral("atarigrp7.txt")
                                                    : QStringLiteral("atarigrp5.txt"));
    // With an empty "before" no file is written at all, so the import has to create the history
    // itself.
    if (!before.isEmpty())
        QVERIFY(writeBytes(history, readBytes(dataPath(before))));
    const Run r =
            run(dir, game, {QStringLiteral("import"), placed(dir, QStringLiteral("data:") + csv)});
    QCOMPARE(r.err, told);
    QCOMPARE(r.code, int(ExitOk));
    QCOMPARE(readBytes(history), readBytes(dataPath(after)));
    // Only the game's own files were written.
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("atarigrp.txt"))));
    QVERIFY(!QFile::exists(dir.file(QStringLiteral("shokin.txt"))));
}

// Builds its rows by crossing the three games with the seven files and leaving out each game's own
// files: 4 rows for 6 of 43, 5 for 7 of 37 and 5 for 5 of 31, 14 in all.
void TestGameFiles::csvOfAnotherGameIsRefused_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("csv");
    // The game whose draws the file holds; "played" is the game chosen with --game. Both are the
    // names as the refusal prints them.
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("played");
    // These names do two jobs: they are part of the expected message, and they are compared below
    // to tell a game's own files from those of the others. They must therefore match the program's
    // wording exactly.
    const QString six = QStringLiteral("6数字 (1～43)");
    const QString seven = QStringLiteral("7数字 (1～37)");
    const QString five = QStringLiteral("5数字 (1～31)");
    struct File
    {
        const char *name;
        QString game;
    };
    const File files[] = {
            {"fixture:import/kaisai_sjis_crlf.csv", six},
            {"fixture:import/chusen_utf8bom_lf.csv", six},
            {"fixture:backtest/prizes_kaisai_sjis.csv", six},
            {"data:games/kaisai7_sjis_crlf.csv", seven},
            {"data:games/chusen7_utf8_lf.csv", seven},
            {"data:games/kaisai5_utf8bom_crlf.csv", five},
            {"data:games/chusen5_sjis_crlf.csv", five},
    };
    const std::pair<const char *, QString> games[] = {
            {"6of43", six}, {"7of37", seven}, {"5of31", five}};
    for (const auto &[game, played] : games) {
        for (const File &f : files) {
            // The game and file names are plain C strings; Qt Test stores a const char * in a row
            // as a QString, which is the type the columns ask for.
            if (f.game != played)
                QTest::addRow("%s played, %s", game, f.name) << game << f.name << f.game << played;
        }
    }
}

// Tries the foreign file three times in one folder: as an import, as a dry run of it, and as the
// prizes of a backtest.
void TestGameFiles::csvOfAnotherGameIsRefused()
{
    QFETCH(QString, game);
    QFETCH(QString, csv);
    QFETCH(QString, held);
    QFETCH(QString, played);
    WorkDir dir;
    placeHistories(dir);
    const QString file = placed(dir, csv);
    // Taken after the CSV has been copied in, so that the CSV belongs to both snapshots and only
    // what the program does can make them differ.
    const QMap<QString, QByteArray> beforeImport = folderBytes(dir);
    // The sentence that import and backtest share; each puts its own words in front of it.
    const QString refusal = QStringLiteral("この CSV は ") + held +
                            QStringLiteral(" の当選番号です（選んでいるゲームは ") + played +
                            QStringLiteral("）");
    // A dry run must refuse with the same code and the same words as a real import, not merely
    // report that nothing was written.
    for (const QStringList &options : {QStringList(), QStringList{QStringLiteral("--dry-run")}}) {
        const Run r = run(dir, game, QStringList{QStringLiteral("import"), file} + options);
        QCOMPARE(r.code, int(ExitRefused));
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.err, QStringLiteral("取り込めません。履歴は変更していません。\n") + refusal +
                                QLatin1Char('\n'));
        // Compares the whole folder and not just the history, so a backup, a prize file or any
        // other file left behind by the refused import would fail here as well.
        QCOMPARE(folderBytes(dir), beforeImport);
    }
    // The backtest's prizes are refused the same way.
    const Run r =
            run(dir, game,
                {QStringLiteral("backtest"), QStringLiteral("strong1"), QStringLiteral("--from"),
                 QStringLiteral("30"), QStringLiteral("--prizes"), file});
    QCOMPARE(r.code, int(ExitRefused));
    QCOMPARE(r.out, QByteArray());
    // The backtest names the CSV by the path it was given on the command line, and the shared
    // sentence follows on the same line.
    QCOMPARE(r.err, QStringLiteral("賞金の CSV ") + file + QStringLiteral(": ") + refusal +
                            QLatin1Char('\n'));
}

// Crosses five commands with three foreign sheets, 15 rows, and adds four rows with the mixed
// sheet that the test writes itself.
void TestGameFiles::sheetOfAnotherGameIsRefused_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("err");
    const QString seven = QStringLiteral("7数字 (1～37)");
    // Builds the expected message from the bare file name, the game the rows fit and the game
    // chosen.
    const auto refusal = [](const char *file, const char *fits, const char *played) {
        return QString::fromUtf8(file) + QStringLiteral(" は ") + QString::fromUtf8(fits) +
               QStringLiteral(" の組合せﾌｧｲﾙのようです（選んでいるゲームは ") +
               QString::fromUtf8(played) + QStringLiteral("）。\n");
    };
    // The file is appended to these words in the test. For backtest it has to follow --sheet
    // directly, as that option's value, so --sheet stands last.
    const QList<QStringList> commands = {
            {"check"}, {"validate"}, {"order"}, {"summary"}, {"backtest", "--sheet"}};
    for (const QStringList &command : commands) {
        // Held in a variable because addRow is handed its constData(), which is valid only while
        // the byte array lives.
        const QByteArray name = command.join(QLatin1Char(' ')).toUtf8();
        QTest::addRow("%s: 7 of 37 file, 6 of 43 played", name.constData())
                << "6of43" << command << "data:games/mine7.txt"
                << refusal("mine7.txt", "7数字 (1～37)", "6数字 (1～43)");
        QTest::addRow("%s: 5 of 31 file, 7 of 37 played", name.constData())
                << "7of37" << command << "data:games/mine5.txt"
                << refusal("mine5.txt", "5数字 (1～31)", "7数字 (1～37)");
        QTest::addRow("%s: 6 of 43 file, 5 of 31 played", name.constData())
                << "5of31" << command << "fixture:backtest/sheet.txt"
                << refusal("sheet.txt", "6数字 (1～43)", "5数字 (1～31)");
    }
    // A file of the game played with a faulty row, or one whose rows are of
    // no game alike, is the game's own: its first faulty row is named, as
    // ever.
    QTest::newRow("check: 6 of 43 file with a row of seven")
            << "6of43" << QStringList{"check"} << "fixture:mixed.txt"
            << " データ B に、入力ミスがあります。\n";
    QTest::newRow("validate: 6 of 43 file with a row of seven")
            << "6of43" << QStringList{"validate"} << "fixture:mixed.txt"
            << " データ B に、入力ミスがあります。\n";
    QTest::newRow("backtest: 6 of 43 file with a row of seven")
            << "6of43" << QStringList{"backtest", "--sheet"} << "fixture:mixed.txt"
            << " データ B に、入力ミスがあります。\n";
    // With 7 of 37 chosen, row A with its six numbers is already wrong, so A is named. With 6 of
    // 43 chosen, A fits and B with its seven numbers is the first faulty row.
    QTest::newRow("check: 7 of 37 file with a row of six")
            << "7of37" << QStringList{"check"} << "fixture:mixed.txt"
            << " データ A に、入力ミスがあります。\n";
}

void TestGameFiles::sheetOfAnotherGameIsRefused()
{
    QFETCH(QString, game);
    QFETCH(QStringList, command);
    QFETCH(QString, sheet);
    QFETCH(QString, err);
    WorkDir dir;
    placeHistories(dir);
    // Rows A and C of 6 of 43, row B of 7 of 37.
    QVERIFY(writeBytes(dir.file(QStringLiteral("mixed.txt")),
                       " 3,11,17,25,38,43\r\n 2, 8,10,13,21,27,30\r\n 1, 2, 3, 4, 5, 6\r\n"));
    // The mixed sheet carries the prefix only to look like the other rows. It is no fixture but
    // the file just written above, so it must not go through placed(), which would look for a
    // source to copy.
    const QString file = sheet == QLatin1String("fixture:mixed.txt")
                                 ? dir.file(QStringLiteral("mixed.txt"))
                                 : placed(dir, sheet);
    // All commands must give the same message and code and print nothing on stdout, so a sheet is
    // refused before any result is shown.
    const Run r = run(dir, game, command + QStringList{file});
    QCOMPARE(r.err, err);
    QCOMPARE(r.code, int(ExitRefused));
    QCOMPARE(r.out, QByteArray());
}

// Each row joins a sheet, a published CSV with prizes and the golden output of a backtest that
// uses both.
void TestGameFiles::backtestReadsTheTiersPrizes_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("prizes");
    QTest::addColumn<QString>("figures");
    // The figures were worked out apart from the program: each tier's wins
    // and prizes draw by draw, the chance in exact fractions of all
    // combinations, the Poisson range by its cumulative sums.
    QTest::newRow("7 of 37, six tiers") << "7of37"
                                        << "games/mine7.txt"
                                        << "games/kaisai7_sjis_crlf.csv"
                                        << "games/backtest7_prizes.txt";
    QTest::newRow("5 of 31, four tiers") << "5of31"
                                         << "games/mine5.txt"
                                         << "games/kaisai5_utf8bom_crlf.csv"
                                         << "games/backtest5_prizes.txt";
}

// Runs the sheet over the history from draw 1 on with the prizes of the CSV, and compares the
// complete report. Only the code and stdout are checked; stderr is not compared here.
void TestGameFiles::backtestReadsTheTiersPrizes()
{
    QFETCH(QString, game);
    QFETCH(QString, sheet);
    QFETCH(QString, prizes);
    QFETCH(QString, figures);
    WorkDir dir;
    placeHistories(dir);
    const Run r = run(dir, game,
                      {QStringLiteral("backtest"), QStringLiteral("--sheet"),
                       placed(dir, QStringLiteral("data:") + sheet), QStringLiteral("--from"),
                       QStringLiteral("1"), QStringLiteral("--prizes"),
                       placed(dir, QStringLiteral("data:") + prizes)});
    QCOMPARE(r.code, int(ExitOk));
    QCOMPARE(QString::fromUtf8(r.out), QString::fromUtf8(readBytes(dataPath(figures))));
}

// Prizes of a draw whose numbers are not the history's are told against the
// game's own history file.
void TestGameFiles::backtestNamesTheGamesHistory()
{
    WorkDir dir;
    placeHistories(dir);
    // A header and one draw. Against draw 1 of the history only one main number is wrong, 35 in
    // place of 37; the last two main numbers and the two bonus numbers are also in falling order,
    // which by itself must not count as a difference.
    const QString prizes = dir.file(QStringLiteral("prizes.csv"));
    QVERIFY(writeBytes(prizes, "開催回,第1数字,第2数字,第3数字,第4数字,第5数字,第6数字,第7数字,"
                               "BONUS数字1,BONUS数字2,1等賞金,2等賞金,3等賞金,4等賞金,5等賞金,"
                               "6等賞金\n"
                               "1,5,14,19,23,31,36,35,24,13,0,0,0,0,0,1000\n"));
    const Run r =
            run(dir, QStringLiteral("7of37"),
                {QStringLiteral("backtest"), QStringLiteral("--sheet"),
                 placed(dir, QStringLiteral("data:games/mine7.txt")), QStringLiteral("--from"),
                 QStringLiteral("1"), QStringLiteral("--prizes"), prizes});
    QCOMPARE(r.code, int(ExitRefused));
    QCOMPARE(r.err, QStringLiteral("賞金の CSV ") + prizes +
                            QStringLiteral(": 2行目: 第1回の数字が atarigrp7.txt と違います"
                                           "（ 5,14,19,23,31,35,36,13,24 と  "
                                           "5,14,19,23,31,36,37,13,24）\n"));
}

void TestGameFiles::backtestOfAnEmptyHistoryNamesItsFile_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("file");
    QTest::newRow("6 of 43") << QStringLiteral("6of43") << QStringLiteral("atarigrp.txt");
    QTest::newRow("7 of 37") << QStringLiteral("7of37") << QStringLiteral("atarigrp7.txt");
    QTest::newRow("5 of 31") << QStringLiteral("5of31") << QStringLiteral("atarigrp5.txt");
}

// A history of its heading alone is named by the chosen game's file.
void TestGameFiles::backtestOfAnEmptyHistoryNamesItsFile()
{
    QFETCH(QString, game);
    QFETCH(QString, file);
    WorkDir dir;
    // A heading and no draw. The other games' histories are not in the folder either, so the name
    // in the message can come only from the chosen game.
    QVERIFY(writeBytes(dir.file(file), "[ Kazumiru の当選番号ﾌｧｲﾙ ]\r\n"));
    const Run r = run(dir, game, {QStringLiteral("backtest"), QStringLiteral("semi")});
    QCOMPARE(r.code, 1);
    QCOMPARE(r.err, file + QStringLiteral(" に当選番号がありません。\n"));
}

// Each table starts and ends with a sound draw that is missing from the expected output, so a
// check that reported too much would fail as well as one that reported too little.
void TestGameFiles::lintNamesDamagedLines_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines"); // draws 1 on
    // Fields are parted by tabs: number, fault, line as it stands. The number is the draw's and
    // not that of the line in the file: under the heading 第2回 is the third line, yet it is told as
    // 2.
    QTest::addColumn<QString>("out");
    // A sound line has seven main and two bonus numbers. Draw 2 has only seven in all and also
    // falls from 36 to 22, but it gets a single report, for the missing bonus number. The
    // remaining draws have one fault each.
    QTest::newRow("7 of 37")
            << "7of37"
            << "atarigrp7.txt"
            << strs({"第1回= 2, 8,10,13,21,27,30, 5,19", "第2回= 1, 8,13,25,30,36,22",
                     "第3回= 1, 4,12,19,25,33,37,12,20", "第4回= 1, 4,12,19,25,33,30, 6,20",
                     "第5回= 1, 4,12,19,25,33,38, 6,20", "第6回= 1, 4,12,19,25,33,37,20, 6",
                     "第7回= 1, 4,12,19,25,33,37, 6,20"})
            << "2\tボーナス数字1がありません\t第2回= 1, 8,13,25,30,36,22\n"
               "3\tボーナス数字1 12 が本数字と同じです\t第3回= 1, 4,12,19,25,33,37,12,20\n"
               "4\t数字が小さい順ではありません（33 の次が 30）\t第4回= 1, 4,12,19,25,33,30, 6,20\n"
               "5\t7番目の数字「38」が 1～37 の範囲外です\t第5回= 1, 4,12,19,25,33,38, 6,20\n"
               "6\tボーナス数字が小さい順ではありません（20 の次が 6）\t第6回= 1, "
               "4,12,19,25,33,37,20, 6\n";
    // A sound line has five main numbers and one bonus number. Draw 2 has seven numbers, one too
    // many, and is reported by the character found where a separator belongs. A single bonus
    // number has no order to keep, so that case is only in the table above.
    QTest::newRow("5 of 31")
            << "5of31"
            << "atarigrp5.txt"
            << strs({"第1回= 3, 9,14,22,30,17", "第2回= 1, 8,13,25,30,41,22",
                     "第3回= 3, 9,14,22,30,14", "第4回= 3,14, 9,22,30,17",
                     "第5回= 3, 9,14,22,32,17", "第6回= 3, 9,14,22,30,17"})
            << "2\t5番目の数字とボーナス数字の間の区切りが数字「4」です\t第2回= 1, "
               "8,13,25,30,41,22\n"
               "3\tボーナス数字 14 が本数字と同じです\t第3回= 3, 9,14,22,30,14\n"
               "4\t数字が小さい順ではありません（14 の次が 9）\t第4回= 3,14, 9,22,30,17\n"
               "5\t5番目の数字「32」が 1～31 の範囲外です\t第5回= 3, 9,14,22,32,17\n";
}

// A line of another game, a bonus number equal to a main one, numbers out of
// order or above the game's highest: each a damaged line named with what is
// wrong and its draw.
void TestGameFiles::lintNamesDamagedLines()
{
    QFETCH(QString, game);
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    QFETCH(QString, out);
    WorkDir dir;
    QVERIFY(writeBytes(dir.file(file),
                       encodeFileText(QStringLiteral("[ Kazumiru の当選番号ﾌｧｲﾙ ]\r\n") +
                                      lines.join(QStringLiteral("\r\n")) +
                                      QStringLiteral("\r\n"))));
    const Run r = run(dir, game, {QStringLiteral("lint")});
    QCOMPARE(QString::fromUtf8(r.out), out);
    // The expected count is taken from the expected output, where each finding ends with one line
    // feed: 5 for 7 of 37 and 4 for 5 of 31. A finding must therefore stay on one line. The
    // findings go to stdout and this sum to stderr.
    QCOMPARE(r.err, file + QStringLiteral(" に書式の合わない行が ") +
                            QString::number(out.count(QLatin1Char('\n'))) +
                            QStringLiteral(" 行あります。\n"));
    QCOMPARE(r.code, int(ExitRefused));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. Because the
// class is declared in a .cpp file, its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestGameFiles)
#include "tst_gamefiles.moc"
