#pragma once

// A working folder with a history file, a scripted platform and the main
// window's model, for the generator command tests.

#include "fakeplatform.h"
#include "formfixture.h"
#include "generatorrules.h"

#include "generators/tenassembly.h"
#include "models/form1.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kz {

// A scripted platform that also lets a test look at the model at the moment
// each box or input box is shown.
struct WatchingPlatform : FakePlatform
{
    std::function<void()> onAsk;
    int messageBox(const QString &text, int style) override
    {
        if (onAsk)
            onAsk();
        return FakePlatform::messageBox(text, style);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &def) override
    {
        if (onAsk)
            onAsk();
        return FakePlatform::inputBox(prompt, title, def);
    }
};

struct GeneratorBench
{
    WorkDir dir;
    WatchingPlatform fake;
    Form1 form{fake};
    QStringList draws; // draws[0] is draw 1
    // The random source of the tests that call a maker directly, seeded as
    // the commands are.
    RandomSource rnd;

    explicit GeneratorBench(const QStringList &history = {}, quint64 seed = 1)
    {
        form.startdir = dir.path();
        form.fixedSeed = seed;
        rnd.seed(seed);
        form.sheetlayout();
        if (!history.isEmpty())
            setHistory(history);
    }
    void setHistory(const QStringList &history)
    {
        draws = history;
        writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(history));
    }
    // Reads the history as a command would (for calling the makers directly).
    bool read() { return form.tdataread(); }
};

using Command = void (Form1::*)();

struct GeneratorCase
{
    const char *tag;
    Command command;
    Generator generator;
};

inline const QList<GeneratorCase> &allGenerators()
{
    static const QList<GeneratorCase> cases{
            {"semi-automatic", &Form1::MnuSemiatmk_Click, Generator::SemiAuto},
            {"strong random 1", &Form1::mkrnd1_Click, Generator::Strong1},
            {"strong random 2", &Form1::mkrnd2_Click, Generator::Strong2},
            {"weak random 1", &Form1::mkjrnd1_Click, Generator::Weak1},
            {"weak random 2", &Form1::mkjrnd2_Click, Generator::Weak2},
            {"amazing random", &Form1::mksprnd1_Click, Generator::Amazing},
            {"recommended random", &Form1::mkmyoso_Click, Generator::Recommended},
            {"1-or-2 random", &Form1::mk1or2_Click, Generator::OneOrTwo},
    };
    return cases;
}

// Queues the answers with which a generator's own input goes on.
inline void answerOwnInput(FakePlatform &fake, Generator g)
{
    switch (g) {
    case Generator::SemiAuto:
        fake.inputAnswers << QStringLiteral(" 7,17");
        break;
    case Generator::Strong2:
    case Generator::Weak2:
        fake.inputAnswers << QStringLiteral("0,40");
        break;
    case Generator::Recommended:
    case Generator::OneOrTwo:
        fake.boxAnswers << AnswerYes;
        break;
    default:
        break;
    }
}

// What is wrong with a generator's refusal, or an empty text: a refusal shows
// one exclamation message, leaves the sheet empty, hides Label2 and turns the
// busy pointer off again.
inline QString refusalFault(const GeneratorBench &b)
{
    if (b.fake.boxes.isEmpty() || b.fake.boxes.last().style != 48)
        return QStringLiteral("no exclamation message");
    if (sheetRows(b.form) != QStringList(10, QString()))
        return QStringLiteral("the sheet is not empty");
    if (b.form.Label2.visible)
        return QStringLiteral("Label2 is visible");
    if (b.fake.busyDepth != 0)
        return QStringLiteral("the busy pointer is still on");
    return QString();
}

namespace rules {

// The sheet after a generator ran: header, labels A to J, ten combinations in
// the written form, rows in ascending character order. Empty when it holds.
inline QString checkSheet(const Form1 &form)
{
    const Grid &g = form.MSFlexGrid2;
    if (g.textMatrix(0, 1) != QStringLiteral("組合せデータ"))
        return QStringLiteral("header is '%1'").arg(g.textMatrix(0, 1));
    for (int k = 1; k <= 10; ++k) {
        if (g.textMatrix(k, 0) != QString(QChar(64 + k)))
            return QStringLiteral("label of row %1 is '%2'").arg(k).arg(g.textMatrix(k, 0));
        if (numbersOf(g.textMatrix(k, 1)).isEmpty())
            return QStringLiteral("row %1 is not a combination: '%2'")
                    .arg(k)
                    .arg(g.textMatrix(k, 1));
        if (k > 1 && g.textMatrix(k, 1) < g.textMatrix(k - 1, 1))
            return QStringLiteral("row %1 sorts before row %2").arg(k).arg(k - 1);
    }
    return QString();
}

inline QStringList rowsOf(const Form1 &form)
{
    QStringList rows;
    for (int k = 1; k <= 10; ++k)
        rows << form.MSFlexGrid2.textMatrix(k, 1);
    return rows;
}

} // namespace rules

} // namespace kz
