#include "fakeplatform.h"
#include "formfixture.h"
#include "history/importlock.h"
#include "importsamples.h"
#include "modelfixture.h"
#include "models/resultsimportmodel.h"

#include <QtTest>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kz;

namespace {

const QByteArray &kOne = samples::kOneDraw;
const QByteArray &kThree = samples::kThreeDraws;
const QString kQuestion = QStringLiteral("次の当選番号 2 回分（第2回～第3回）を履歴に追加します。\n"
                                         "元の履歴は atarigrp.txt.bak に残します。\n\n"
                                         "第2回= 1, 9,16,20,21,43, 5\n"
                                         "第3回= 1, 5,15,31,36,38,13\n\n"
                                         "よろしいですか？");

// The import over a folder's history, without the main window's model.
struct Env : ModelFixture
{
    QString history = dir.file(QStringLiteral("atarigrp.txt"));
    QString backup = dir.file(QStringLiteral("atarigrp.txt.bak"));
    QString published = fixturePath(QStringLiteral("import/kaisai_sjis_crlf.csv"));
    QString dataDir = dir.file(QStringLiteral("data"));
    ResultsImportModel model{fake, source};
    bool run() { return model.run(dataDir); }
};

// The command of the main window's model over the same files.
struct FormEnv : FormFixture
{
    QString history = dir.file(QStringLiteral("atarigrp.txt"));
    QString backup = dir.file(QStringLiteral("atarigrp.txt.bak"));
    QString published = fixturePath(QStringLiteral("import/kaisai_sjis_crlf.csv"));
};

} // namespace

class TestResultsImportModel : public QObject
{
    Q_OBJECT
private slots:
    void confirmedImportCountsAtOnce();
    void confirmedImportReadsTheHistoryAgain();
    void answersThatWriteNothing_data();
    void answersThatWriteNothing();
    void readOnlyHistoryIsRefusedAtOnce();
    void editSavedDuringTheQuestionIsKept();
    void anotherImportHoldingTheHistoryIsNamed();
    void prizesAreKeptOnlyByAnImportThatWrites();
};

void TestResultsImportModel::confirmedImportCountsAtOnce()
{
    FormEnv env;
    QVERIFY(writeBytes(env.history, kOne));
    env.form.sttoukei = 1; // filled earlier in this run
    env.fake.openAnswers << env.published;
    env.fake.boxAnswers << AnswerOk;
    env.form.MnuResultsImport_Click();

    QCOMPARE(env.fake.openDialogs.size(), 1);
    QVERIFY(env.fake.openDialogs[0].filters.first().contains(QStringLiteral("*.csv")));
    QCOMPARE(env.fake.boxes.size(), 2);
    QCOMPARE(env.fake.boxes[0].text, kQuestion);
    QCOMPARE(env.fake.boxes[0].style, int(MsgOkCancelQuestion));
    QCOMPARE(env.fake.boxes[1].text, QStringLiteral("2 回分の当選番号を追加しました: 第2回～第3回\n"
                                                    "元の履歴は atarigrp.txt.bak に残しました。"));
    QCOMPARE(env.fake.boxes[1].style, int(MsgOkOnly));
    QCOMPARE(readBytes(env.history), kThree);
    QCOMPARE(readBytes(env.backup), kOne);

    // The draw table holds the new draws, and the check finds a win in one.
    QCOMPARE(env.form.maxn(), 3);
    QCOMPARE(env.form.sttoukei, 1);
    env.fake.clearRecords();
    setSheet(env.form, {combo({1, 5, 15, 31, 36, 38})});
    env.form.MnuYdatachk_Click();
    QCOMPARE(env.fake.boxes.size(), 0);
    QCOMPARE(env.form.MSFlexGrid1.textMatrix(1, 1), QStringLiteral("3=1"));
}

