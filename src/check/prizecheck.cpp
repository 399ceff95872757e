// The prize check (to be written).
#include "app/form1.h"

namespace kz {

int Form1::resultColumns() const { return maxn() / 10 + 10; }
void Form1::MnuYdatachk_Click() {}
void Form1::resultlayout() {}
void Form1::prizecheck() {}

} // namespace kz
