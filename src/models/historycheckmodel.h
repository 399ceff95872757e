#pragma once

#include "history/historylint.h"

namespace kz {

class Form1;

// The history check of the analysis menu ("履歴ﾁｪｯｸ"): the draw lines of the
// history that are not well-formed. It only reports; the history is never
// written.
class HistoryCheckModel
{
public:
    explicit HistoryCheckModel(Form1 &form)
        : m_form(form)
    {}

    // The last check; kept for the window beside the editor, which asks for a
    // fresh run.
    HistoryCheck last;
    // Checks every draw line of the history; a clean history says so in a box.
    void run();

private:
    Form1 &m_form;
};

} // namespace kz
