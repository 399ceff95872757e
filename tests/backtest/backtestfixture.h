#pragma once

// The files of tests/fixtures/backtest: a history of 30 draws on which the
// sheet wins every tier from draw 11 on, and the prizes of those draws in
// both published layouts.

#include "base/textfile.h"
#include "testutil.h"

#include <QStringList>

namespace kz {

// The lines of a fixture file, without the empty line after the last line end.
inline QStringList fixtureLines(const QString &name)
{
    QStringList out = splitLines(decodeFileText(readBytes(fixturePath(name))));
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

inline QStringList backtestHistoryLines()
{
    return fixtureLines(QStringLiteral("backtest/history.txt"));
}

// The sheet: seven rows and three empty ones.
inline QStringList backtestSheet()
{
    return fixtureLines(QStringLiteral("backtest/sheet.txt"));
}

} // namespace kz