// The model alone: what it adds is read into the history it was given.
void TestResultsImportModel::confirmedImportReadsTheHistoryAgain()
{
    Env env;
    QVERIFY(writeBytes(env.history, kOne));
    env.fake.openAnswers << env.published;
    env.fake.boxAnswers << AnswerOk;
    QVERIFY(env.run());
    QCOMPARE(env.fake.openDialogs[0].initDir, env.dataDir);
    QCOMPARE(env.fake.boxes.size(), 2);
    QCOMPARE(env.fake.boxes[0].text, kQuestion);
    QCOMPARE(readBytes(env.history), kThree);
    QCOMPARE(env.source.reads, 1);
    QCOMPARE(env.source.history().maxn(), 3);
    QCOMPARE(env.source.history().drawText(3), QStringLiteral(" 1, 5,15,31,36,38,13"));
}

void TestResultsImportModel::answersThatWriteNothing_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("chooseFile");
    QTest::addColumn<int>("answer");
    // The boxes shown: text and style.
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<QString>("csv"); // empty: the 6-of-43 fixture
    QTest::newRow("dialog cancelled")
            << kOne << false << 0 << QStringList() << QList<int>() << QString();
    QTest::newRow("question cancelled") << kOne << true << int(AnswerCancel)
                                        << QStringList{kQuestion} << QList<int>{33} << QString();
    QTest::newRow("nothing new")
            << kThree << true << 0
            << QStringList{"新しい当選番号はありません（ファイルの 3 回分はすべて履歴と同じです）"}
            << QList<int>{0} << QString();
    const QByteArray altered = "[ head ]\r\n" SJ_DAI "1" SJ_KAI "= 2, 8,10,13,27,30,38\r\n";
    QTest::newRow("held draw differs")
            << altered << true << 0
            << QStringList{"取り込めません。履歴は変更していません。\n第1回: 履歴は"
                           "「 2, 8,10,13,27,30,38」、CSV（2行目）は「 2, 8,10,13,27,30,39」で、"
                           "数字が違います"}
            << QList<int>{48} << QString();
    QTest::newRow("a CSV of 7 of 37")
            << kOne << true << 0
            << QStringList{"取り込めません。履歴は変更していません。\nこの CSV は 7数字 (1～37) "
                           "の当選番号です（選んでいるゲームは 6数字 (1～43)）"}
            << QList<int>{48} << dataPath(QStringLiteral("games/chusen7_utf8_lf.csv"));
}

void TestResultsImportModel::answersThatWriteNothing()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, chooseFile);
    QFETCH(int, answer);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, styles);
    QFETCH(QString, csv);
    Env env;
    if (!csv.isEmpty())
        env.published = csv;
    QVERIFY(writeBytes(env.history, before));
    env.fake.openAnswers << (chooseFile ? std::optional<QString>(env.published) : std::nullopt);
    if (answer)
        env.fake.boxAnswers << answer;
    QCOMPARE(env.run(), false);
    QCOMPARE(env.fake.openDialogs.size(), 1);
    QCOMPARE(env.fake.openDialogs[0].initDir, env.dataDir);
    QStringList shown;
    QList<int> shownStyles;
    for (const FakePlatform::Box &box : env.fake.boxes) {
        shown << box.text;
        shownStyles << box.style;
    }
    QCOMPARE(shown, texts);
    QCOMPARE(shownStyles, styles);
    QCOMPARE(readBytes(env.history), before);
    QVERIFY(!QFile::exists(env.backup));
    QCOMPARE(env.source.reads, 0); // nothing asked the history to be read
}

void TestResultsImportModel::readOnlyHistoryIsRefusedAtOnce()
{
#ifndef Q_OS_UNIX
    QSKIP("modes are those of a POSIX system");
#else
    Env env;
    QVERIFY(writeBytes(env.history, kOne));
    QCOMPARE(::chmod(QFile::encodeName(env.history).constData(), 0444), 0);
    env.fake.openAnswers << env.published;
    env.run();
    // No question: the refusal at once, and nothing written or left behind.
    QCOMPARE(env.fake.boxTexts(),
             namingFile({withFile(QStringLiteral("atarigrp.txt に書き込めないため、取り込めません。"
                                                 "履歴は変更していません。\n") +
                                  errorText(OsError::AccessDenied))},
                        env.history));
    QCOMPARE(env.fake.boxes[0].style, int(MsgExclamation));
    QCOMPARE(readBytes(env.history), kOne);
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("atarigrp.txt")});
#endif
}

