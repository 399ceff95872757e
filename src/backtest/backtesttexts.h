#pragma once

// The texts of a backtest as the window shows them: the tiers beside what
// chance gives, the money beside what the same prizes give random tickets,
// what was not played or counted 0, and what the figures mean.

#include "backtest/chancefigures.h"
#include "backtest/prizetable.h"
#include "backtest/randomways.h"
#include "backtest/walkforward.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace kz {

QString backtestTitle(); // the window's title and menu caption, without the dots

// Draw numbers one after another, a space between ("385 386 390").
QString drawListText(const QList<int> &draws);
// An amount of yen grouped by thousands with its unit ("3,994,000 円").
QString yenText(const QString &amount);

// Headings, then one row a tier: 等級, wins, expectation, the 95 % range.
QList<QStringList> backtestTierTable(const QList<TierFigure> &tiers);
// One row a figure: its name and its value with its unit; with random ways
// ranked by yen, their median return after the return of chance.
QList<QStringList> backtestMoneyTable(const MoneyFigures &money,
                                      const RandomFigures *random = nullptr);

// Which draws were played and with how many tickets: the same rows every
// draw (a sheet), or rows chosen anew from the draws before each.
enum class TicketKind { SameEveryDraw, ChosenBeforeEachDraw };
QString backtestPlayedText(const WalkForward &walk, TicketKind kind);
// The draws in which nothing was played, and those a prize of counted 0.
QStringList backtestGapTexts(const WalkForward &walk, const MoneyFigures *money);

// Where the way tested stands among the random ways, in one plain sentence.
QString backtestRandomText(const RandomFigures &random);

// What the figures mean, in plain words.
QString backtestNote();

// The command line's figures: one tab-separated line of fields, and the lines
// "tier k wins expected low high" of every tier, tier 1 first.
QString figureLine(const QStringList &fields);
QString tierFigureLines(const QList<TierFigure> &tiers);

} // namespace kz
