// Clipboard and memo commands (to be written).
#include "app/form1.h"

namespace kz {

void Form1::mnucopy1_Click() {}
void Form1::mnupaste1_Click() {}
void Form1::mnudelete1_Click() {}
void Form1::mnucopy2_Click() {}
void Form1::mnupaste2_Click() {}
void Form1::mnudelete2_Click() {}
void Form1::Text1_MouseDown(int) {}

} // namespace kz
