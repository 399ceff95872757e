// The mark-sheet view (to be written).
#include "app/form1.h"

namespace kz {

void Form1::MnuMs1b1_Click() {}
void Form1::mseetlay() {}
void Form1::mseetmark(int) {}
void Form1::Option2_Click(int) {}

} // namespace kz
