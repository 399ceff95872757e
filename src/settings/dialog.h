#pragma once

#include "settings/environmentfile.h"

#include <QString>

namespace kz {

class Form1;

// The settings dialog's model: it edits the environment file and never the
// main window's settings, which are read only at start-up.
class Dialog
{
public:
    explicit Dialog(Form1 &form);

    // The dialog is shown again after a failed OK without reading the file.
    bool loaded = false;
    bool visible = false;

private:
    Form1 &m_form;
};

} // namespace kz