void TestResultsImportModel::editSavedDuringTheQuestionIsKept()
{
    Env env;
    QVERIFY(writeBytes(env.history, kOne));
    env.fake.openAnswers << env.published;
    const QByteArray edited = kOne + "edited in the editor\r\n";
    // While the question is open the user saves the history in an editor.
    env.fake.boxPolicy = [&](const FakePlatform::Box &box) {
        if (box.style == int(MsgOkCancelQuestion)) {
            const QString temporary = env.dir.file(QStringLiteral("editor.tmp"));
            if (writeBytes(temporary, edited))
                std::rename(QFile::encodeName(temporary).constData(),
                            QFile::encodeName(env.history).constData());
        }
        return int(AnswerOk);
    };
    env.run();
    QCOMPARE(env.fake.boxes.size(), 2);
    QVERIFY2(env.fake.boxes[1].text.startsWith(
                     QStringLiteral("atarigrp.txt が読み込んだ後に変更されました")),
             qPrintable(env.fake.boxes[1].text));
    QCOMPARE(env.fake.boxes[1].style, int(MsgExclamation));
    QCOMPARE(readBytes(env.history), edited);
    QVERIFY(!QFileInfo::exists(importLockPath(env.history)));
}

void TestResultsImportModel::anotherImportHoldingTheHistoryIsNamed()
{
    Env env;
    QVERIFY(writeBytes(env.history, kOne));
    ImportLock other(env.history);
    QCOMPARE(other.acquire(), QString());
    env.fake.openAnswers << env.published;
    env.run();
    QCOMPARE(env.fake.boxes.size(), 1);
    QVERIFY2(env.fake.boxes[0].text.startsWith(QStringLiteral("atarigrp.txt には別の取込（")),
             qPrintable(env.fake.boxes[0].text));
    QVERIFY(env.fake.boxes[0].text.contains(QString::number(QCoreApplication::applicationPid())));
    QCOMPARE(readBytes(env.history), kOne);
    QVERIFY(!QFile::exists(env.backup));
    other.release();
    QVERIFY(!QFileInfo::exists(importLockPath(env.history)));
}

void TestResultsImportModel::prizesAreKeptOnlyByAnImportThatWrites()
{
    Env env;
    const QString kept = env.dir.file(QStringLiteral("shokin.txt"));
    const QString prizes = fixturePath(QStringLiteral("backtest/prizes_kaisai_sjis.csv"));
    QByteArray history = readBytes(fixturePath(QStringLiteral("backtest/history.txt")));
    // The history without its last draw: the file adds one.
    history.truncate(history.lastIndexOf("\r\n", history.size() - 3) + 2);
    QVERIFY(writeBytes(env.history, history));
    // A question answered no keeps nothing.
    env.fake.openAnswers << prizes;
    env.fake.boxAnswers << AnswerCancel;
    QCOMPARE(env.run(), false);
    QVERIFY(!QFile::exists(kept));
    env.fake.clearRecords();
    env.fake.openAnswers << prizes;
    env.fake.boxAnswers << AnswerOk;
    QVERIFY(env.run());
    QCOMPARE(env.fake.boxes.size(), 2);
    QCOMPARE(env.fake.boxes[1].text, QStringLiteral("1 回分の当選番号を追加しました: 第30回\n"
                                                    "元の履歴は atarigrp.txt.bak に残しました。\n"
                                                    "30 回分の賞金を shokin.txt に記録しました。"));
    QVERIFY(QFile::exists(kept));
    // With nothing new, prizes that changed are kept all the same; the same
    // prizes again change nothing and say nothing.
    QVERIFY(QFile::remove(kept));
    for (const QString &note :
         {QStringLiteral("\n30 回分の賞金を shokin.txt に記録しました。"), QString()}) {
        env.fake.clearRecords();
        env.fake.openAnswers << prizes;
        QCOMPARE(env.run(), false);
        QCOMPARE(env.fake.boxes.size(), 1);
        QCOMPARE(env.fake.boxes[0].text,
                 QStringLiteral(
                         "新しい当選番号はありません（ファイルの 30 回分はすべて履歴と同じです）") +
                         note);
        QVERIFY(QFile::exists(kept));
    }
}

QTEST_GUILESS_MAIN(TestResultsImportModel)
#include "tst_resultsimportmodel.moc"
