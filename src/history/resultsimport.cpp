#include "history/resultsimport.h"

#include "base/numbertext.h"
#include "base/showntext.h"
#include "base/textfile.h"
#include "history/drawhistory.h"
#include "history/historylint.h"

#include <QStringEncoder>

#include <map>

namespace kz {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// The history file as the import sees it: its lines (a line ends at CR LF, CR
// or LF), the line end most of them have, and whether the last one has one.
struct HistoryLayout
{
    QString text;
    QStringList lines;
    QString lineEnd = QStringLiteral("\r\n");
    bool lastLineEnded = true;
    bool utf8 = false;
};

bool hasNonAscii(const QByteArray &bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

HistoryLayout layoutOf(const QByteArray &bytes)
{
    HistoryLayout h;
    h.text = decodeFileText(bytes);
    // Read as UTF-8 exactly when the reader took it so: a mark, or bytes that
    // are the UTF-8 form of the text read (a pure ASCII file is Shift-JIS, the
    // program's own code page).
    h.utf8 = bytes.startsWith(kUtf8Bom) || (hasNonAscii(bytes) && h.text.toUtf8() == bytes);
    int crlf = 0, cr = 0, lf = 0;
    const QString &t = h.text;
    const qsizetype n = t.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar c = t[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            ++i;
            continue;
        }
        h.lines.append(t.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n')) {
            ++crlf;
            i += 2;
        } else {
            ++(c == QLatin1Char('\r') ? cr : lf);
            ++i;
        }
        start = i;
    }
    if (start < n) {
        h.lines.append(t.mid(start));
        h.lastLineEnded = false;
    }
    if (lf > crlf && lf >= cr)
        h.lineEnd = QStringLiteral("\n");
    else if (cr > crlf && cr > lf)
        h.lineEnd = QStringLiteral("\r");
    return h;
}

QString drawLabel(int draw)
{
    return QStringLiteral("第") + QString::number(draw) + QStringLiteral("回");
}

QString rangeText(int first, int last)
{
    return first == last ? drawLabel(first)
                         : drawLabel(first) + QStringLiteral("～") + drawLabel(last);
}

QString quoted(const QString &text)
{
    // A damaged line can be as long as a file; the start of it is enough to find it.
    constexpr qsizetype kShown = 40;
    const QString shown = text.size() > kShown ? text.left(kShown) + QStringLiteral("…") : text;
    return QStringLiteral("「") + shownText(shown) + QStringLiteral("」");
}

QString csvSide(const PublishedDraw &d)
{
    return QStringLiteral("CSV（") + QString::number(d.line) + QStringLiteral("行目）は") +
           quoted(d.drawText());
}

// A well-formed draw text of the game holds the same numbers as the
// published draw.
bool agrees(const QString &drawText, const PublishedDraw &d, const Game &game)
{
    for (int p = 1; p <= game.numbersPerTicket; ++p) {
        if (strictNumber(piece(drawText, p), game.highestNumber) != d.main[size_t(p - 1)])
            return false;
    }
    for (int i = 1; i <= game.bonusPerDraw; ++i) {
        if (strictNumber(bonusPieceOf(drawText, game, i), game.highestNumber) !=
            d.bonus[size_t(i - 1)])
            return false;
    }
    return true;
}

QByteArray encoded(const QString &text, bool utf8)
{
    if (utf8)
        return text.toUtf8();
    QStringEncoder sjis("windows-31j");
    return sjis.encode(text);
}

} // namespace

QString newHistoryHeading()
{
    return QStringLiteral("[ Kazumiru の当選番号ﾌｧｲﾙ ]");
}

