#include "settings/dialog.h"

#include "app/form1.h"

namespace kz {

Dialog::Dialog(Form1 &form) : m_form(form) {}

} // namespace kz
