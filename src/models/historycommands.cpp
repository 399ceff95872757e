// The commands of the draw history: reading it, the draw shown beside the
// scroll bar, and opening the history in the editor.
#include "actions/historyload.h"
#include "models/form1.h"

#include <QFileInfo>

namespace kz {

QString Form1::historyPath() const
{
    return historyFilePath(startdir, *game);
}

bool Form1::tdataread()
{
    HistoryLoad load;
    if (std::optional<HistoryRead> read =
                prepared ? prepared->takeHistory(historyPath()) : std::nullopt) {
        load = historyLoadOf(std::move(*read), historyPath(), *game);
        // The table this reading replaces goes with the prepared reading, so
        // that the window frees it off its own thread.
        if (load.ok())
            prepared->replaced = std::move(tdata);
    } else {
        load = loadHistory(startdir, *game);
    }
    return takeHistory(std::move(load));
}

bool Form1::takeHistory(HistoryLoad &&load)
{
    if (!load.ok()) {
        // A failed reading never ends the program (that would throw away the
        // unsaved sheet): the user is told and the last good table is kept.
        for (const QString &message : load.messages)
            m_platform.messageBox(message, MsgOkOnly);
        return false;
    }
    tdata = std::move(load.history);
    return true;
}

void Form1::HScroll1_Change(int value)
{
    HScroll1.value = value;
    tdataread();
    // Setting the range may move the position; that is one more change, whose
    // result is the final position this run goes on with.
    const int newMax = std::max(maxn(), 1);
    HScroll1.max = newMax;
    HScroll1.min = 1;
    const int clamped = std::clamp(HScroll1.value, HScroll1.min, HScroll1.max);
    if (clamped != HScroll1.value)
        HScroll1.value = clamped;
    if (maxn() == 0)
        return;
    const int n = maxn() - HScroll1.value + 1;
    Label4.caption = drawCaption(tdata, n);
}

void Form1::MnuTbantoroku_Click()
{
    const QString history = historyPath();
    StartResult started;
    if (editdir.isEmpty() || !QFileInfo(editdir).isFile())
        started = m_platform.openDocument(history);
    else
        started = m_platform.startProgram(editdir, {history});
    if (!started.ok) {
        m_platform.messageBox(started.errorText, MsgOkOnly);
        m_platform.messageBox(historyPlacingMessage(*game), MsgOkOnly);
    }
}

} // namespace kz
