/*
 * Keeps the prizes of published draws in one text file per game, in a folder the caller names.
 * Prizes taken from a results file are merged by draw number into those already kept, and the
 * whole file is written anew. It is written with the headings and columns that parseResultsCsv
 * reads, since the next merge reads it back with that same parser; a change to the layout has to
 * suit both.
 */
#include "history/keptprizes.h"

#include "base/filebytes.h"
#include "base/filewrite.h"
#include "base/textfile.h"
#include "history/resultsimport.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace kz {

// One game has the plain name; the others are told apart by how many numbers a ticket takes, so 5
// gives shokin5.txt.
QString keptPrizesFileName(const Game &game)
{
    if (game == kGame6of43)
        return QStringLiteral("shokin.txt");
    return QStringLiteral("shokin") + QString::number(game.numbersPerTicket) +
           QStringLiteral(".txt");
}

QString keptPrizesPath(const QString &dataDir, const Game &game)
{
    return QDir(dataDir).filePath(keptPrizesFileName(game));
}

QByteArray keptPrizesBytes(const QList<PublishedDraw> &draws, const Game &game)
{
    QStringList heading{QStringLiteral("開催回")};
    for (int k = 1; k <= game.numbersPerTicket; ++k)
        heading << QStringLiteral("第") + QString::number(k) + QStringLiteral("数字");
    // A single bonus column carries no number; with two, they are numbered 1 and 2.
    for (int k = 1; k <= game.bonusPerDraw; ++k)
        heading << QStringLiteral("BONUS数字") +
                           (game.bonusPerDraw == 1 ? QString() : QString::number(k));
    for (int t = 1; t <= game.tierCount; ++t)
        heading << QString::number(t) + QStringLiteral("等賞金");
    // Orders the rows by draw number whatever the order given, and the last of two entries for one
    // draw wins. The map points into draws, which must stay alive and unmodified until the rows
    // are built.
    QMap<int, const PublishedDraw *> sorted;
    for (const PublishedDraw &d : draws)
        sorted.insert(d.draw, &d);
    QString text = heading.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const PublishedDraw *d : std::as_const(sorted)) {
        QStringList fields{QString::number(d->draw)};
        for (const int n : d->mainNumbers())
            fields << QString::number(n);
        for (const int n : d->bonusNumbers())
            fields << QString::number(n);
        // Prizes are indexed from 0 while the headings count from 1: the column headed 1 is
        // prizes[0].
        for (int t = 0; t < game.tierCount; ++t)
            fields << QString::number(d->prizes[size_t(t)]);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return encodeFileText(text);
}

PublishedPrizes publishedPrizesOf(const QByteArray &csv, const Game &game)
{
    PublishedPrizes out;
    const ResultsCsv read = parseResultsCsv(csv, game, PrizeColumns::Read);
    if (read.ok()) {
        out.draws = read.draws;
        return out;
    }
    // The heading stands within the first lines; its cells are compared as
    // the reader compares them (full-width digits half-width).
    constexpr qsizetype kHeadingLines = 20;
    const QString top = splitLines(decodeFileText(csv.left(64 * 1024)), kHeadingLines)
                                .join(QLatin1Char('\n'))
                                .normalized(QString::NormalizationForm_KC);
    // One tier heading missing is enough to treat the file as one without prizes: both draws and
    // problem stay empty and the user is told nothing. Only a file with every tier's heading that
    // still fails to parse gets a problem text.
    for (int t = 1; t <= game.tierCount; ++t) {
        if (!top.contains(QString::number(t) + QStringLiteral("等賞金")))
            return out;
    }
    out.problem = QStringLiteral("賞金の列を読めないため、賞金は記録していません"
                                 "（履歴への取り込みとは別です）。\n") +
                  problemsText(read.problems, 5);
    return out;
}

// Returns the text for the user, for success and failure alike; an empty one means the file
// already held exactly this.
QString keepPublishedPrizes(const QString &path, const Game &game,
                            const QList<PublishedDraw> &draws)
{
    const QString name = QFileInfo(path).fileName();
    const FileBytes file = readFileBytes(path, kMaxResultsCsvBytes);
    if (!file.ok())
        return name + QStringLiteral(" を読み込めないため、賞金は記録していません。\n") +
               fileErrorText(file.error, path);
    QMap<int, PublishedDraw> kept;
    // A missing or empty file has no heading to parse, so both start from no kept draws.
    if (file.exists && !file.bytes.isEmpty()) {
        const ResultsCsv held = parseResultsCsv(file.bytes, game, PrizeColumns::Read);
        // One bad row stops the whole update: the file is rewritten from the parsed draws, so
        // going on could lose what the user has in that row.
        if (!held.ok()) {
            QStringList problems;
            for (const QString &p : held.problems)
                problems << name + QLatin1Char(' ') + p;
            return name +
                   QStringLiteral(" に直すべき行があるため、賞金は記録していません"
                                  "（履歴への取り込みは済んでいます）。\n") +
                   problems.join(QLatin1Char('\n'));
        }
        for (const PublishedDraw &d : held.draws)
            kept.insert(d.draw, d);
    }
    // New draws go in last and replace kept ones of the same number. Kept 460 to 462 and new 462
    // to 463 give 460 to 463, with 462 from the new file.
    for (const PublishedDraw &d : draws)
        kept.insert(d.draw, d);
    const QByteArray bytes = keptPrizesBytes(kept.values(), game);
    if (file.exists && bytes == file.bytes)
        return QString();
    WriteOptions options;
    options.links = WriteOptions::Links::Existing;
    // Makes the write depend on the file still being as it was read above, so an edit made in
    // between is not overwritten by this merge.
    options.unchangedSince = &file;
    if (const OsError e = writeFileBytes(path, bytes, options); e != OsError::None)
        return name +
               QStringLiteral(" に賞金を書き込めません（履歴への取り込みは済んでいます）。\n") +
               fileErrorText(e, path);
    // Counts the draws handed in, including those already kept: three given with two known still
    // reports 3.
    return QString::number(draws.size()) + QStringLiteral(" 回分の賞金を ") + name +
           QStringLiteral(" に記録しました。");
}

} // namespace kz
