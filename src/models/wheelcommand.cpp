// The wheel commands of the ◇ 分析 menu: where a wheel's pool comes from, and
// where the tickets of the last wheel go (the sheet, page by page, and
// combination files of ten lines).
#include "base/errortext.h"
#include "base/filewrite.h"
#include "base/numbertext.h"
#include "base/textfile.h"
#include "models/wheelmodel.h"
#include "sheet/sheetgrid.h"
#include "stats/freqtable.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kz {

namespace {

constexpr int kPage = 10;

QList<int> ascendingOnce(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace

wheels::Wheel WheelModel::makeWheel(const Game &game, const QList<int> &pool,
                                    wheels::Guarantee guarantee, qint64 effort,
                                    const wheels::WheelProgress &progress)
{
    wheels::WheelRequest request;
    request.game = game;
    request.pool = pool;
    request.guarantee = guarantee;
    request.effort = effort;
    return wheels::makeWheel(request, progress);
}

void WheelModel::takeWheel(wheels::Wheel wheel)
{
    m_lastWheel = std::move(wheel);
    m_saveStatus.clear();
}

int WheelModel::pageCount() const
{
    return int((qint64(m_lastWheel.tickets.size()) + kPage - 1) / kPage);
}

QStringList WheelModel::page(int page) const
{
    QStringList rows;
    const qint64 first = qint64(page - 1) * kPage;
    for (qint64 i = first; i < first + kPage; ++i) {
        if (page < 1 || i >= qint64(m_lastWheel.tickets.size())) {
            rows << QString();
            continue;
        }
        rows << wheels::ticketTexts({m_lastWheel.tickets[std::size_t(i)]}).value(0);
    }
    return rows;
}

QList<int> WheelModel::poolFromSheet(const QStringList &sheetRows, const Game &game)
{
    QList<int> numbers;
    for (const QString &row : sheetRows) {
        for (int n = 1; n <= game.numbersPerTicket; ++n)
            if (const int v = strictNumber(piece(row, n), game.highestNumber); v > 0)
                numbers << v;
    }
    return ascendingOnce(numbers);
}

QList<int> WheelModel::poolFromBest25(const QStringList &panelTexts, HistorySource &history,
                                      const Game &game)
{
    QList<int> numbers;
    for (const QString &text : panelTexts)
        if (const int v = leadingNumber(text); v >= 1 && v <= game.highestNumber)
            numbers << v;
    if (!numbers.isEmpty())
        return ascendingOnce(numbers);
    // The panel has not been shown: the best 25 over all draws, counted on a
    // table of its own so the panel's order stays as it was.
    if (!history.readHistory())
        return {};
    FreqTable table;
    freqCount(table, history.history());
    freqSort(table, 1);
    for (int i = 1; i <= 25; ++i)
        numbers << table.v[0][i];
    return ascendingOnce(numbers);
}

std::optional<QStringList> WheelModel::toSheet(int page, bool sheetHasData)
{
    if (page < 1 || page > pageCount())
        return std::nullopt;
    if (sheetHasData && m_platform.messageBox(eraseQuestion(), MsgOkCancelQuestion) != AnswerOk)
        return std::nullopt;
    return this->page(page);
}

QStringList WheelModel::fileNames(const QString &chosen) const
{
    const QFileInfo info(chosen);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("txt") : info.suffix();
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    QStringList names;
    for (int page = 1; page <= pageCount(); ++page)
        names << info.dir().filePath(base + QLatin1Char('_') + QString::number(page) +
                                     QLatin1Char('.') + suffix);
    return names;
}

void WheelModel::save(const QString &dataDir)
{
    if (const std::optional<WheelSavePlan> plan = planSave(dataDir))
        finishSave(*plan, writeSave(*plan));
}

std::optional<WheelSavePlan> WheelModel::planSave(const QString &dataDir)
{
    m_saveStatus.clear();
    if (m_lastWheel.tickets.empty())
        return std::nullopt;
    Platform &platform = m_platform;
    // A large wheel would fill a folder with its pages: say how many first.
    if (pageCount() > kFilesWithoutAsking &&
        platform.messageBox(QStringLiteral("%1 個のﾌｧｲﾙに保存します。よろしいですか？")
                                    .arg(wheels::figureText(pageCount())),
                            MsgOkCancelQuestion) != AnswerOk)
        return std::nullopt;
    FileDialogSpec dialog;
    dialog.initDir = dataDir;
    dialog.filters = {QStringLiteral("ﾃｷｽﾄ (*.txt)"), QStringLiteral("全て (*.*)")};
    dialog.defaultSuffix = QStringLiteral("txt");
    const std::optional<QString> chosen = platform.saveFileName(dialog);
    if (!chosen || QFileInfo(*chosen).fileName().isEmpty())
        return std::nullopt;
    const QStringList names = fileNames(*chosen);
    // The dialog asked about the name chosen, which is not written; ask once
    // about the numbered files that are there already.
    const auto there = std::count_if(names.begin(), names.end(),
                                     [](const QString &name) { return QFileInfo::exists(name); });
    if (there > 0 &&
        platform.messageBox(QFileInfo(names.first()).fileName() +
                                    QStringLiteral(" などのﾌｧｲﾙが既にあります。上書きしますか？"),
                            MsgOkCancelQuestion) != AnswerOk)
        return std::nullopt;
    return WheelSavePlan{names, m_lastWheel.tickets};
}

FileSetWrite WheelModel::writeSave(const WheelSavePlan &plan, const std::atomic<bool> *cancelled)
{
    // All pages or none: a full disk leaves every file as it was.
    QList<std::pair<QString, QByteArray>> files;
    files.reserve(plan.names.size());
    const auto count = qint64(plan.tickets.size());
    for (qsizetype page = 0; page < plan.names.size(); ++page) {
        if (cancelled && cancelled->load()) {
            FileSetWrite given;
            given.cancelled = true;
            return given;
        }
        QString text;
        for (qint64 i = qint64(page) * kPage; i < qint64(page + 1) * kPage; ++i) {
            if (i < count)
                text += wheels::ticketTexts({plan.tickets[std::size_t(i)]}).value(0);
            text += QStringLiteral("\r\n");
        }
        files.append({plan.names[page], encodeFileText(text)});
    }
    return writeFileSet(files, cancelled);
}

void WheelModel::finishSave(const WheelSavePlan &plan, const FileSetWrite &written)
{
    Platform &platform = m_platform;
    const QStringList &names = plan.names;
    if (written.cancelled) {
        m_saveStatus = QStringLiteral("保存を中止しました。ﾌｧｲﾙは 1 つも保存していません。");
        return;
    }
    if (!written.ok()) {
        auto name = [&names](qsizetype i) { return QFileInfo(names[i]).fileName(); };
        auto range = [&name](qsizetype first, qsizetype last) {
            return first == last ? name(first)
                                 : name(first) + QStringLiteral(" から ") + name(last);
        };
        QString text = name(written.failed) + QStringLiteral(" に保存できませんでした。");
        if (written.written == 0)
            text += QStringLiteral("ﾌｧｲﾙは 1 つも保存していません。");
        else
            text += range(0, written.written - 1) + QStringLiteral(" は保存しました。") +
                    range(written.written, names.size() - 1) +
                    QStringLiteral(" は保存していません。");
        platform.messageBox(text + QStringLiteral("\r") + errorText(written.error), MsgExclamation);
        return;
    }
    m_saveStatus = QFileInfo(names.first()).fileName();
    if (names.size() > 1)
        m_saveStatus += QStringLiteral(" から ") + QFileInfo(names.last()).fileName();
    m_saveStatus += QStringLiteral(" に保存しました。");
}

} // namespace kz
