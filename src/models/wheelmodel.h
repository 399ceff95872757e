#pragma once

#include "wheels/wheel.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kz {

class Form1;

// "ﾎｲｰﾙ作成" of the ◇ 分析 menu: the last wheel made, ten tickets to a page,
// and its commands: where a pool comes from, and where the tickets go (the
// sheet, page by page, and combination files of ten lines).
class WheelModel
{
public:
    explicit WheelModel(Form1 &form)
        : m_form(form)
    {}

    // Makes a wheel of the pool: the one command the window (on a worker
    // thread, with the progress on its bar) and the command line share. It
    // touches no model state; takeWheel keeps what it made.
    static wheels::Wheel makeWheel(const QList<int> &pool, wheels::Guarantee guarantee,
                                   qint64 effort, const wheels::WheelProgress &progress);
    // The wheel made becomes the last wheel; the last save's report goes.
    void takeWheel(wheels::Wheel wheel);

    const wheels::Wheel &lastWheel() const { return m_lastWheel; }
    // What the last save of the wheel did, for its window; empty otherwise.
    const QString &saveStatus() const { return m_saveStatus; }

    int pageCount() const;
    // The ten rows of a page (1 to pageCount()), the last page padded with
    // empty rows.
    QStringList page(int page) const;
    // The numbers of the sheet's rows, ascending, each once.
    QList<int> poolFromSheet() const;
    // The numbers the best-25 panel shows; when it shows none, the best 25 of
    // all draws (the history is read; nothing when it cannot be).
    QList<int> poolFromBest25();
    // Puts a page of the wheel on rows A to J, asking first when the sheet
    // holds data.
    void toSheet(int page);
    // The files a wheel saved under the chosen name is written to: NAME_1.txt,
    // NAME_2.txt..., one per page.
    QStringList fileNames(const QString &chosen) const;
    // Saves every page as a combination file of ten lines; asks first when
    // that is more than kFilesWithoutAsking files.
    void save();
    static constexpr int kFilesWithoutAsking = 1000;

private:
    Form1 &m_form;
    wheels::Wheel m_lastWheel;
    QString m_saveStatus;
};

} // namespace kz
