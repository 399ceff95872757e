// Commands on the check results (to be written).
#include "app/form1.h"

namespace kz {

void Form1::MSFlexGrid1_Click() {}
void Form1::MSFlexGrid1_MouseDown(int) {}
void Form1::Command2_Click() {}
QString Form1::resulttext() const { return QString(); }
void Form1::pmnu3save_Click() {}
void Form1::pmnu3prt_Click() {}
void Form1::pmnu3cancell_Click() {}

} // namespace kz
