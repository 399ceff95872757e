#include "formfixture.h"

#include <QTest>

namespace kz {

void setSheet(Form1 &form, const QStringList &rows)
{
    for (int k = 1; k <= 10; ++k)
        form.MSFlexGrid2.setTextMatrix(k, 1, k <= rows.size() ? rows[k - 1] : QString());
}

QStringList resultCells(const Form1 &form, int k)
{
    QStringList out;
    for (int m = 1; m < form.MSFlexGrid1.cols(); ++m) {
        const QString t = form.MSFlexGrid1.textMatrix(k, m);
        if (t.isEmpty())
            break;
        out << t;
    }
    return out;
}

QStringList sheetRows(const Form1 &form)
{
    QStringList rows;
    for (int k = 1; k <= 10; ++k)
        rows << form.MSFlexGrid2.textMatrix(k, 1);
    return rows;
}

FormFixture::FormFixture()
    : m_dir(std::make_shared<WorkDir>())
    , dir(*m_dir)
{
    form.startdir = dir.path();
    form.sheetlayout();
}

FormFixture::FormFixture(BeforeStart)
    : m_dir(std::make_shared<WorkDir>())
    , dir(*m_dir)
{}

FormFixture::FormFixture(const FormFixture &sameFolder, BeforeStart)
    : m_dir(sameFolder.m_dir)
    , dir(*m_dir)
{}

void FormFixture::history(const QStringList &draws) const
{
    QVERIFY(writeBytes(dir.file(QStringLiteral("atarigrp.txt")), historyBytes(draws)));
}

} // namespace kz
