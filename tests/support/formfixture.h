#pragma once

// What the tests of the main window's model share: a model over a working
// folder of its own, and its sheet and results rows.

#include "fakeplatform.h"
#include "models/form1.h"
#include "testutil.h"

#include <QStringList>

#include <memory>

namespace kz {

// Puts the sheet rows A to J (missing ones empty).
void setSheet(Form1 &form, const QStringList &rows);
QStringList sheetRows(const Form1 &form);
// The result cells of results row k (1 to 10), up to the first empty one.
QStringList resultCells(const Form1 &form, int k);

// A model of the main window over a working folder of its own, answered by a
// FakePlatform: the start of most command tests.
class FormFixture
{
public:
    // The model laid out over the working folder, as after its start.
    FormFixture();
    // The model as its start finds it: nothing laid out, no start-up folder.
    struct BeforeStart
    {};
    explicit FormFixture(BeforeStart);
    // Another model over the same working folder, as its start finds it (the
    // next start of the program).
    FormFixture(const FormFixture &sameFolder, BeforeStart);
    FormFixture(const FormFixture &) = delete;
    FormFixture &operator=(const FormFixture &) = delete;
    // Writes atarigrp.txt with these draw texts.
    void history(const QStringList &draws) const;

private:
    std::shared_ptr<WorkDir> m_dir;

public:
    WorkDir &dir;
    FakePlatform fake;
    Form1 form{fake};
};

} // namespace kz
