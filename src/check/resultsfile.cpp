// The results CSV, byte for byte: saved from the results grid, handed to the
// spreadsheet program and printed by kazumiru-cli.
#include "check/resultsfile.h"

#include "base/textfile.h"

namespace kz {

QString resultText(const QStringList &combinations, const QList<QStringList> &rows)
{
    const QChar quote(QLatin1Char('"'));
    QString text;
    for (qsizetype k = 0; k < combinations.size(); ++k) {
        text += quote + combinations[k] + quote + QLatin1Char(',');
        const QStringList cells = rows.value(k);
        for (qsizetype m = 1; m <= cells.size(); ++m) {
            text += quote + cells.value(m) + quote;
            text += m < cells.size() ? QLatin1Char(',') : QLatin1Char('\n');
        }
    }
    return text;
}

QByteArray resultsCsvBytes(const QString &resultText)
{
    return encodeFileText(resultText + QStringLiteral("\r\n"));
}

} // namespace kz