ImportPlan planImport(const std::optional<QByteArray> &history, const ResultsCsv &csv)
{
    ImportPlan plan;
    const Game &game = *csv.game;
    if (!csv.ok()) {
        plan.problems = csv.problems;
        return plan;
    }
    // One draw per number; a second row of it must say the same.
    std::map<int, PublishedDraw> draws;
    for (const PublishedDraw &d : csv.draws) {
        const auto [it, inserted] = draws.try_emplace(d.draw, d);
        if (!inserted && !it->second.sameNumbers(d))
            plan.problems.append(
                    drawLabel(d.draw) + QStringLiteral("が2行にあり、数字が違います（") +
                    QString::number(it->second.line) + QStringLiteral("行目") +
                    quoted(it->second.drawText()) + QStringLiteral("、") + QString::number(d.line) +
                    QStringLiteral("行目") + quoted(d.drawText()) + QStringLiteral("）"));
    }

    const bool fresh = !history || history->isEmpty();
    const HistoryLayout layout = fresh ? HistoryLayout() : layoutOf(*history);
    plan.lastHeld = fresh ? 0 : int(layout.lines.size()) - 1;

    // Draws the history holds: the history's line must be a draw and the same.
    for (const auto &[n, d] : draws) {
        if (n > plan.lastHeld)
            break;
        const QString &line = layout.lines[n];
        const QString problem = lintLine(line, game);
        if (!problem.isEmpty())
            plan.problems.append(drawLabel(n) + QStringLiteral(": 履歴の行") + quoted(line) +
                                 QStringLiteral("が当選番号の形ではありません（") + problem +
                                 QStringLiteral("）。") + csvSide(d));
        else if (!agrees(drawTextOf(line), d, game))
            plan.problems.append(drawLabel(n) + QStringLiteral(": 履歴は") +
                                 quoted(drawTextOf(line)) + QStringLiteral("、") + csvSide(d) +
                                 QStringLiteral("で、数字が違います"));
        else
            ++plan.held;
    }

    // New draws follow on from the history's last one without a gap.
    QStringList gaps;
    int next = plan.lastHeld + 1;
    for (auto it = draws.upper_bound(plan.lastHeld); it != draws.end(); ++it) {
        if (it->first > next)
            gaps.append(rangeText(next, it->first - 1));
        next = it->first + 1;
        plan.added.append(it->second);
    }
    if (!gaps.isEmpty()) {
        constexpr qsizetype kShownGaps = 10;
        QString text = gaps.mid(0, kShownGaps).join(QStringLiteral("、"));
        if (gaps.size() > kShownGaps)
            text += QStringLiteral(" ほか ") + QString::number(gaps.size() - kShownGaps) +
                    QStringLiteral(" か所");
        plan.problems.append(text + QStringLiteral("がありません（") +
                             (plan.lastHeld == 0
                                      ? QStringLiteral("履歴にはまだ当選番号がありません")
                                      : QStringLiteral("履歴は") + drawLabel(plan.lastHeld) +
                                                QStringLiteral("まで")) +
                             QStringLiteral("）。間の回のない取込はできません"));
    }
    if (!plan.ok()) {
        plan.added.clear();
        return plan;
    }
    if (plan.added.isEmpty())
        return plan;

    // Every byte already in the file stays; the new lines follow in its own
    // line end and code page, after a line end for a last line without one.
    const QString &eol = layout.lineEnd;
    QString appended;
    if (fresh)
        appended = newHistoryHeading() + eol;
    else if (!layout.lastLineEnded)
        appended = eol;
    for (const PublishedDraw &d : std::as_const(plan.added)) {
        plan.addedLines.append(drawLabel(d.draw) + QLatin1Char('=') + d.drawText());
        appended += plan.addedLines.last() + eol;
    }
    plan.contents = (fresh ? QByteArray() : *history) + encoded(appended, layout.utf8);

    // The file must read back as the old text and the new lines: a code page
    // that does not take the added bytes as the same characters would turn the
    // import into damage.
    if (decodeFileText(plan.contents) != layout.text + appended) {
        plan.problems.append(QStringLiteral(
                "履歴ファイルの文字コードが読み取れないため、追加した行を正しく"
                "書けません。履歴ファイルを Shift-JIS か UTF-8 で保存し直して下さい"));
        plan.added.clear();
        plan.addedLines.clear();
        plan.contents.clear();
    }
    return plan;
}

QString addedRangeText(const ImportPlan &plan)
{
    if (plan.added.isEmpty())
        return QString();
    return rangeText(plan.firstAdded(), plan.lastAdded());
}

QString problemsText(const QStringList &problems, int maxShown)
{
    QString text = problems.mid(0, maxShown).join(QLatin1Char('\n'));
    if (problems.size() > maxShown)
        text += QStringLiteral("\nほか ") + QString::number(problems.size() - maxShown) +
                QStringLiteral(" 件");
    return text;
}

} // namespace kz
