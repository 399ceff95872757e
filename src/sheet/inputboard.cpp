// The mouse input board and typing into the sheet (to be written).
#include "app/form1.h"

namespace kz {

void Form1::MnuHdmake_Click() {}
void Form1::boardlayout() {}
void Form1::MSFlexGrid3_Click() {}
void Form1::Option1_Click(int) {}
void Form1::MSFlexGrid2_KeyPress(QChar) {}
void Form1::MSFlexGrid2_MouseDown(int) {}

} // namespace kz
